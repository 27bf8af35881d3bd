/*
 * Checks the recorded edits that can be applied and reverted, and the marks that show which cells
 * differ from their file. A TableChange holds cells with their old and new texts, or one text for
 * a whole fill, and touches the table only in Apply and Revert. ChangeMarks must see a cell before
 * it is written, to remember its file bytes, and again afterwards, to compare them.
 */
#include "table_change.h"

#include <gtest/gtest.h>

#include <string>

#include "change_marks.h"
#include "table_builder.h"

namespace parlex {
namespace {

// Joins the visible texts of a column, each followed by a bar, so that an empty cell still shows:
// "one||three|" has an empty row 2. Hidden rows are left out.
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
    // The first cell is the first one recorded, destination row 2, and it stays so after a revert.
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
    // The records are old to mid and mid to new, so they must be undone last first: new, mid, old.
    // Undone in the order they were added, they would leave "mid" in the cell.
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
        // Equal addresses show that the filled cells share one stored text instead of holding a
        // copy each.
        EXPECT_EQ(table.Cell(DestinationColumn, 1).data(), table.Cell(DestinationColumn, 3).data());
        fill.Revert(table);
        EXPECT_EQ(Column(table, DestinationColumn), "|kept||");
    }
    // Filling empty cells with an empty text would change nothing, so no cell is recorded.
    EXPECT_TRUE(TableChange::FillEmptyEntries(table, "").empty());
}

TEST(TableChange, AMillionCellFillCostsItsRowNumbersOnly) {
    TranslationTable table;
    table.ReserveRows(1'000'001);
    table.SetRowCount(1'000'001);
    const TableChange fill = TableChange::FillEmptyEntries(table, "a text of some length");
    EXPECT_EQ(fill.CellCount(), 1'000'000u);
    // A million row numbers of 4 bytes take 4,000,000 bytes, which leaves less than 100,000 for
    // everything else. Storing the 21-byte text for each cell would go far beyond that.
    EXPECT_LT(fill.MemoryFootprint(), 4'100'000u);
}

TEST(ChangeMarks, ACellIsMarkedExactlyWhileItsBytesDifferFromItsFiles) {
    TranslationTable table;
    table.SetCell(DestinationColumn, 1, "old");
    table.SetCell(KeyColumn, 2, "key");
    ChangeMarks marks;
    // A write as the editor makes it: remembered, written, compared.
    const auto write = [&](int column, int row, std::string_view text) {
        // This has to come before SetCell: the file's bytes are read from the table, and the write
        // replaces them.
        marks.Remember(table, column, row);
        table.SetCell(column, row, text);
        marks.Compare(table, column, row);
    };
    write(DestinationColumn, 1, "new");
    EXPECT_TRUE(marks.IsRowMarked(1));
    write(DestinationColumn, 1, "old");  // typed back by hand
    EXPECT_FALSE(marks.IsMarked(DestinationColumn, 1));
    write(DestinationColumn, 1, "other");
    write(DestinationColumn, 3, "filled");  // an empty cell
    write(SourceColumn, 3, "source");
    write(KeyColumn, 2, "renamed");  // keys are never marked
    EXPECT_EQ(marks.MarkedCells(DestinationColumn), 2u);
    EXPECT_EQ(marks.MarkedCells(SourceColumn), 1u);
    EXPECT_FALSE(marks.IsMarked(KeyColumn, 2));

    // From here on the present texts count as the file's. Only the destination column is reset, so
    // the mark in source row 3 remains and AnyMarked() stays true.
    marks.ResetColumn(DestinationColumn);  // saved with "other" and "filled"
    EXPECT_FALSE(marks.IsRowMarked(1));
    EXPECT_TRUE(marks.AnyMarked());
    write(DestinationColumn, 1, "old");  // an undo past the save differs from the file
    write(DestinationColumn, 3, "");
    EXPECT_EQ(marks.MarkedCells(DestinationColumn), 2u);
    write(DestinationColumn, 3, "filled");
    EXPECT_EQ(marks.MarkedCells(DestinationColumn), 1u);

    // Assigning replaces the states of rows 0 to 3 without touching the count; Recount then finds
    // the two marked rows, 2 and 3.
    marks.States(SourceColumn).assign({0, 0, ChangeMarks::kDiffersFromEmpty, ChangeMarks::kDiffersFromEmpty});
    marks.Recount(SourceColumn);
    EXPECT_EQ(marks.MarkedCells(SourceColumn), 2u);
}

// A fill's cells are compared with its one text; each keeps its own remembered bytes.
TEST(ChangeMarks, AFillAndItsUndoMarkEachCellByItsOwnFileBytes) {
    TranslationTable table;
    table.SetCell(DestinationColumn, 1, "old");  // from the file; emptied by an edit below
    table.SetCell(DestinationColumn, 3, "kept");
    table.SetRowCount(5);  // rows 2 and 4 empty in the file
    ChangeMarks marks;
    const auto run = [&](const TableChange& change, bool forward) {
        // The bytes of every affected cell are remembered before the first write, because Apply
        // and Revert change all of them in one go.
        change.ForEachCell([&](int column, int row) { marks.Remember(table, column, row); });
        forward ? change.Apply(table) : change.Revert(table);
        marks.CompareChanged(table, change);
    };
    TableChange edit;
    edit.AddCell(table, DestinationColumn, 1, "");
    run(edit, true);
    const TableChange fill = TableChange::FillEmptyEntries(table, "todo");
    // Rows 1, 2 and 4 are empty now, row 1 only because of the edit, and row 3 has a text.
    ASSERT_EQ(fill.CellCount(), 3u);
    run(fill, true);
    for (const int row : {1, 2, 4}) EXPECT_TRUE(marks.IsMarked(DestinationColumn, row)) << row;
    EXPECT_FALSE(marks.IsMarked(DestinationColumn, 3));
    // Undoing the fill empties all three cells again. Rows 2 and 4 then match the file and lose
    // their marks, while row 1 keeps its mark, so one is left.
    run(fill, false);
    EXPECT_TRUE(marks.IsMarked(DestinationColumn, 1)) << "empty, its file says old";
    EXPECT_EQ(marks.MarkedCells(DestinationColumn), 1u);
    marks.ResetColumn(DestinationColumn);  // saved with row 1 empty
    run(fill, true);
    EXPECT_EQ(marks.MarkedCells(DestinationColumn), 3u);
    // Row 1 was empty at the save, so this time the undo brings all three cells back to the file's
    // bytes.
    run(fill, false);
    EXPECT_FALSE(marks.AnyMarked());
}

}  // namespace
}  // namespace parlex
