#pragma once
// ASCII rules on byte strings: section names and charset or encoding names, which are ASCII by
// their definition, compared ignoring case as the files' own platform compares them; and
// whether bytes are ASCII at all, which every code page reads alike.

#include <cstddef>
#include <string_view>

namespace parlex {

inline bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

inline bool IsAscii(std::string_view bytes) {
    unsigned char any = 0;
    for (const char c : bytes) any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

}  // namespace parlex
