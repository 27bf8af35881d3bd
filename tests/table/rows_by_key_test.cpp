// The rows of a table by key, as the merge, the writer, the export and the import find them.
#include "rows_by_key.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "key_index.h"
#include "language_file.h"
#include "table_builder.h"

namespace parlex {
namespace {

// For each row, its key's rows in order as First and Next give them, from a fresh cursor.
std::vector<std::vector<int>> RowsOfEachKey(const TranslationTable& table, const detail::RowsByKey& rows) {
    std::vector<std::vector<int>> each;
    for (int row = 1; row < table.RowCount(); ++row) {
        const std::string_view key = table.Cell(KeyColumn, row);
        std::vector<int> found;
        int expected = 1;
        for (int at = key.empty() ? 0 : rows.FirstNear(key, expected); at != 0; at = rows.Next(at)) found.push_back(at);
        each.push_back(found);
    }
    return each;
}

TEST(RowsByKey, FirstRowsAndTheirChains) {
    struct Case {
        TranslationTable table;
        std::vector<std::vector<int>> rowsOfEachKey;
        std::vector<bool> first;  // IsFirst of rows 1..
        bool distinct;
    };
    Case cases[] = {
        {Table({{"a", ""}, {"b", ""}, {"c", ""}}), {{1}, {2}, {3}}, {true, true, true}, true},
        {Table({{"a", ""}, {"b", ""}, {"a", ""}, {"a", ""}}), {{1, 3, 4}, {2}, {1, 3, 4}, {1, 3, 4}},
         {true, true, false, false}, false},
        {Table({{"a", ""}, {"", ""}, {"A", ""}}), {{1}, {}, {3}}, {true, false, true}, false},
        {Table({{"k\xA0", ""}, {"k", ""}}), {{1}, {2}}, {true, true}, true},
        {Table({}), {}, {}, true},
    };
    // Rows beyond the stored ones are visible but hold no key.
    cases[4].table.SetRowCount(3);
    cases[4].rowsOfEachKey = {{}, {}};
    cases[4].first = {false, false};
    cases[4].distinct = false;
    for (Case& c : cases) {
        const detail::RowsByKey rows(c.table);
        EXPECT_EQ(RowsOfEachKey(c.table, rows), c.rowsOfEachKey);
        for (int row = 1; row < rows.last(); ++row) EXPECT_EQ(rows.IsFirst(row), c.first[static_cast<std::size_t>(row - 1)]) << row;
        EXPECT_EQ(rows.Distinct(), c.distinct);
        int expected = 1;
        EXPECT_EQ(rows.FirstNear("absent", expected), 0);
        EXPECT_EQ(expected, 1);
    }
}

// A table a merge left with the index of its distinct keys is asked through that index, far
// from the look-ahead's reach too.
TEST(RowsByKey, KeptIndexOfDistinctKeys) {
    std::string file;
    for (int i = 0; i < 1000; ++i) file += "K" + std::to_string(i) + "=x\n";
    TranslationTable table;
    ReadSourceEntriesFrom(table, file);
    MergeDestinationEntriesFrom(table, "K5=y\n");
    ASSERT_TRUE(table.KeptKeysDistinct());
    const detail::RowsByKey rows = detail::RowsByKey::Kept(table);
    EXPECT_TRUE(rows.Distinct());
    EXPECT_EQ(rows.last(), 1001);
    int expected = 1;
    for (const int row : {1, 2, 900, 3, 1000, 901}) {
        EXPECT_EQ(rows.FirstNear("K" + std::to_string(row - 1), expected), row);
        EXPECT_TRUE(rows.IsFirst(row));
        EXPECT_EQ(rows.Next(row), 0);
    }
}

TEST(PrefetchWindow, TakesEveryItemOnceInOrder) {
    constexpr std::size_t kAhead = detail::kPrefetchAhead;
    for (const detail::PrefetchTakes takes : {detail::PrefetchTakes::Sliding, detail::PrefetchTakes::WholeWindow}) {
        for (const std::size_t count : {std::size_t{0}, std::size_t{1}, kAhead, kAhead + 1, std::size_t{100}}) {
            std::vector<std::size_t> taken;
            auto window = detail::MakePrefetchWindow<std::size_t>(takes, [&](std::size_t item) { taken.push_back(item); });
            for (std::size_t i = 0; i < count; ++i) {
                window.Push(i);
                // Nothing is taken before the window is full; then one item a push, or the
                // whole window when the next push finds it full.
                const std::size_t pushed = i + 1;
                EXPECT_EQ(taken.size(), takes == detail::PrefetchTakes::Sliding ? (pushed > kAhead ? pushed - kAhead : 0)
                                                                                 : (pushed - 1) / kAhead * kAhead);
            }
            window.Flush();
            std::vector<std::size_t> expected(count);
            for (std::size_t i = 0; i < count; ++i) expected[i] = i;
            EXPECT_EQ(taken, expected) << count;
        }
    }
}

}  // namespace
}  // namespace parlex
