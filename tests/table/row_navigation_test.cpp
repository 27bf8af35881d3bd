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

// Rows 1..9: 3 and 7 empty, 5 with a problem.
TEST(FindWorkRow, NearestEmptyOrProblemEntryEitherWay) {
    TranslationTable table;
    table.SetRowCount(10);
    for (int row = 1; row < 10; ++row) table.SetCell(DestinationColumn, row, "t");
    table.SetCell(DestinationColumn, 3, "");
    table.SetCell(DestinationColumn, 7, "");
    const auto problem = [](int row) { return row == 5; };
    const struct {
        int current;
        bool forward;
        std::optional<int> found;
    } cases[] = {
        {1, true, 3},  {3, true, 5},  {5, true, 7},  {7, true, std::nullopt},  // no wrap-around
        {9, false, 7}, {7, false, 5}, {5, false, 3}, {3, false, std::nullopt},
        {0, true, 3},  {10, false, 7}, {500, false, 7},  // from the first or the last entry
        {0, false, 7}, {-1, true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << (c.forward ? " down" : " up"));
        EXPECT_EQ(FindWorkRow(table, c.current, c.forward, problem), c.found);
    }
    table.SetCell(DestinationColumn, 1, "");
    EXPECT_EQ(FindWorkRow(table, 0, true, problem), 1);  // the first entry counts, unlike F11's
    EXPECT_EQ(FindWorkRow(table, 2, false, problem), 1);
    table.SetCell(DestinationColumn, 3, " ");  // a blank is a translation
    EXPECT_EQ(FindWorkRow(table, 1, true, problem), 5);
    EXPECT_EQ(FindWorkRow(table, 1, true, [](int) { return false; }), 7);
    table.SetRowCount(1);
    EXPECT_EQ(FindWorkRow(table, 0, true, problem), std::nullopt);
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
