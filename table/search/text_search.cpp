#include "text_search.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "parallel.h"

namespace parlex {

TextSearch::TextSearch(const SearchQuery& query, const ColumnCodePages& codePages) : codePages_(codePages) {
    chosen_ = {query.keys, query.sources, query.destinations};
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

// The first of `count` steps (0..count-1, in search order) whose row matches, or `count`. Long
// searches are cut into consecutive shares read at once; a share gives up as soon as an
// earlier one has found its row, since the earliest hit is the answer.
template <class Matches>
int FirstMatchingStep(const TranslationTable& table, int count, Matches&& matches) {
    // The bytes of the rows searched: a short search of a long table stays on this thread.
    const std::size_t rows = static_cast<std::size_t>(std::max(table.StoredRowCount(), 1));
    const std::size_t shares = WorkerCount(table.MemoryFootprint() / rows * static_cast<std::size_t>(count));
    std::vector<int> hits(shares, count);
    std::atomic<std::size_t> firstHitShare{shares};
    ParallelFor(shares, [&](std::size_t share) {
        const int end = static_cast<int>(ShareBegin(static_cast<std::size_t>(count), share + 1, shares));
        for (int step = static_cast<int>(ShareBegin(static_cast<std::size_t>(count), share, shares)); step < end;
             ++step) {
            if ((step & 255) == 0 && firstHitShare.load(std::memory_order_relaxed) < share) return;
            if (!matches(step)) continue;
            hits[share] = step;
            for (std::size_t seen = firstHitShare.load(); share < seen && !firstHitShare.compare_exchange_weak(seen, share);) {
            }
            return;
        }
    });
    return *std::min_element(hits.begin(), hits.end());
}

// Positions 0..count-1 stand for rows rowAt(position), ascending. `after` positions hold rows
// at or above the current one, `before` positions rows above it.
template <class RowAt>
std::optional<SearchHit> Scan(const TranslationTable& table, const TextSearch& search, int count, int after,
                              int before, SearchDirection direction, RowAt&& rowAt) {
    if (!search.CanMatch() || count <= 0) return std::nullopt;
    // Step k of the search: Down from `after` round to the position before it, Up from
    // `before` - 1 round to `before`.
    const auto positionOf = [&](int step) {
        const int position = direction == SearchDirection::Down ? after + step : before - 1 - step;
        return position >= count ? position - count : position < 0 ? position + count : position;
    };
    const auto column = [&](int step) -> std::optional<int> {
        const int row = rowAt(positionOf(step));
        if (row < 1 || row >= table.RowCount()) return std::nullopt;
        return search.MatchingColumn(table, row);
    };
    const int step = FirstMatchingStep(table, count, [&](int k) { return column(k).has_value(); });
    if (step == count) return std::nullopt;
    const bool wrapped = direction == SearchDirection::Down ? after + step >= count : before - 1 - step < 0;
    return SearchHit{rowAt(positionOf(step)), *column(step), wrapped};
}

bool IsEntryRow(const TranslationTable& table, int row) { return row >= 1 && row < table.RowCount(); }

}  // namespace

std::optional<SearchHit> FindRow(const TranslationTable& table, const TextSearch& search, int currentRow,
                                 SearchDirection direction) {
    const int count = table.RowCount() - 1;
    const bool current = IsEntryRow(table, currentRow);
    return Scan(table, search, count, current ? currentRow : 0, current ? currentRow - 1 : count, direction,
                [](int position) { return position + 1; });
}

std::optional<SearchHit> FindRow(const TranslationTable& table, const TextSearch& search,
                                 std::span<const int> shownRows, int currentRow, SearchDirection direction) {
    const int count = static_cast<int>(shownRows.size());
    int after = 0, before = count;
    if (IsEntryRow(table, currentRow)) {
        after = static_cast<int>(std::upper_bound(shownRows.begin(), shownRows.end(), currentRow) - shownRows.begin());
        before = static_cast<int>(std::lower_bound(shownRows.begin(), shownRows.end(), currentRow) - shownRows.begin());
    }
    return Scan(table, search, count, after, before, direction,
                [&](int position) { return shownRows[static_cast<std::size_t>(position)]; });
}

}  // namespace parlex
