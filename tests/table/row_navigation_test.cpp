#include "row_navigation.h"

#include <gtest/gtest.h>

#include "table_builder.h"

namespace parlex {
namespace {

// The same table as TranslationTable's FindNextEmptyEntry test: rows 1..9, rows 6 and 8 empty.
TEST(FindPreviousEmptyEntry, MirrorsFindNextEmptyEntry) {
    TranslationTable table;
    table.SetRowCount(10);
    for (int row = 1; row < 10; ++row) table.SetCell(DestinationColumn, row, "t");
    table.SetCell(DestinationColumn, 6, "");
    table.SetCell(DestinationColumn, 8, "");
    const struct {
        int current;
        std::optional<int> found;
    } cases[] = {
        {9, 8}, {8, 6}, {7, 6}, {6, std::nullopt},  // no wrap-around
        {0, 8}, {1, 8}, {10, 8}, {1000, 8},          // from the last row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        EXPECT_EQ(FindPreviousEmptyEntry(table, c.current), c.found);
    }
    table.SetCell(DestinationColumn, 1, "");
    EXPECT_EQ(FindPreviousEmptyEntry(table, 6), std::nullopt);  // row 1 is never found
    table.SetCell(DestinationColumn, 8, " ");                    // a blank is not empty
    EXPECT_EQ(FindPreviousEmptyEntry(table, 0), 6);
    table.SetRowCount(20);  // rows never written are empty
    EXPECT_EQ(FindPreviousEmptyEntry(table, 0), 19);
}

TEST(StartRow, FirstEntryWithoutATranslationElseTheFirst) {
    TranslationTable table;
    table.SetRowCount(5);
    for (int row = 1; row < 5; ++row) table.SetCell(DestinationColumn, row, "t");
    EXPECT_EQ(StartRow(table), 1);
    table.SetCell(DestinationColumn, 3, "");
    table.SetCell(DestinationColumn, 4, "");
    EXPECT_EQ(StartRow(table), 3);
    table.SetCell(DestinationColumn, 1, "");
    EXPECT_EQ(StartRow(table), 1);  // unlike F11, row 1 counts
    table.SetRowCount(1);
    EXPECT_EQ(StartRow(table), 1);
}

}  // namespace
}  // namespace parlex
