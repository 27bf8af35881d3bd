#pragma once
// The pieces of an entry's text that a translator must keep as they are, for showing them
// apart from the words: the escapes that stand for control characters and the placeholders.

#include <cstddef>
#include <string_view>
#include <vector>

namespace parlex {

enum class HighlightKind {
    LineBreak,    // "\n": the text breaks its line here when shown
    Escape,       // "\t" or "\r"
    Placeholder,  // as ScanPlaceholders finds them
};

struct HighlightSpan {
    std::size_t start;  // in characters of the text
    std::size_t length;
    HighlightKind kind;
};

// Where each backslash escape of `text` begins: a backslash and the character after it make
// one escape ("\\" is a literal backslash, so "\\n" holds one escape, not "\n"); a
// backslash at the very end begins none. Ascending.
std::vector<std::size_t> EscapeStarts(std::u32string_view text);

// Ascending and without overlaps. "\\" is a literal backslash, so "\\n" holds no escape; a
// placeholder that overlaps an escape is left out.
std::vector<HighlightSpan> HighlightSpans(std::u32string_view text);

}  // namespace parlex
