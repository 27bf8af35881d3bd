#pragma once
// Internal to the memory: a text cut into the tokens MatchScore compares.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace parlex::memory {

enum class TokenKind { Word, Placeholder, Escape, Accelerator, Other };

struct MatchToken {
    std::u32string text;  // as written; a word without its accelerator mark
    TokenKind kind;
};

// The tokens of `text` in order. Blanks separate tokens and are none themselves.
std::vector<MatchToken> MatchTokens(std::u32string_view text);

std::u32string DecodeUtf8(std::string_view text);

}  // namespace parlex::memory
