#pragma once
// The commands of parlex-cli on the engine: reading, merging, filling and writing as the
// window does them, with the results on standard output.

#include <string>

#include "arguments.h"
#include "io_result.h"
#include "stdout_writer.h"

namespace parlex::cli {

// Runs a parsed request. Output goes to `out`; nothing is written anywhere when the
// result is a failure, except output already sent before standard output itself failed.
// `notice` gets a line for standard error that does not make the run fail (sync's count of
// dropped translations), without the program's name; it is left empty when there is none.
IoResult RunCommand(const Request& request, StdoutWriter& out, std::string& notice);

}  // namespace parlex::cli
