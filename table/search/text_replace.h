#pragma once
// Replace and Replace all: the matches of a search in the destination texts, as one undo step.
// A text with a match is decoded, its matches (the ones Find shows: text_pattern.h) replaced,
// and the whole text encoded again with the destination's code page, as an edit of the cell
// would store it.

#include <optional>
#include <string_view>
#include <vector>

#include "table_change.h"
#include "text_search.h"
#include "translation_table.h"

namespace parlex {

struct ReplaceResult {
    // One undo step; empty when nothing matched or when the replacing was refused.
    TableChange change;
    int replacedTexts = 0;
    // Refused: the replacement holds a line break, which no text may hold...
    bool lineBreak = false;
    // ...or the first row (in table order) whose new text the destination's code page cannot
    // hold, with the characters it lacks.
    std::optional<int> unencodableRow;
    std::vector<char32_t> unencodable;

    bool refused() const { return lineBreak || unencodableRow.has_value(); }
};

// Whether Replace all reaches the INTL_ rows (INTL_FONT, INTL_CHARSET), whose texts name a
// face and a character set rather than translate anything.
enum class IntlRows { Skipped, Included };

// Replace all: every match in the destination texts of rows 1..RowCount()-1, whichever
// columns the search chose, the INTL_ rows only when `intlRows` includes them. `replacement`
// is UTF-8 as typed. Nothing is written to the table: applying the change does that.
ReplaceResult ReplaceInDestinations(const TranslationTable& table, const TextSearch& search,
                                    std::string_view replacement, IntlRows intlRows = IntlRows::Skipped);
// Replace: every match in the destination text of `row` alone.
ReplaceResult ReplaceInDestination(const TranslationTable& table, const TextSearch& search, int row,
                                   std::string_view replacement);

}  // namespace parlex
