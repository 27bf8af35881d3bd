#pragma once
// Words of a text read as characters: runs of word characters (word_characters.h), except
// that each CJK ideograph and each kana counts as a word of its own, as those scripts write
// no blanks between words.

#include <cstddef>
#include <string_view>

namespace parlex {

// Stops counting at `most` (a text's words are often only compared with a small number).
std::size_t CountWords(std::u32string_view text, std::size_t most = static_cast<std::size_t>(-1));

}  // namespace parlex
