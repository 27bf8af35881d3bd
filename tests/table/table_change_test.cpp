/*
 * Checks that recorded cell edits can be applied to a table and taken back exactly, and that the
 * counters of edited cells follow. The change tests build a small table, record edits, apply and
 * revert them, and compare cells or a whole column. A cell has to be recorded before its edit is
 * applied, because its old text is read from the table at that moment. The ChangeMarks test needs
 * no table and passes the steps +1 and -1 by hand.
 */
#include "table_change.h"

#include <gtest/gtest.h>

#include <string>

#include "change_marks.h"
#include "table_builder.h"

namespace parlex {
namespace {

// Puts a bar after each text of rows 1 to RowCount() - 1, so that empty cells stay visible: "one",
// "", "three" give "one||three|".
std::string Column(const TranslationTable& table, int column) {
    std::string texts;
    for (int row = 1; row < table.RowCount(); ++row) texts += std::string(table.Cell(column, row)) + "|";
    return texts;
}

TEST(TableChange, CellsApplyAndRevertInOrder) {
    TranslationTable table = Table({{"a", "one"}, {"b", ""}, {"c", "three"}});
    TableChange change;
    change.AddCell(table, DestinationColumn, 2, "two");
    change.AddCell(table, SourceColumn, 3, "src");
    EXPECT_EQ(change.CellCount(), 2u);
    change.Apply(table);
    EXPECT_EQ(Column(table, DestinationColumn), "one|two|three|");
    EXPECT_EQ(table.Cell(SourceColumn, 3), "src");
    change.Revert(table);
    EXPECT_EQ(Column(table, DestinationColumn), "one||three|");
    EXPECT_EQ(table.Cell(SourceColumn, 3), "");
    EXPECT_EQ(change.FirstColumn(), DestinationColumn);
    EXPECT_EQ(change.FirstRow(), 2);
}

TEST(TableChange, ACellRecordedTwiceRevertsToItsFirstText) {
    TranslationTable table = Table({{"a", "old"}});
    TableChange change;
    change.AddCell(table, DestinationColumn, 1, "mid");
    change.Apply(table);  // the second record sees the first one's text
    TableChange both = change;
    both.AddCell(table, DestinationColumn, 1, "new");
    both.Apply(table);
    EXPECT_EQ(table.Cell(DestinationColumn, 1), "new");
    // The copy holds two records of one cell, old to mid and mid to new. They must be undone
    // newest first: the other way round the cell would end as "mid".
    both.Revert(table);
    EXPECT_EQ(table.Cell(DestinationColumn, 1), "old");
}

TEST(TableChange, AFillKeepsOnlyItsRowsAndSurvivesRepeatedRounds) {
    TranslationTable table = Table({{"a", ""}, {"b", "kept"}, {"c", ""}, {"d", ""}});
    table.SetRowCount(4);  // row 4 is hidden and stays out of the fill
    const TableChange fill = TableChange::FillEmptyEntries(table, "TODO");
    EXPECT_EQ(fill.CellCount(), 2u);
    EXPECT_EQ(fill.FirstRow(), 1);
    for (int round = 0; round < 3; ++round) {
        fill.Apply(table);
        EXPECT_EQ(Column(table, DestinationColumn), "TODO|kept|TODO|");
        // Both filled cells point at the same characters, so the fill text is stored once and not
        // per cell.
        EXPECT_EQ(table.Cell(DestinationColumn, 1).data(), table.Cell(DestinationColumn, 3).data());
        fill.Revert(table);
        EXPECT_EQ(Column(table, DestinationColumn), "|kept||");
    }
    EXPECT_TRUE(TableChange::FillEmptyEntries(table, "").empty());
}

TEST(TableChange, AMillionCellFillCostsItsRowNumbersOnly) {
    TranslationTable table;
    table.ReserveRows(1'000'001);
    table.SetRowCount(1'000'001);
    const TableChange fill = TableChange::FillEmptyEntries(table, "a text of some length");
    EXPECT_EQ(fill.CellCount(), 1'000'000u);
    // A million row numbers of four bytes take 4,000,000 bytes, which leaves 100,000 for the rest;
    // one more byte per cell would already exceed the limit.
    EXPECT_LT(fill.MemoryFootprint(), 4'100'000u);
}

TEST(ChangeMarks, CountsComeAndGoWithApplyRevertAndReset) {
    ChangeMarks marks;
    marks.Count(DestinationColumn, 5, +1);
    marks.Count(DestinationColumn, 5, +1);
    marks.Count(SourceColumn, 2, +1);
    marks.Count(KeyColumn, 2, +1);  // keys are never marked
    EXPECT_TRUE(marks.IsRowMarked(5));
    EXPECT_FALSE(marks.IsMarked(KeyColumn, 2));
    EXPECT_EQ(marks.MarkedCells(DestinationColumn), 1u);
    marks.ResetColumn(DestinationColumn);  // saved
    EXPECT_FALSE(marks.IsRowMarked(5));
    marks.Count(DestinationColumn, 5, -1);  // an undo past the save differs from the file again
    EXPECT_TRUE(marks.IsMarked(DestinationColumn, 5));
    marks.Count(DestinationColumn, 5, +1);
    EXPECT_FALSE(marks.IsMarked(DestinationColumn, 5));
    EXPECT_EQ(marks.MarkedCells(SourceColumn), 1u);
    EXPECT_TRUE(marks.AnyMarked());
    // The counts are written directly here, so Recount has to bring the number of marked cells up
    // to date: rows 3 and 4 are non-zero, which gives 2.
    marks.Counts(SourceColumn).assign({0, 0, 0, 1, 1});
    marks.Recount(SourceColumn);
    EXPECT_EQ(marks.MarkedCells(SourceColumn), 2u);
}

}  // namespace
}  // namespace parlex
