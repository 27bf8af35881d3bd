#pragma once
// Line splitting shared by the readers, and what a line shows of itself; inline so the
// per-line calls cost no call of their own.

#include <algorithm>
#include <cstring>

namespace parlex {

inline std::string_view VisibleLineBytes(std::string_view line) {
    if (const void* nul = std::memchr(line.data(), '\0', line.size()))
        line = line.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - line.data()));
    return TrimLanguageBytes(line);
}

template <class OnEntry>
void ForEachLanguageEntry(std::string_view bytes, OnEntry&& onEntry) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    // Lines hardly ever hold a NUL, so the next one is searched for once ahead of the lines
    // rather than in each line: each search starts past the last NUL found, linear either way.
    auto nulFrom = [end](const char* from) {
        const void* nul = std::memchr(from, '\0', static_cast<std::size_t>(end - from));
        return nul ? static_cast<const char*>(nul) : end;
    };
    const char* nextNul = nullptr;  // searched for first inside the loop: never over no bytes
    while (p < end) {
        if (!nextNul || nextNul < p) nextNul = nulFrom(p);
        const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
        const char* lineEnd = lf ? static_cast<const char*>(lf) : end;
        const char* visibleEnd = std::min(lineEnd, nextNul);
        const std::string_view visible = TrimLanguageBytes(std::string_view(p, static_cast<std::size_t>(visibleEnd - p)));
        if (auto entry = detail::ParseVisibleLine(visible)) onEntry(*entry);
        p = lf ? lineEnd + 1 : end;
    }
}

}  // namespace parlex
