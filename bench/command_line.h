#pragma once
// Reading the benchmarks' command lines.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

namespace parlex::bench {

// A whole decimal number above 0.
bool ParsePositive(std::string_view text, std::size_t& value);
// Comma-separated positive numbers, sorted ascending.
bool ParseSizes(std::string_view list, std::vector<std::size_t>& sizes);

// Reads the arguments as "--flag value" pairs. The flags both benchmarks take, --repetitions
// (1 to 1000) and --work-dir, go into `repetitions` and `workDir`; any other pair goes to
// `own`, which returns false for a flag or value it does not take. False on the first bad
// pair, and for a flag without a value.
bool ParseFlags(int argc, char** argv, int& repetitions, std::filesystem::path& workDir,
                const std::function<bool(std::string_view flag, std::string_view value)>& own);

}  // namespace parlex::bench
