/*
 * Checks which rows each filter lists, and how rows are marked when their source text has changed
 * since an earlier source. FilterRows combines the table's texts, the ChangeMarks of both columns
 * and, for SourceChanged, an optional SourceChangeMarks. Those marks come from Compare and are
 * then judged against the table's present texts each time they are asked for.
 */
#include "row_filter.h"

#include <gtest/gtest.h>

#include "table_builder.h"

namespace parlex {
namespace {

using Rows = std::vector<int>;

TEST(FilterRows, EachFilterOverTheEntries) {
    TranslationTable table = Table({{"a", "one"}, {"b", ""}, {"c", " "}, {"d", ""}, {"e", "five"}});
    table.SetCell(DestinationColumn, 6, "");  // beyond RowCount(): no entry
    table.SetCell(DestinationColumn, 7, "hidden");
    ChangeMarks marks;
    constexpr std::int32_t kMarked = ChangeMarks::kDiffersFromEmpty;
    // The states are indexed by row, with index 0 for the row before the first entry. Destination
    // rows 2 and 7 and source row 5 are marked. ChangedSinceLoadOrSave takes in both columns,
    // hence {2, 5}; row 7 lies beyond RowCount() and drops out.
    marks.States(DestinationColumn).assign({0, 0, kMarked, 0, 0, 0, 0, kMarked});
    marks.States(SourceColumn).assign({0, 0, 0, 0, 0, kMarked});
    // The states were assigned directly, so the counts of marked cells have to be brought in line
    // with them.
    marks.Recount(DestinationColumn);
    marks.Recount(SourceColumn);
    const struct {
        RowFilter filter;
        Rows rows;
    } cases[] = {
        {RowFilter::AllEntries, {1, 2, 3, 4, 5}},
        {RowFilter::EmptyTranslations, {2, 4}},
        {RowFilter::Translated, {1, 3, 5}},  // a blank text counts as translated, as in stats
        {RowFilter::ChangedSinceLoadOrSave, {2, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.filter));
        EXPECT_EQ(FilterRows(table, marks, c.filter), c.rows);
    }
}

TEST(FilterRows, RowsNeverStoredAreEmptyEntries) {
    TranslationTable table;
    table.SetCell(DestinationColumn, 1, "x");
    table.SetRowCount(2);
    table.SetRowCount(5);  // rows 2..4 never written
    const ChangeMarks marks;
    EXPECT_EQ(FilterRows(table, marks, RowFilter::EmptyTranslations), (Rows{2, 3, 4}));
    EXPECT_EQ(FilterRows(table, marks, RowFilter::ChangedSinceLoadOrSave), Rows{});
    // A count of 1 leaves no entries, as they begin at row 1.
    table.SetRowCount(1);
    EXPECT_EQ(FilterRows(table, marks, RowFilter::AllEntries), Rows{});
}

// Rows 1 a, 2 b, 3 c, 4 d with their source texts now and their translations; the earlier
// source read a and c otherwise, had d as it is and no b.
TranslationTable StaleTable() {
    TranslationTable table = Table({{"a", "Open"}, {"b", "New"}, {"c", "Close"}, {"d", "Quit"}}, SourceColumn);
    const std::pair<int, std::string_view> translations[] = {{1, "Offnen"}, {2, "Neu"}, {3, ""}, {4, "Ende"}};
    for (const auto& [row, text] : translations) table.SetCell(DestinationColumn, row, text);
    return table;
}
// Without b, the entries c and d stand one place earlier than in the table, so only matching by
// key pairs them with their rows.
FileEntries Earlier() { return FileEntries(std::string("[S]\r\na=Open file\r\nc=Close it\r\nd=Quit\r\n")); }

TEST(SourceChangeMarks, MarkTheTranslatedRowsWhoseSourceChanged) {
    TranslationTable table = StaleTable();
    SourceChangeMarks stale;
    // Before a comparison nothing is marked. Further down, leaving out the marks altogether gives
    // an empty list too, even when the table has stale rows.
    EXPECT_EQ(FilterRows(table, ChangeMarks(), RowFilter::SourceChanged, &stale), Rows{});
    EXPECT_EQ(stale.Compare(table, Earlier()), Rows{1}) << "c has no translation, b is new, d unchanged";
    EXPECT_EQ(FilterRows(table, ChangeMarks(), RowFilter::SourceChanged, &stale), Rows{1});
    EXPECT_EQ(FilterRows(table, ChangeMarks(), RowFilter::SourceChanged), Rows{});

    // c translated since: a new comparison marks it too.
    table.SetCell(DestinationColumn, 3, "Schliessen");
    EXPECT_EQ(stale.Compare(table, Earlier()), (Rows{1, 3}));
    // Each Compare replaces the marks of the one before, so rows 1 and 3 do not linger.
    EXPECT_EQ(stale.Compare(table, FileEntries()), Rows{}) << "an earlier source without entries";
    EXPECT_TRUE(stale.Empty());
}

TEST(SourceChangeMarks, AMarkHoldsWhileItsRowsTextsAreAsCompared) {
    TranslationTable table = StaleTable();
    SourceChangeMarks stale;
    stale.Compare(table, Earlier());
    struct Case {
        const char* what;
        int column;
        std::string_view text;
        bool marked;
    } cases[] = {
        {"a new translation", DestinationColumn, "Datei offnen", false},
        {"the compared translation back, as an undo brings it", DestinationColumn, "Offnen", true},
        {"an empty translation", DestinationColumn, "", false},
        {"the translation back", DestinationColumn, "Offnen", true},
        {"another source text", SourceColumn, "Open now", false},
        {"the source text back", SourceColumn, "Open", true},
        {"another key", KeyColumn, "a2", false},
        {"the key back", KeyColumn, "a", true},
    };
    // The cases run in order on one table, and each "back" case undoes the one before it. So
    // exactly one cell differs from the compared texts whenever the mark is expected to be gone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        table.SetCell(c.column, 1, c.text);
        // A mismatch hides the mark but does not discard it: it returns with the texts, without
        // another Compare.
        EXPECT_EQ(stale.IsMarked(table, 1), c.marked);
    }

    // The same texts on another row, as a load that moved them leaves them.
    table.SetCell(KeyColumn, 1, "z");
    // Row 4 now has the key, source and translation that row 1 had when compared. The mark belongs
    // to these texts and not to a row number, so it moves to row 4.
    table.SetCell(KeyColumn, 4, "a");
    table.SetCell(SourceColumn, 4, "Open");
    table.SetCell(DestinationColumn, 4, "Offnen");
    EXPECT_EQ(stale.MarkedRows(table), Rows{4});
    // Row 0 and the row at RowCount() are no entries; asking about them is allowed and gives
    // false.
    EXPECT_FALSE(stale.IsMarked(table, 0));
    EXPECT_FALSE(stale.IsMarked(table, table.RowCount()));
}

}  // namespace
}  // namespace parlex
