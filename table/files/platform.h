#pragma once
// Internal to the engine: the calls to the operating system that differ between POSIX and
// Windows, one implementation of each chosen by the build (platform_posix.cpp and
// posix_file.cpp; platform_win32.cpp). Paths are UTF-8 on every platform; on Windows both '/'
// and '\' separate their parts. Functions returning int give 0 or an error code: an errno
// value or one of IoResult's own codes.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "io_result.h"

namespace parlex {

// What the system tells of a file, the same fields on every platform.
struct FileStatus {
    enum class Kind { Regular, Folder, Other };
    Kind kind = Kind::Other;
    std::uint64_t device = 0;     // st_dev; on Windows the volume serial number
    std::uint64_t fileId = 0;     // st_ino; on Windows the file index
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;  // the last write, in nanoseconds since 1970 (UTC)
    std::uint64_t links = 1;      // hard links
};

namespace detail {

// The status of the file at `path` (symbolic links followed).
int StatusOf(const char* path, FileStatus* status);

// Reads the whole file at `path` into `out` (replacing its content). Only a regular file is
// read: a FIFO, a device or a socket is refused with IoResult::kNotRegularFile without being
// opened (which could block or not end); a folder gives EISDIR, a file over 4 GiB - 1 bytes
// EFBIG. What an interrupted in-place save left is mended first (save_backup.h;
// kInterruptedSave when that fails). On failure `out` is empty. On success `*info` (when
// given) holds the file's status, taken before the first byte was read.
int ReadWholeFile(const char* path, std::string& out, FileStatus* info = nullptr);

// Hands the file at `path` to `onBytes` in pieces of at most 1 MiB, in order, without holding
// it whole. It refuses what ReadWholeFile refuses at the start with the same codes and fills
// `*info` alike; on a later read error part of the file has already been handed over.
int StreamWholeFile(const char* path, const std::function<void(std::string_view)>& onBytes,
                    FileStatus* info = nullptr);

// The system's text for an error code, e.g. "No such file or directory", or the text of one
// of IoResult's own codes.
std::string SystemReason(int error);

// The readers' failure for `path`: "cannot read PATH", `error` as code, its text as reason.
inline IoResult ReadFailure(const std::string& path, int error) {
    return IoResult::Failure("cannot read " + path, error, SystemReason(error));
}

// A file written by appending, as the journal writes its parts: a descriptor on POSIX, a
// HANDLE on Windows; kNoFile when none is open.
using AppendHandle = std::intptr_t;
constexpr AppendHandle kNoFile = -1;

// Creates the regular file at `path`, or empties the one there, for appending; it is kept
// to its owner (mode 0600 on POSIX). A symbolic link in its place is not followed; anything
// but a regular file there is left as it is and refused with kNotRegularFile.
int CreateForAppending(const char* path, AppendHandle* handle);
// Writes all of `bytes` at the end.
int AppendAll(AppendHandle handle, std::string_view bytes);
// Cuts the file to its first `size` bytes; later appends go after them.
int CutTo(AppendHandle handle, std::uint64_t size);
// Makes the bytes written durable.
int SyncAppended(AppendHandle handle);
// Makes the name of the file at `path` durable in its folder (where the system needs that:
// not on Windows, whose file systems keep names in their own journal).
int SyncFolderOf(const std::string& path);
void CloseAppended(AppendHandle handle);
// Removes the file at `path`; failures are ignored.
void RemoveFile(const char* path);

// Writes `bytes` to a new file of this user's in the system's temporary folder ($TMPDIR or
// /tmp; Windows' temporary folder) and gives its path in `path`, in a form C's fopen opens
// (on Windows the short form, free of characters outside the ANSI code page). The caller
// removes it (RemoveFile).
// The time now in UTC, written by strftime's `format` ("%Y-%m-%d").
std::string UtcNowText(const char* format);

int WriteTemporaryFile(std::string_view bytes, std::string& path);

}  // namespace detail
}  // namespace parlex
