#pragma once
// Internal to the engine: whole-file reading on POSIX, shared by the readers, the file layer
// and the file identity. Functions returning int give 0 or an error code: an errno value or
// one of IoResult's own codes.

#include <functional>
#include <string>
#include <string_view>
#include <sys/stat.h>

#include "io_result.h"

namespace parlex::detail {

// Opens the regular file at `path` for reading, as every reader below does (CheckInputFile,
// input_file.h): 0 with the descriptor in `*fd` and its fstat data in `*st`, or an error
// code with nothing open. A FIFO, a device or a socket is refused with
// IoResult::kNotRegularFile at once, never opened (which could block or not end); a folder
// with EISDIR, a file over 4 GiB - 1 bytes with EFBIG. What an interrupted in-place save left
// is mended first (save_backup.h); kInterruptedSave when that fails.
int OpenForReading(const char* path, int* fd, struct stat* st);

// Reads the whole file at `path` into `out` (replacing its content). Returns 0 on success,
// otherwise an error code of OpenForReading or of a read; `out` is then empty. On success
// `*info` (when given) holds the file's fstat data, taken before the first byte was read.
int ReadWholeFile(const char* path, std::string& out, struct stat* info = nullptr);

// Hands the file at `path` to `onBytes` in pieces of at most 1 MiB, in order, without holding
// it whole. It refuses what ReadWholeFile refuses at the start with the same codes and fills
// `*info` alike; on a later read error part of the file has already been handed over.
int StreamWholeFile(const char* path, const std::function<void(std::string_view)>& onBytes,
                    struct stat* info = nullptr);

// The system's text for an errno value, e.g. "No such file or directory", or the text of one
// of IoResult's own codes.
std::string SystemReason(int error);

// The readers' failure for `path`: "cannot read PATH", `error` as code, its text as reason.
IoResult ReadFailure(const std::string& path, int error);

}  // namespace parlex::detail
