/*
 * Checks that the counts TranslationProgress carries along while a table is edited stay equal to a
 * fresh count of the whole table. Changes mostly go through Apply or Revert, which put
 * BeforeChange and AfterChange around them; ExpectCounts then builds a second TranslationProgress
 * from the resulting table as the reference. Row 0 and rows at or past RowCount must stay out of
 * both numbers.
 */
#include "translation_progress.h"

#include <gtest/gtest.h>

#include "table_builder.h"

namespace parlex {
namespace {

// Applies and reverts the way the window's history does, telling the progress around each.
void Apply(TranslationProgress& progress, TranslationTable& table, const TableChange& change) {
    progress.BeforeChange(table, change);
    change.Apply(table);
    progress.AfterChange(table, change);
}
// The progress gets the same calls as in Apply and is not told the direction, so the difference
// must come from what the table holds before and after.
void Revert(TranslationProgress& progress, TranslationTable& table, const TableChange& change) {
    progress.BeforeChange(table, change);
    change.Revert(table);
    progress.AfterChange(table, change);
}

void ExpectCounts(const TranslationProgress& progress, const TranslationTable& table) {
    const TranslationProgress recounted(table);
    EXPECT_EQ(progress.Translated(), recounted.Translated());
    EXPECT_EQ(progress.Entries(), recounted.Entries());
}

TEST(TranslationProgress, CountsAsStatsDoes) {
    TranslationTable table = Table({{"a", "one"}, {"b", ""}, {"c", " "}, {"d", ""}});
    table.SetCell(DestinationColumn, 9, "hidden");
    const TranslationProgress progress(table);
    EXPECT_EQ(progress.Entries(), 4);
    // Rows 1 and 3: a lone blank counts as translated, and the text in row 9 lies past the visible
    // rows.
    EXPECT_EQ(progress.Translated(), 2);
    EXPECT_EQ(progress.Text(), "Translated: 2 of 4 (50 %)");
    EXPECT_FALSE(IsTranslatedEntry(table, 0));  // the header row is no entry
    EXPECT_FALSE(IsTranslatedEntry(table, 9));
}

TEST(TranslationProgress, PercentRoundsDown) {
    TranslationTable table;
    table.SetRowCount(1);
    // With only the header row there is nothing to divide by, and the percentage must still come
    // out as 0.
    EXPECT_EQ(TranslationProgress(table).Text(), "Translated: 0 of 0 (0 %)");
    table.SetRowCount(1001);
    for (int row = 1; row <= 999; ++row) table.SetCell(DestinationColumn, row, "t");
    // 99.9 % is cut to 99, so 100 appears only when no entry is left.
    EXPECT_EQ(TranslationProgress(table).Text(), "Translated: 999 of 1000 (99 %)");
    table.SetCell(DestinationColumn, 1000, "t");
    EXPECT_EQ(TranslationProgress(table).Percent(), 100);
}

TEST(TranslationProgress, FollowsEditsFillsReplacesUndoAndRedo) {
    TranslationTable table = Table({{"a", "one"}, {"b", ""}, {"c", ""}, {"d", "four"}});
    table.SetCell(DestinationColumn, 5, "");  // hidden row: a change there counts for nothing
    TranslationProgress progress(table);

    TableChange edits;  // what replaces and pastes record: several cells, one twice
    edits.AddCell(table, DestinationColumn, 1, "");
    edits.AddCell(table, DestinationColumn, 2, "two");
    edits.AddCell(table, SourceColumn, 3, "source only");
    edits.AddCell(table, DestinationColumn, 5, "hidden");
    Apply(progress, table, edits);
    // Row 1 loses its text and row 2 gains one, so the total stays at 2; the source cell and the
    // hidden row add nothing.
    EXPECT_EQ(progress.Translated(), 2);
    ExpectCounts(progress, table);

    TableChange twice;
    twice.AddCell(table, DestinationColumn, 3, "x");
    twice.Apply(table);
    twice.Revert(table);
    TableChange again = twice;
    again.AddCell(table, DestinationColumn, 3, "y");  // recorded against the same text
    // Row 3 is now in the change twice but may be counted once.
    Apply(progress, table, again);
    ExpectCounts(progress, table);

    const TableChange fill = TableChange::FillEmptyEntries(table, "TODO");
    Apply(progress, table, fill);
    // The fill reaches only row 1, which the first change had emptied: 3 becomes 4.
    EXPECT_EQ(progress.Translated(), 4);
    ExpectCounts(progress, table);

    // Newest first, since each change expects the table as it left it. The casts give the list one
    // pointer type, as only fill is const.
    for (const TableChange* change : {&fill, static_cast<const TableChange*>(&again), static_cast<const TableChange*>(&edits)}) {
        Revert(progress, table, *change);
        ExpectCounts(progress, table);
    }
    EXPECT_EQ(progress.Translated(), 2);
    Apply(progress, table, edits);  // redo
    ExpectCounts(progress, table);
}

TEST(TranslationProgress, ARowCountChangedInBetweenIsCountedAgain) {
    TranslationTable table = Table({{"a", "one"}, {"b", ""}});
    TranslationProgress progress(table);
    TableChange change;
    change.AddCell(table, DestinationColumn, 2, "two");
    progress.BeforeChange(table, change);
    change.Apply(table);
    table.SetCell(DestinationColumn, 3, "three");
    table.SetRowCount(4);
    // Following the recorded cell alone would give 2; row 3 became visible without being part of
    // the change.
    progress.AfterChange(table, change);
    EXPECT_EQ(progress.Entries(), 3);
    EXPECT_EQ(progress.Translated(), 3);
}

}  // namespace
}  // namespace parlex
