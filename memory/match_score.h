#pragma once
// How alike two source texts are, for ranking what the memory offers: a score in percent of
// their similarity word by word and character by character, in which each placeholder, each
// escape ("\n", "\t", "\r") and each accelerator mark counts as one token.

#include <optional>
#include <string>
#include <string_view>

namespace parlex::memory {

// 100 for the same bytes only; otherwise 0..99: the mean of the similarity of the two lists
// of tokens (words, single characters of scripts written without blanks such as Chinese,
// Japanese and Korean, single punctuation characters, placeholders, escapes, accelerators)
// and that of the two texts character by character (each placeholder, escape or accelerator
// then one character), each one less the edit distance over the longer length. Tokens that
// differ in letter case only cost a tenth of a change, two different placeholders a quarter;
// characters compare without letter case, and all placeholders as one. Texts too long for an
// edit-distance table in a row's time (thousands of words each) are compared as bags of
// tokens: the share of the longer one's tokens the other holds, in any order.
int MatchScore(std::string_view a, std::string_view b);

// The translation of `memorySource` made to fit `source` where the two differ in their
// placeholders alone: each placeholder of `translation` that is one of `memorySource`'s
// becomes the one standing at its place in `source` ("Deleted %1 of %2" translated for
// "Deleted %2 of %3"). Nothing where that is not certain: other differences, a placeholder of
// `memorySource` standing for two of `source` or the other way round, or a placeholder in
// `translation` that `memorySource` lacks. All UTF-8.
std::optional<std::string> RenumberPlaceholders(std::string_view memorySource, std::string_view source,
                                                std::string_view translation);

}  // namespace parlex::memory
