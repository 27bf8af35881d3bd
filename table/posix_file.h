#pragma once
// Internal to the engine: whole-file reading on POSIX, shared by the readers and the writer.

#include <string>
#include <sys/stat.h>

namespace parlex::detail {

// Reads the whole file at `path` into `out` (replacing its content). Returns 0 on success,
// otherwise an errno value (EISDIR for a folder, EFBIG for a file over 4 GiB - 1 bytes);
// `out` is then empty. On success `*info` (when given) holds the file's fstat data.
int ReadWholeFile(const char* path, std::string& out, struct stat* info = nullptr);

// The system's text for an errno value, e.g. "No such file or directory".
std::string SystemReason(int error);

}  // namespace parlex::detail
