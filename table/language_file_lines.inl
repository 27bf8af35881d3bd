#pragma once
// Line splitting shared by the readers; a template so the per-entry call inlines.

#include <cstring>

namespace parlex {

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
