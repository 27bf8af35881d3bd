#pragma once
// Walking UTF-8 text by code points, for the engine's own text rules (case folding, needles).

#include <cstddef>
#include <string>
#include <string_view>

namespace parlex {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point that starts at text[at], and `at` moved past it. An ill-formed or cut-off
// sequence reads as U+FFFD and takes one byte. `at` must be below text.size().
char32_t ReadCodePoint(std::string_view text, std::size_t& at);

void AppendUtf8(char32_t codePoint, std::string& out);

}  // namespace parlex
