#pragma once
// What changed between two versions of a text, word by word: the words of the earlier
// version that the later one lacks, and the words it brought, as a longest common
// subsequence of the two lists of words leaves them.

#include <cstddef>
#include <string_view>
#include <vector>

namespace parlex {

struct TextRange {
    std::size_t start;  // in characters of the text
    std::size_t length;
    bool operator==(const TextRange&) const = default;
};

struct WordChanges {
    std::vector<TextRange> removed;  // in the earlier text, ascending
    std::vector<TextRange> added;    // in the later text, ascending
};

// Above this many cells of the comparison table (the words of the two middles, after their
// common first and last words, multiplied) the whole middles count as changed: the table
// would cost more time than showing a row may take (a thousand words against a thousand).
inline constexpr std::size_t kMaxWordComparison = 1'000'000;

// A word is a run of letters, digits and other characters that are neither blanks nor ASCII
// punctuation; each ASCII punctuation character is a word of its own; blanks separate words
// and are never changed themselves, except between two changed words, which make one range.
WordChanges CompareWords(std::u32string_view earlier, std::u32string_view later);

}  // namespace parlex
