/*
 * Turns the text of the arguments into numbers, lists and paths, and reports bad input by
 * returning false, leaving the message to the caller.
 */
#include "command_line.h"

#include <algorithm>
#include <charconv>

namespace parlex::bench {

// from_chars stops at the first character that is no digit, so "12x" is refused by the test of
// end, and a number too large by the error. The value may have been overwritten even when the
// result is false.
bool ParsePositive(std::string_view text, std::size_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value > 0;
}

bool ParseSizes(std::string_view list, std::vector<std::size_t>& sizes) {
    sizes.clear();
    while (true) {
        const std::size_t comma = list.find(',');
        std::size_t size = 0;
        // An empty item fails here, so "10,,20" and "10," are refused.
        if (!ParsePositive(list.substr(0, comma), size)) return false;
        sizes.push_back(size);
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    std::sort(sizes.begin(), sizes.end());
    return true;
}

bool ParseFlags(int argc, char** argv, int& repetitions, std::filesystem::path& workDir,
                const std::function<bool(std::string_view flag, std::string_view value)>& own) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (i + 1 >= argc) return false;
        const std::string_view value = argv[++i];
        if (flag == "--repetitions") {
            std::size_t number = 0;
            // The upper bound is tested before the cast, so the number fits an int.
            if (!ParsePositive(value, number) || number > 1000) return false;
            repetitions = static_cast<int>(number);
        } else if (flag == "--work-dir") {
            workDir = value;
        } else if (!own(flag, value)) {
            return false;
        }
    }
    return true;
}

}  // namespace parlex::bench
