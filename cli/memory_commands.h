#pragma once
// The commands of parlex-cli on the translation memory: memory add, import, export, stats and
// suggest, and pretranslate. They parse their own command line.

#include <string>
#include <vector>

#include "commands.h"
#include "io_result.h"
#include "stdout_writer.h"

namespace parlex::cli {

// Whether `args` (without the program name) is one of these commands.
bool IsMemoryCommandLine(const std::vector<std::string>& args);

// Parses and runs it; output goes to `out`, what it tells beside to `notices` (a refusal of
// pretranslate sets notices.refused).
IoResult RunMemoryCommandLine(const std::vector<std::string>& args, StdoutWriter& out, Notices& notices);

// Their part of --help.
std::string MemoryHelpText();

}  // namespace parlex::cli
