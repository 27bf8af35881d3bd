#pragma once
// Walking UTF-8 text by code points: the code pages' encoder and the engine's text rules (case
// folding, needles).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace parlex {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The C1 control characters, which single-byte code pages read the bytes they leave undefined
// as (as Windows does) and no translator types.
inline constexpr bool IsC1Control(char32_t c) { return c >= 0x80 && c <= 0x9F; }

// The code point at the start of `s` with the length of its sequence, or nothing for an
// ill-formed start; `length` is then the maximal ill-formed part to skip (at least 1).
// `s` must not be empty.
std::optional<char32_t> NextCodePoint(std::string_view s, std::size_t& length);

// The code point that starts at text[at], and `at` moved past it. An ill-formed or cut-off
// sequence reads as U+FFFD and takes one byte. `at` must be below text.size().
char32_t ReadCodePoint(std::string_view text, std::size_t& at);

void AppendUtf8(char32_t codePoint, std::string& out);

// The length of the longest start of `bytes` that is well-formed UTF-8: bytes.size() when all
// of it is, else the offset of the first sequence that is not.
std::size_t WellFormedUtf8Length(std::string_view bytes);

// Whether `bytes` are well-formed UTF-8 as a whole (no overlong forms, surrogates or code
// points beyond U+10FFFF).
inline bool IsValidUtf8(std::string_view bytes) { return WellFormedUtf8Length(bytes) == bytes.size(); }

// `text` (UTF-8, or bytes of a code page) for a line of a message to people: each control
// character written out, so that no key or text from a file can move a terminal's cursor,
// change its colours or end the line. C0 controls and DEL as "\x1b", C1 controls written in
// UTF-8 as "\u009b", and the bytes 0x80 to 0x9F that are no part of a well-formed sequence as
// "\x9b" (a terminal of an 8-bit character set takes them for C1 controls). Every other byte
// as it is.
std::string EscapeControlCharacters(std::string_view text);

}  // namespace parlex
