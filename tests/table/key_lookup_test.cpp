/*
 * Pins down how FindKeys searches the keys of a table's visible rows for a typed UTF-8 text. The
 * matching rows come back in one list made of groups: keys equal byte for byte, then keys
 * beginning with the text in whatever case, then keys holding it further in. `exact` and
 * `prefixes` give the sizes of the first two groups, so what remains of `rows` is the third. The
 * limit cuts that list short, and `more` tells that matches were left out.
 */
#include "key_lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table_builder.h"

namespace parlex {
namespace {

TEST(FindKeys, TheKeyItselfThenKeysBeginningWithItThenKeysHoldingIt) {
    TranslationTable table = Table({{"Menu.File.Open", ""},
                                    {"File", ""},
                                    {"MENU.FILE", ""},
                                    {"Menu.File", ""},
                                    {"Caf\xE9", ""},
                                    {"Menu.File", ""},
                                    {"Hidden.File", ""}});
    // The count includes row 0, so 7 leaves rows 1 to 6 to be searched.
    table.SetRowCount(7);  // row 7 is not shown
    const auto latin = MakeCodePage(0);
    const struct {
        const char* typed;
        std::size_t limit;
        std::vector<int> rows;
        std::size_t exact, prefixes;
        bool more;
    } cases[] = {
        {"Menu.File", 50, {4, 6, 1, 3}, 2, 2, false},  // the key's rows, then the other cases
        {"  Menu.File\t", 50, {4, 6, 1, 3}, 2, 2, false},
        {"menu.file", 50, {1, 3, 4, 6}, 0, 4, false},  // no key is it byte for byte
        {"file", 50, {2, 1, 3, 4, 6}, 0, 1, false},
        {"file", 2, {2, 1}, 0, 1, true},
        {"Menu.File", 1, {4}, 1, 0, true},
        {"Café", 50, {5}, 1, 0, false},
        {"café", 50, {5}, 0, 1, false},
        {"Hidden", 50, {}, 0, 0, false},
        {"Ключ", 50, {}, 0, 0, false},  // Windows-1252 cannot hold it
        {" ", 50, {}, 0, 0, false},
        {"", 50, {}, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " at most " + std::to_string(c.limit));
        const KeyMatches found = FindKeys(table, *latin, c.typed, c.limit);
        // For "file", row 2 differs in case alone and counts as a prefix match, so it comes before
        // rows 1, 3, 4 and 6, which hold the text further in.
        EXPECT_EQ(found.rows, c.rows);
        EXPECT_EQ(found.exact, c.exact);
        EXPECT_EQ(found.prefixes, c.prefixes);
        EXPECT_EQ(found.more, c.more);
    }
}

// Enough keys to be read in shares on several threads: the groups still come in row order
// across the shares, and a share's surplus shows as `more`.
TEST(FindKeys, ManyKeysKeepTheirOrderAcrossShares) {
    TranslationTable table;
    constexpr int kRows = 600000;
    table.SetRowCount(kRows + 1);
    for (int row = 1; row <= kRows; ++row) table.SetCell(KeyColumn, row, "Key." + std::to_string(row));
    for (const int row : {599999, 7, 300001}) table.SetCell(KeyColumn, row, "Needle");
    for (const int row : {450000, 3}) table.SetCell(KeyColumn, row, "Needle.More");
    table.SetCell(KeyColumn, 200000, "A.Needle");
    const auto latin = MakeCodePage(0);
    const KeyMatches found = FindKeys(table, *latin, "needle", 50);
    EXPECT_EQ(found.rows, (std::vector<int>{3, 7, 300001, 450000, 599999, 200000}));
    EXPECT_EQ(found.exact, 0u);
    EXPECT_EQ(found.prefixes, 5u);
    EXPECT_FALSE(found.more);

    const KeyMatches some = FindKeys(table, *latin, "Key.1", 40);
    EXPECT_EQ(some.rows.size(), 40u);
    EXPECT_EQ(some.rows.front(), 1);
    EXPECT_EQ(some.exact, 1u);  // "Key.1" itself, then "Key.10", "Key.11", ...
    EXPECT_EQ(some.prefixes, 39u);
    EXPECT_TRUE(some.more);
    // Row 599999 has lost its numbered key and no key has seven digits, so nothing but row 599998
    // can match.
    const KeyMatches one = FindKeys(table, *latin, "Key.599998", 40);
    EXPECT_EQ(one.rows, std::vector<int>{599998});
    EXPECT_EQ(one.exact, 1u);
}

}  // namespace
}  // namespace parlex
