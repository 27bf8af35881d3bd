/*
 * Replays records in order against a picture of the column as it stands so far, and gathers the
 * differing texts into a TableChange without touching the table. A record whose row still has its
 * key goes there; otherwise it goes to all rows with that key.
 */
#include "journal_replay.h"

#include <string_view>
#include <unordered_map>

namespace parlex {

JournalReplay ReplayJournal(const TranslationTable& table, int column, const std::vector<JournalRecord>& records) {
    // The views kept below point into `table` and `records`, so neither may change during the
    // replay.
    JournalReplay replay;
    // What each cell holds once the records before the current one are applied.
    std::unordered_map<int, std::string_view> pending;
    std::unordered_map<std::string_view, std::vector<int>> rowsByKey;  // built on first need
    auto rowsOf = [&](std::string_view key) -> const std::vector<int>& {
        if (rowsByKey.empty())
            for (int row = 1; row < table.RowCount(); ++row) rowsByKey[table.Cell(KeyColumn, row)].push_back(row);
        static const std::vector<int> none;
        const auto found = rowsByKey.find(key);
        return found == rowsByKey.end() ? none : found->second;
    };
    auto write = [&](int row, std::string_view text) {
        const auto known = pending.find(row);
        const std::string_view now = known == pending.end() ? table.Cell(column, row) : known->second;
        // Compared with the pending text, not the table's: for a cell "a", records "b" then "a"
        // must both be added, or "b" would remain.
        if (now == text) return;
        replay.change.AddCell(table, column, row, text);
        pending[row] = text;
    };
    for (const JournalRecord& record : records) {
        if (record.row >= 1 && record.row < table.RowCount() && table.Cell(KeyColumn, record.row) == record.key) {
            write(record.row, record.text);
            ++replay.applied;
            continue;
        }
        const std::vector<int>& rows = rowsOf(record.key);
        if (rows.empty()) {
            ++replay.unmatched;
            continue;
        }
        for (int row : rows) write(row, record.text);
        ++replay.applied;
    }
    return replay;
}

}  // namespace parlex
