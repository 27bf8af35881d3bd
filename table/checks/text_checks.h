#pragma once
// The comparisons of one source text with its translation, both as characters, behind
// RowChecker (translation_checks.h). Each gives the finding's detail, or nothing when the
// two agree.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "placeholder_scan.h"

namespace parlex {

// The multisets of placeholder identities differ. Lists the missing ones as the source
// writes them, then the added ones as the translation does: "%s missing in the translation;
// {0} not in the source".
std::optional<std::string> ComparePlaceholders(std::span<const Placeholder> source,
                                               std::span<const Placeholder> translation);

// Where each accelerator mark of `text` stands, ascending: an '&' followed by a character that
// is neither '&' nor a blank ("&&" is a literal ampersand, a lone '&' at the end or before a
// blank marks nothing).
std::vector<std::size_t> AcceleratorMarks(std::u32string_view text);

// The numbers of accelerator marks (AcceleratorMarks) differ.
std::optional<std::string> CompareAccelerators(std::u32string_view source, std::u32string_view translation);

// The numbers of each of "\n", "\t" and "\r"; "\\" is a literal backslash, so "\\n" holds none.
std::optional<std::string> CompareEscapes(std::u32string_view source, std::u32string_view translation);

// Blanks at the start and at the end, counted: the blank, the tab and Unicode's space
// separators (no-break space, ideographic space ...).
std::optional<std::string> CompareBlanks(std::u32string_view source, std::u32string_view translation);

// The final character before any blanks at the end, in one of five classes, each with its
// usual equivalents: full stop (。 ． ｡), colon (：), '!' (！), '?' (？, the Greek question
// mark U+037E, the Arabic one U+061F) and ellipsis (…, or three full stops). A translation in
// the character set `translationCharset` (a number of the CharsetNameTable) may end with a
// character that stands for one of them there alone: ';' for '?' in GREEK_CHARSET, whose code
// page lacks U+037E. Differs when the two texts' classes differ, one of them possibly none,
// unless both end with the same characters.
std::optional<std::string> ComparePunctuation(std::u32string_view source, std::u32string_view translation,
                                              int translationCharset);

// `characters` as UTF-8.
std::string ToUtf8(std::u32string_view characters);

}  // namespace parlex
