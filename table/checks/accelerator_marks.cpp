/*
 * Scans text from left to right for accelerator marks, taking "&&" as a pair before looking for a
 * mark. NextAcceleratorMark and ShowAccelerators each apply this rule themselves, so a change to
 * one must be made in the other.
 */
#include "accelerator_marks.h"

namespace parlex {

bool IsBlank(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

std::size_t NextAcceleratorMark(std::u32string_view text, std::size_t from) {
    for (std::size_t at = from; at + 1 < text.size(); ++at) {
        if (text[at] != '&') continue;
        // Steps over the pair's second '&', which could otherwise pass for a mark: "a&&b&c" gives
        // 4, not 2.
        if (text[at + 1] == '&') ++at;
        else if (!IsBlank(text[at + 1])) return at;
    }
    return std::u32string_view::npos;
}

ShownText ShowAccelerators(std::u32string_view text) {
    ShownText shown;
    shown.characters.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '&' && at + 1 < text.size()) {
            if (text[at + 1] == '&') {
                shown.characters += U'&';
                ++at;
                continue;
            }
            if (!IsBlank(text[at + 1])) {
                // The size so far is the offset the marked character is about to get: "Fi&le"
                // gives "File" and 2. Later marks are removed but leave the offset alone.
                if (!shown.underlined) shown.underlined = shown.characters.size();
                continue;
            }
        }
        shown.characters += text[at];
    }
    return shown;
}

}  // namespace parlex
