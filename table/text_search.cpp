/*
 * Finds the next or previous table row that holds the search text, going round the end.
 * Construction compiles the text once per column in that column's code page, and cells are then
 * searched as they are stored. Both FindRow overloads turn the current row into positions and pass
 * them to one scan, which learns from a callback which row a position stands for and stops at the
 * first hit.
 */
#include "text_search.h"

#include <algorithm>

namespace parlex {

TextSearch::TextSearch(const SearchQuery& query, const ColumnCodePages& codePages) : codePages_(codePages) {
    chosen_ = {query.keys, query.sources, query.destinations};
    // Unchosen columns are compiled too, since Pattern gives out a column's pattern whether it was
    // chosen or not; chosen_ keeps them out of the search.
    for (std::size_t column = 0; column < patterns_.size(); ++column)
        patterns_[column] = TextPattern(
            query.text, {.matchCase = query.matchCase, .matchAccents = query.matchAccents, .wholeWords = query.wholeWords},
            *codePages[column]);
}

bool TextSearch::CanMatch() const {
    for (std::size_t column = 0; column < patterns_.size(); ++column)
        if (chosen_[column] && patterns_[column].CanMatch()) return true;
    return false;
}

std::optional<int> TextSearch::MatchingColumn(const TranslationTable& table, int row) const {
    for (std::size_t column = 0; column < patterns_.size(); ++column) {
        if (!chosen_[column]) continue;
        const int c = static_cast<int>(column);
        if (patterns_[column].Find(table.Cell(c, row)) != TextPattern::npos) return c;
    }
    return std::nullopt;
}

namespace {

// Positions 0..count-1 stand for rows rowAt(position), ascending. `after` positions hold rows
// at or above the current one, `before` positions rows above it.
template <class RowAt>
std::optional<SearchHit> Scan(const TranslationTable& table, const TextSearch& search, int count, int after,
                              int before, SearchDirection direction, RowAt&& rowAt) {
    if (!search.CanMatch()) return std::nullopt;
    const auto match = [&](int position, bool wrapped) -> std::optional<SearchHit> {
        const int row = rowAt(position);
        // A caller's list of shown rows may name rows outside the table's entries; these count as
        // no match.
        if (row < 1 || row >= table.RowCount()) return std::nullopt;
        if (const std::optional<int> column = search.MatchingColumn(table, row)) return SearchHit{row, *column, wrapped};
        return std::nullopt;
    };
    // With table rows 1..5 and row 3 current, after is 3 and before is 2: Down visits 4, 5, then
    // 1, 2, 3 as wrapped; Up visits 2, 1, then 5, 4, 3 as wrapped.
    if (direction == SearchDirection::Down) {
        for (int position = after; position < count; ++position)
            if (auto hit = match(position, false)) return hit;
        for (int position = 0; position < after; ++position)
            if (auto hit = match(position, true)) return hit;
    } else {
        for (int position = before - 1; position >= 0; --position)
            if (auto hit = match(position, false)) return hit;
        for (int position = count - 1; position >= before; --position)
            if (auto hit = match(position, true)) return hit;
    }
    return std::nullopt;
}

bool IsEntryRow(const TranslationTable& table, int row) { return row >= 1 && row < table.RowCount(); }

}  // namespace

std::optional<SearchHit> FindRow(const TranslationTable& table, const TextSearch& search, int currentRow,
                                 SearchDirection direction) {
    const int count = table.RowCount() - 1;
    const bool current = IsEntryRow(table, currentRow);
    // Without a valid current row, 0 and count leave the wrapped loop empty.
    return Scan(table, search, count, current ? currentRow : 0, current ? currentRow - 1 : count, direction,
                [](int position) { return position + 1; });
}

std::optional<SearchHit> FindRow(const TranslationTable& table, const TextSearch& search,
                                 std::span<const int> shownRows, int currentRow, SearchDirection direction) {
    const int count = static_cast<int>(shownRows.size());
    int after = 0, before = count;
    if (IsEntryRow(table, currentRow)) {
        // For shown rows 2, 5, 9 and current row 5 this gives after 2 and before 1; for current
        // row 6, which is not shown, both are 2.
        after = static_cast<int>(std::upper_bound(shownRows.begin(), shownRows.end(), currentRow) - shownRows.begin());
        before = static_cast<int>(std::lower_bound(shownRows.begin(), shownRows.end(), currentRow) - shownRows.begin());
    }
    return Scan(table, search, count, after, before, direction,
                [&](int position) { return shownRows[static_cast<std::size_t>(position)]; });
}

}  // namespace parlex
