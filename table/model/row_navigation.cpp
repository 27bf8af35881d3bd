/*
 * Walks the table's entries one row at a time and returns the first match. The searches share
 * IsTranslatedEntry, so they agree with the progress count on what is empty. They only read the
 * table and keep no state between calls.
 */
#include "row_navigation.h"

#include <algorithm>

#include "translation_progress.h"

namespace parlex {

std::optional<int> FindPreviousEmptyEntry(const TranslationTable& table, int currentRow) {
    // With 5 rows, current row 0 scans 4, 3, 2; current row 2 scans nothing.
    const int start = currentRow < 2 || currentRow >= table.RowCount() ? table.RowCount() : currentRow;
    for (int row = start - 1; row >= 2; --row)
        if (!IsTranslatedEntry(table, row)) return row;
    return std::nullopt;
}

std::optional<int> FindWorkRow(const TranslationTable& table, int currentRow, bool forward,
                               const std::function<bool(int row)>& hasProblem) {
    const int last = table.RowCount() - 1;
    const bool inside = currentRow >= 1 && currentRow <= last;
    const int step = forward ? 1 : -1;
    int row = inside ? currentRow + step : (forward ? 1 : last);
    // hasProblem is asked only about translated rows.
    for (; row >= 1 && row <= last; row += step)
        if (!IsTranslatedEntry(table, row) || hasProblem(row)) return row;
    return std::nullopt;
}

int StartRow(const TranslationTable& table) {
    for (int row = 1; row < table.RowCount(); ++row)
        if (!IsTranslatedEntry(table, row)) return row;
    return 1;
}

}  // namespace parlex
