// Journals whose records name a key that many rows share: each cell enters the change once,
// with the last record that reaches it, so the work is rows plus records.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "journal_replay.h"

namespace parlex {
namespace {

TEST(ReplayJournalRepeats, ManyRecordsOfAKeyOnManyRowsGiveOneCellARow) {
    constexpr int kRows = 50000, kRecords = 50000;
    TranslationTable table;
    for (int row = 1; row <= kRows; ++row) table.SetCell(KeyColumn, row, "K");
    table.SetRowCount(kRows + 1);
    std::vector<JournalRecord> records;
    // Row 0 is no row: every record goes to all of K's rows.
    for (int i = 0; i < kRecords; ++i) records.push_back({0, "K", "t" + std::to_string(i)});
    const auto start = std::chrono::steady_clock::now();
    JournalReplay replay = ReplayJournal(table, DestinationColumn, records);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(replay.applied, static_cast<std::size_t>(kRecords));
    EXPECT_EQ(replay.change.CellCount(), static_cast<std::size_t>(kRows));
    EXPECT_LT(took.count(), 2.0);
    replay.change.Apply(table);
    for (int row = 1; row <= kRows; ++row) ASSERT_EQ(table.Cell(DestinationColumn, row), "t49999");
}

// Records by row and by key, mixed: the later one wins for each cell, whichever kind it is.
TEST(ReplayJournalRepeats, TheLaterOfARowsOwnRecordAndItsKeysRecordWins) {
    TranslationTable table;
    const char* keys[] = {"K", "K", "K", "L", "L"};
    for (int row = 1; row <= 5; ++row) table.SetCell(KeyColumn, row, keys[row - 1]);
    table.SetCell(DestinationColumn, 5, "kept");
    table.SetRowCount(6);
    const std::vector<JournalRecord> records = {
        {2, "K", "own early"},  // row 2's own, overtaken by the key's record below
        {9, "K", "by key"},     // row 9 is no row: K's three rows
        {3, "K", "own late"},   // row 3's own, after the key's record
        {4, "L", "own"},
        {0, "L", "first"},      // L's rows 4 and 5, overtaken on both
        {5, "L", "kept"},       // what row 5 holds: no cell for it
        {0, "L", "again"},      // overtakes row 4's text and row 5's once more
        {5, "L", "kept"},
    };
    JournalReplay replay = ReplayJournal(table, DestinationColumn, records);
    EXPECT_EQ(replay.applied, records.size());
    EXPECT_EQ(replay.unmatched, 0u);
    EXPECT_EQ(replay.change.CellCount(), 4u);  // rows 1..4; row 5 ends as it was
    replay.change.Apply(table);
    const std::vector<std::string> expected = {"by key", "by key", "own late", "again", "kept"};
    for (int row = 1; row <= 5; ++row) EXPECT_EQ(table.Cell(DestinationColumn, row), expected[row - 1]) << row;
    replay.change.Revert(table);
    EXPECT_EQ(table.Cell(DestinationColumn, 1), "");
    EXPECT_EQ(table.Cell(DestinationColumn, 5), "kept");
}

}  // namespace
}  // namespace parlex
