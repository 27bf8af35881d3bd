#pragma once
// Walking UTF-8 text by code points: the code pages' encoder and the engine's text rules (case
// folding, needles).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace parlex {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point at the start of `s` with the length of its sequence, or nothing for an
// ill-formed start; `length` is then the maximal ill-formed part to skip (at least 1).
// `s` must not be empty.
std::optional<char32_t> NextCodePoint(std::string_view s, std::size_t& length);

// The code point that starts at text[at], and `at` moved past it. An ill-formed or cut-off
// sequence reads as U+FFFD and takes one byte. `at` must be below text.size().
char32_t ReadCodePoint(std::string_view text, std::size_t& at);

void AppendUtf8(char32_t codePoint, std::string& out);

}  // namespace parlex
