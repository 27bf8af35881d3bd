#pragma once
// The door every read of a file passes, for readers outside the engine that hand a path to a
// library (the engine's own readers go through it themselves).

#include <string>

#include "io_result.h"

namespace parlex {

// Fails ("cannot read PATH" with the reason) unless `path` is a regular file that can be
// opened for reading: a FIFO or a device is refused at once ("Not a regular file"), never
// waited on. Mends what an interrupted in-place save left of it first (save_backup.h).
IoResult CheckInputFile(const std::string& path);

}  // namespace parlex
