/*
 * Parses the limits file line by line into width limits by key and accelerator groups by key. A
 * line is split at its tabs, and its first field and the number of fields decide which kind it is.
 * A line that cannot be read adds a numbered error and the parse goes on, so the result can hold
 * both limits and errors.
 */
#include "check_limits.h"

#include <charconv>
#include <filesystem>

#include "utf8.h"

namespace parlex {
namespace {

// Empty fields are kept, so "a", two tabs and "b" give three fields, and an empty line would give
// one.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

// A positive number of digits with at most one decimal point, no sign, no exponent.
std::optional<double> PositiveNumber(std::string_view text) {
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string_view::npos) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // from_chars stops at a second point, so "1.2.3" fails on `end`; zero fails the last test.
    if (error != std::errc() || end != text.data() + text.size() || !(value > 0)) return std::nullopt;
    return value;
}

std::optional<WidthLimit> ParseLimit(std::string_view text) {
    WidthLimit limit;
    // The point alone decides the kind: "1.8" is a ratio, "240" and "240px" are pixels. "1.8px" is
    // refused, as the ratio branch leaves the suffix on and PositiveNumber takes no letters.
    if (text.find('.') != std::string_view::npos) {
        limit.ratio = PositiveNumber(text);
        if (!limit.ratio) return std::nullopt;
        return limit;
    }
    if (text.ends_with("px")) text.remove_suffix(2);
    limit.pixels = PositiveNumber(text);
    if (!limit.pixels) return std::nullopt;
    return limit;
}

}  // namespace

LimitsRead ParseCheckLimits(std::string_view bytes) {
    LimitsRead read;
    std::size_t number = 0;
    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
        std::string_view line = bytes.substr(start, end - start);
        start = end + 1;
        // Counted before comments and empty lines are skipped, so the numbers in the errors match
        // the lines of the file.
        ++number;
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        const std::vector<std::string_view> fields = Fields(line);
        const auto bad = [&](const std::string& why) { read.errors.push_back("line " + std::to_string(number) + ": " + why); };
        // With fewer than three fields the line falls through to the width rule, where
        // "accelerator-group" is read as an ordinary key.
        if (fields.size() >= 3 && fields[0] == "accelerator-group") {
            if (fields[1].empty()) {
                bad("the group has no name");
                continue;
            }
            // Keys start at the third field. Empty ones, as a trailing tab leaves, are passed
            // over, and a key named in several groups ends up in the last.
            for (std::size_t i = 2; i < fields.size(); ++i)
                if (!fields[i].empty()) read.limits.groups[std::string(fields[i])] = std::string(fields[1]);
            continue;
        }
        if (fields.size() != 2 || fields[0].empty()) {
            bad("not KEY<TAB>LIMIT nor accelerator-group<TAB>NAME<TAB>KEY...");
            continue;
        }
        const std::optional<WidthLimit> limit = ParseLimit(fields[1]);
        if (!limit) {
            bad("'" + EscapeControlCharacters(fields[1]) + "' is neither a ratio such as 1.8 nor pixels such as 240");
            continue;
        }
        // A key given twice keeps its later limit.
        read.limits.widths[std::string(fields[0])] = *limit;
    }
    return read;
}

std::string LimitsPathBeside(const std::string& destinationPath) {
    // For "po/de.txt" the folder is "po"; a bare file name has an empty parent, which leaves just
    // the limits file's name.
    return (std::filesystem::path(destinationPath).parent_path() / std::string(kLimitsFileName)).string();
}

}  // namespace parlex
