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

// Reads the whole file at `path` into `out` (replacing its content). Returns 0 on success,
// otherwise an errno value (EISDIR for a folder, EFBIG for a file over 4 GiB - 1 bytes);
// `out` is then empty. On success `*info` (when given) holds the file's fstat data, taken
// before the first byte was read.
int ReadWholeFile(const char* path, std::string& out, struct stat* info = nullptr);

// ReadWholeFile of a regular file only: a FIFO, a device or a socket is refused with
// IoResult::kNotRegularFile at once, never opened for reading (which could block or not end).
int ReadRegularFile(const char* path, std::string& out, struct stat* info = nullptr);

// Hands the file at `path` to `onBytes` in pieces of at most 1 MiB, in order, without holding
// it whole. It refuses what ReadRegularFile refuses at the start (a folder, a file over
// 4 GiB - 1 bytes, anything but a regular file) with the same codes and fills `*info` alike;
// on a later read error part of the file has already been handed over.
int StreamWholeFile(const char* path, const std::function<void(std::string_view)>& onBytes,
                    struct stat* info = nullptr);

// The system's text for an errno value, e.g. "No such file or directory", or the text of one
// of IoResult's own codes.
std::string SystemReason(int error);

// The readers' failure for `path`: "cannot read PATH", `error` as code, its text as reason.
IoResult ReadFailure(const std::string& path, int error);

}  // namespace parlex::detail
