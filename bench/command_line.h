#pragma once
// Reading the benchmarks' numeric options.

#include <cstddef>
#include <string_view>
#include <vector>

namespace parlex::bench {

// A whole decimal number above 0.
bool ParsePositive(std::string_view text, std::size_t& value);
// Comma-separated positive numbers, sorted ascending.
bool ParseSizes(std::string_view list, std::vector<std::size_t>& sizes);

}  // namespace parlex::bench
