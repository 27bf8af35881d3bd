#pragma once
// AcceleratorClash: two translations of one group of keys marking the same '&' letter
// (accelerator_marks.h), letters compared case folded (case_fold.h) as characters of the
// destination's code page: "&Datei" and "&Drucken" in one menu cannot both be typed with
// Alt+D. A group is the keys named together in the limits file (check_limits.h), or else the
// keys whose names give one text as the first capture of a pattern, e.g. ^(MENU_[A-Z]+)_.
// Rows of one key do not clash with one another. Only a row's first mark counts.

#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "code_page.h"
#include "key_hash.h"
#include "table_wide_check.h"

namespace parlex {

class AcceleratorGroups {
public:
    // Keys listed by name: key -> group name.
    void SetListed(std::unordered_map<std::string, std::string, detail::KeyedHash, std::equal_to<>> listed) {
        listed_ = std::move(listed);
    }
    // A pattern (ECMAScript, searched in the key's bytes) whose first capture names the group.
    void SetPattern(std::regex pattern) { pattern_ = std::move(pattern); }
    bool Empty() const { return listed_.empty() && !pattern_; }
    // The group of `key`: its listed one, else the pattern's first capture when it matches
    // and the capture is not empty; nothing otherwise. The pattern is not tried on a key
    // longer than kLongestPatternKey bytes: the standard library's matcher recurses along
    // the text, and a key of a file may be megabytes long.
    std::optional<std::string> GroupOf(std::string_view key) const;
    static constexpr std::size_t kLongestPatternKey = 1024;

private:
    std::unordered_map<std::string, std::string, detail::KeyedHash, std::equal_to<>> listed_;
    std::optional<std::regex> pattern_;
};

std::unique_ptr<TableWideCheck> MakeAcceleratorClashCheck(const CodePage& sourcePage, const CodePage& destinationPage,
                                                          AcceleratorGroups groups);

}  // namespace parlex
