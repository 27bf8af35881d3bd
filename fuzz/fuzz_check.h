#pragma once
// What the fuzz targets share: splitting one input into parts, and failing loudly.

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace parlex::fuzz {

// A broken contract is a crash for libFuzzer: it keeps the input and stops.
[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "contract broken: %s\n", what);
    std::abort();
}

inline void Require(bool holds, const char* what) {
    if (!holds) Fail(what);
}

// The bytes before and after the first `separator`; without one, everything is the first
// part and the second is absent (found == false).
struct SplitInput {
    std::string_view first;
    std::string_view second;
    bool found = false;
};

inline SplitInput SplitAtFirst(std::string_view bytes, char separator) {
    const std::size_t at = bytes.find(separator);
    if (at == std::string_view::npos) return {bytes, {}, false};
    return {bytes.substr(0, at), bytes.substr(at + 1), true};
}

// Cuts `bytes` into pieces at every `separator` and calls `onPiece(std::string_view)` for each.
template <class OnPiece>
void ForEachPiece(std::string_view bytes, char separator, OnPiece&& onPiece) {
    for (;;) {
        const std::size_t at = bytes.find(separator);
        onPiece(bytes.substr(0, at));
        if (at == std::string_view::npos) return;
        bytes.remove_prefix(at + 1);
    }
}

}  // namespace parlex::fuzz
