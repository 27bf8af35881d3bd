#include "journal_replay.h"

#include <gtest/gtest.h>

#include "table_builder.h"

namespace parlex {
namespace {

TEST(ReplayJournal, RecordsFindTheirRowOrTheirKeyAndLaterOnesWin) {
    // The file gained a row at the top since the records were written.
    TranslationTable table = Table({{"NEW", ""}, {"A", "a"}, {"B", ""}, {"B", ""}, {"C", "c"}});
    const std::vector<JournalRecord> records = {
        {2, "A", "first"},   // its row still has its key
        {2, "B", "bee"},     // row 2 is A's now: B's rows, both of them
        {4, "GONE", "x"},    // no row has the key
        {2, "A", "second"},  // later wins
        {5, "C", "c"},       // the text it has already
    };
    JournalReplay replay = ReplayJournal(table, DestinationColumn, records);
    EXPECT_EQ(replay.applied, 4u);
    EXPECT_EQ(replay.unmatched, 1u);
    EXPECT_EQ(replay.change.CellCount(), 3u);  // A once, with its last text; B's two rows; C unchanged
    replay.change.Apply(table);
    EXPECT_EQ(table.Cell(DestinationColumn, 2), "second");
    EXPECT_EQ(table.Cell(DestinationColumn, 3), "bee");
    EXPECT_EQ(table.Cell(DestinationColumn, 4), "bee");
    EXPECT_EQ(table.Cell(DestinationColumn, 1), "");
    replay.change.Revert(table);
    EXPECT_EQ(table.Cell(DestinationColumn, 2), "a");
    EXPECT_EQ(table.Cell(DestinationColumn, 3), "");
}

TEST(ReplayJournal, HiddenRowsAndTheHeaderAreNeverWritten) {
    TranslationTable table = Table({{"A", ""}, {"B", ""}});
    table.SetRowCount(2);  // B hidden
    const JournalReplay replay = ReplayJournal(table, DestinationColumn, {{0, "", "h"}, {2, "B", "b"}});
    EXPECT_EQ(replay.unmatched, 2u);
    EXPECT_TRUE(replay.change.empty());
}

}  // namespace
}  // namespace parlex
