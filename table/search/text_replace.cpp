/*
 * Turns the matches of a compiled search in destination cells into one pending change and leaves
 * the table as it is. Both public functions end in the same loop over a range of rows, which tests
 * the replacement and the pattern once and then hands over row by row. Matches are found in code
 * page bytes, the new text is put together in UTF-8 and encoded back. All rows share one result,
 * and the first row that cannot be encoded empties its change.
 */
#include "text_replace.h"

#include <algorithm>
#include <string>

#include "text_rules.h"

namespace parlex {
namespace {

// Adds the replaced text of `row` to the result; false when the code page cannot hold it.
bool ReplaceInRow(const TranslationTable& table, const TextSearch& search, int row, std::string_view replacement,
                  ReplaceResult& result) {
    const TextPattern& pattern = search.Pattern(DestinationColumn);
    const CodePage& codePage = search.ColumnCodePage(DestinationColumn);
    const std::string_view text = table.Cell(DestinationColumn, row);
    const std::vector<std::size_t> matches = pattern.FindAll(text);
    if (matches.empty()) return true;
    // Matches start and end on character boundaries, so the pieces between them decode alone.
    std::string utf8;
    std::size_t done = 0;
    for (const std::size_t at : matches) {
        utf8 += codePage.DecodeToUtf8(text.substr(done, at - done));
        utf8 += replacement;
        done = at + pattern.Length();
    }
    utf8 += codePage.DecodeToUtf8(text.substr(done));
    EncodeResult encoded = codePage.EncodeFromUtf8(utf8);
    if (!encoded.ok()) {
        result.unencodableRow = row;
        result.unencodable = std::move(encoded.unencodable);
        return false;
    }
    // A replacement equal to what it replaces leaves the bytes as they were; such a row is neither
    // added to the change nor counted.
    if (encoded.bytes == text) return true;
    result.change.AddCell(table, DestinationColumn, row, encoded.bytes);
    ++result.replacedTexts;
    return true;
}

// Rows firstRow..endRow-1.
ReplaceResult Replace(const TranslationTable& table, const TextSearch& search, int firstRow, int endRow,
                      std::string_view replacement, IntlRows intlRows) {
    ReplaceResult result;
    if (HoldsLineBreak(replacement)) {
        result.lineBreak = true;
        return result;
    }
    if (!search.Pattern(DestinationColumn).CanMatch()) return result;
    for (int row = firstRow; row < endRow; ++row) {
        if (intlRows == IntlRows::Skipped && table.IsIntlEntry(row)) continue;
        if (!ReplaceInRow(table, search, row, replacement, result)) {
            // Drops the cells collected from earlier rows, so a refused run changes nothing; the
            // row and its characters stay in the result.
            result.change = TableChange();
            result.replacedTexts = 0;
            return result;
        }
    }
    return result;
}

}  // namespace

ReplaceResult ReplaceInDestinations(const TranslationTable& table, const TextSearch& search,
                                    std::string_view replacement, IntlRows intlRows) {
    // Rows never stored hold no text.
    return Replace(table, search, 1, std::min(table.RowCount(), table.StoredRowCount()), replacement, intlRows);
}

ReplaceResult ReplaceInDestination(const TranslationTable& table, const TextSearch& search, int row,
                                   std::string_view replacement) {
    // Row 0 and rows past the end give an empty result that is not refused.
    if (row < 1 || row >= table.RowCount()) return {};
    return Replace(table, search, row, row + 1, replacement, IntlRows::Included);
}

}  // namespace parlex
