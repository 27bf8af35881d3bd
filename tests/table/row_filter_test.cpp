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
    marks.Count(DestinationColumn, 2, +1);
    marks.Count(SourceColumn, 5, +1);
    marks.Count(DestinationColumn, 7, +1);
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
    table.SetRowCount(1);
    EXPECT_EQ(FilterRows(table, marks, RowFilter::AllEntries), Rows{});
}

}  // namespace
}  // namespace parlex
