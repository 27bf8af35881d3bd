#pragma once
// The commands of parlex-cli on the engine: reading, merging, filling and writing as the
// window does them, with the results on standard output.

#include <string>
#include <vector>

#include "arguments.h"
#include "io_result.h"
#include "stdout_writer.h"

namespace parlex::cli {

// What a run tells on standard error beside its result.
struct Notices {
    // Lines without the program's name, told before the result's own line; they do not make
    // the run fail (sync's count of dropped translations, import's unknown keys).
    std::vector<std::string> lines;
    // The run refused its work (import of translations DEST cannot store): a failure with exit
    // status 1 rather than 2.
    bool refused = false;
};

// Runs a parsed request other than check and changed (RunCheckCommand runs those). Output
// goes to `out`; nothing is written anywhere when the result is a failure, except output
// already sent before standard output itself failed. `notices` starts empty.
IoResult RunCommand(const Request& request, StdoutWriter& out, Notices& notices);

}  // namespace parlex::cli
