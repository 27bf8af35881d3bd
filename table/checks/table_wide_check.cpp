/*
 * Builds pieces of a finding's wording from table texts: one text in quotes, or the keys of
 * several rows as a list.
 */
#include "table_wide_check.h"

#include "text_checks.h"

namespace parlex {

std::string QuotedForDetail(std::u32string_view text) {
    constexpr std::size_t kMost = 40;
    if (text.size() <= kMost) return "\"" + ToUtf8(text) + "\"";
    return "\"" + ToUtf8(text.substr(0, kMost)) + "...\"";
}

std::string KeysForDetail(const TranslationTable& table, const std::vector<int>& rows,
                          const CodePageCharacters& characters, DecodedText& scratch) {
    std::string keys;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The last separator is " and ", so two rows give "A and B", and one gives just its key.
        if (i > 0) keys += i + 1 == rows.size() ? " and " : ", ";
        characters.Decode(table.Cell(KeyColumn, rows[i]), scratch);
        keys += ToUtf8(scratch.characters);
    }
    return keys;
}

}  // namespace parlex
