#pragma once
// The limits file ".parlex-limits.txt" beside a destination file: per key limits of the
// rendered width (too-wide) and the accelerator groups (accelerator_clash.h). One rule a
// line, fields separated by one tab each; empty lines and lines starting with '#' say nothing;
// a line may end with CR LF:
//   KEY<TAB>RATIO        a number with a decimal point, e.g. 1.8: the translation may be up to
//                        that many times as wide as its source
//   KEY<TAB>PIXELS       a whole number, e.g. 240 (or 240px): the translation may be up to that
//                        many pixels wide, whatever its source's width
//   accelerator-group<TAB>NAME<TAB>KEY[<TAB>KEY...]
//                        the keys are of the accelerator group NAME (the line may be repeated)
// A key's last limit stands; a key listed in two groups is in the last.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "key_hash.h"

namespace parlex {

inline constexpr std::string_view kLimitsFileName = ".parlex-limits.txt";

struct WidthLimit {
    std::optional<double> ratio;   // of the source's width
    std::optional<double> pixels;  // at most that wide
    bool operator==(const WidthLimit&) const = default;
};

struct CheckLimits {
    std::unordered_map<std::string, WidthLimit, detail::KeyedHash, std::equal_to<>> widths;
    std::unordered_map<std::string, std::string, detail::KeyedHash, std::equal_to<>> groups;  // key -> group
};

struct LimitsRead {
    CheckLimits limits;
    std::vector<std::string> errors;  // "line 3: ..." for each line not understood, which is left out
};

LimitsRead ParseCheckLimits(std::string_view bytes);

// The limits file beside `destinationPath` (a file path, any separators the platform takes).
std::string LimitsPathBeside(const std::string& destinationPath);

}  // namespace parlex
