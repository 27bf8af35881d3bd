#pragma once
// Line splitting shared by the readers, and what a line shows of itself; inline so the
// per-line calls cost no call of their own.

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
    while (p < end) {
        const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
        const char* lineEnd = lf ? static_cast<const char*>(lf) : end;
        if (auto entry = ParseLanguageLine(std::string_view(p, static_cast<std::size_t>(lineEnd - p))))
            onEntry(*entry);
        p = lf ? lineEnd + 1 : end;
    }
}

}  // namespace parlex
