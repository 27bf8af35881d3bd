#pragma once
// How many words a text holds, as translators count the work in it.

#include <cstddef>
#include <string_view>

namespace parlex {

// Words of `characters` (a cell read with its code page, code_page_characters.h): runs of word
// characters (word_characters.h), one apostrophe or hyphen between two of them joining the run
// ("don't", "e-mail"), and each ideograph and kana a word of its own, since Chinese and
// Japanese are written without blanks between words. "générosité" is one word, "&Open %s..."
// two, "ファイルを開く" seven. Stops counting at `most`, for callers that only compare a text's
// words with a small number.
std::size_t CountWords(std::u32string_view characters, std::size_t most = static_cast<std::size_t>(-1));

}  // namespace parlex
