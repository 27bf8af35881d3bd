/*
 * Keeps a running count of translated entries by subtracting a change's cells before it is applied
 * and adding them back after. The caller must pair BeforeChange and AfterChange around the same
 * change, or the count drifts. Recount starts afresh from the table.
 */
#include "translation_progress.h"

#include <algorithm>
#include <vector>

namespace parlex {

bool IsTranslatedEntry(const TranslationTable& table, int row) {
    // The range test matters because Cell also returns the text of hidden rows.
    return row >= 1 && row < table.RowCount() && !table.Cell(DestinationColumn, row).empty();
}

void TranslationProgress::Recount(const TranslationTable& table) {
    entries_ = table.RowCount() - 1;
    translated_ = 0;
    // Rows past the stored ones read as empty, so they add nothing.
    const int stored = std::min(table.RowCount(), table.StoredRowCount());
    for (int row = 1; row < stored; ++row) translated_ += IsTranslatedEntry(table, row);
}

void TranslationProgress::BeforeChange(const TranslationTable& table, const TableChange& change) {
    CountCells(table, change, -1);
}

void TranslationProgress::AfterChange(const TranslationTable& table, const TableChange& change) {
    // Recount resets translated_, which also discards what BeforeChange subtracted.
    if (table.RowCount() - 1 != entries_) {
        Recount(table);
        return;
    }
    CountCells(table, change, +1);
}

// A cell recorded twice is counted once: its text before the first record and after the last.
void TranslationProgress::CountCells(const TranslationTable& table, const TableChange& change, int delta) {
    if (change.SharedText()) {
        // Filling 3 rows subtracts 0 before and adds 3 after; undoing it subtracts 3, then adds 0.
        if (change.FirstColumn() == DestinationColumn && IsTranslatedEntry(table, change.FirstRow()))
            translated_ += delta * static_cast<int>(change.CellCount());
        return;
    }
    std::vector<int> rows;
    rows.reserve(change.CellCount());
    change.ForEachCell([&](int column, int row) {
        if (column == DestinationColumn) rows.push_back(row);
    });
    if (!std::is_sorted(rows.begin(), rows.end())) std::sort(rows.begin(), rows.end());  // a fill's rows are
    // unique drops only neighbouring duplicates, hence the sort first.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (const int row : rows) translated_ += IsTranslatedEntry(table, row) ? delta : 0;
}

int TranslationProgress::Percent() const {
    // 100LL keeps the product from overflowing int; 199 of 200 gives 99.
    return entries_ > 0 ? static_cast<int>(100LL * translated_ / entries_) : 0;
}

std::string TranslationProgress::Text() const {
    return "Translated: " + std::to_string(translated_) + " of " + std::to_string(entries_) + " (" +
           std::to_string(Percent()) + " %)";
}

}  // namespace parlex
