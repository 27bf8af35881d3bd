#include "cell_block.h"

#include <gtest/gtest.h>

namespace parlex {
namespace {

TEST(CellBlock, SplitsLinesAndTabsAsSpreadsheetsWriteThem) {
    const struct {
        const char* text;
        std::size_t columns;
        CellBlock rows;
    } cases[] = {
        {"", 2, {{""}}},
        {"one", 2, {{"one"}}},
        {"a\tb", 2, {{"a", "b"}}},
        {"a\tb\tc", 2, {{"a", "b\tc"}}},  // the last column takes the rest
        {"a\tb", 1, {{"a\tb"}}},
        {"a\nb\n", 1, {{"a"}, {"b"}}},    // one line break at the end ends the last row
        {"a\r\nb\rc", 1, {{"a"}, {"b"}, {"c"}}},
        {"a\n\n", 1, {{"a"}, {""}}},      // a last row that is empty
        {"\n", 1, {{""}}},
        {"a\t\n\tb\n", 2, {{"a", ""}, {"", "b"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SplitCellBlock(c.text, c.columns), c.rows);
    }
}

TEST(CellBlock, AJoinedBlockSplitsBackIntoItself) {
    const CellBlock blocks[] = {
        {{"Hello", "Привет"}, {"", ""}},
        {{"a"}, {""}, {"b"}},
        {{"", "x"}},
    };
    for (const CellBlock& block : blocks) {
        const std::string text = JoinCellBlock(block);
        EXPECT_EQ(text.back(), '\n');
        EXPECT_EQ(SplitCellBlock(text, block.front().size()), block) << text;
    }
    EXPECT_EQ(JoinCellBlock({{"a", "b"}, {"c", ""}}), "a\tb\nc\t\n");
}

}  // namespace
}  // namespace parlex
