#pragma once
// Internal to the engine's POSIX side: the one door of every read, and the conversion of stat
// data to the engine's FileStatus. The reads themselves are declared in platform.h.

#include <sys/stat.h>

#include "io_result.h"
#include "platform.h"

namespace parlex::detail {

// Opens the regular file at `path` for reading, as every reader does (ReadWholeFile,
// CheckInputFile in input_file.h): 0 with the descriptor in `*fd` and its fstat data in `*st`,
// or an error code with nothing open. Refuses what ReadWholeFile refuses, with its codes.
int OpenForReading(const char* path, int* fd, struct stat* st);

FileStatus StatusFromStat(const struct stat& st);

}  // namespace parlex::detail
