// Imports whose keys repeat on many rows and in many units: each row and each unit is visited
// a bounded number of times, so the work shows in the size of the change, and the time of a
// case that went N x M before stays far under a second.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "import_translations.h"
#include "translation_units.h"

namespace parlex::exchange::test {
namespace {

constexpr int kRussian = 204;

struct RepeatCase {
    const char* name;
    int rowsOfKey;    // rows of the table with the key "K"
    int unitsOfKey;   // units naming "K", each with its own text
    int otherKeys;    // distinct keys around them, each on one row and in one unit
};

class ImportRepeats : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(ImportRepeats, TheLastUnitOfAKeyGoesOnceToEachOfItsRows) {
    const RepeatCase& c = GetParam();
    TranslationTable table;
    int row = 0;
    for (int i = 0; i < c.otherKeys; ++i) table.SetCell(KeyColumn, ++row, "O" + std::to_string(i));
    for (int i = 0; i < c.rowsOfKey; ++i) table.SetCell(KeyColumn, ++row, "K");
    table.SetRowCount(row + 1);

    std::vector<std::string> texts;  // the units' views point into it: filled first
    for (int i = 0; i < c.unitsOfKey; ++i) texts.push_back("k" + std::to_string(i));
    for (int i = 0; i < c.otherKeys; ++i) texts.push_back("O" + std::to_string(i));
    TranslationUnits units;
    for (int i = 0; i < c.unitsOfKey; ++i) units.Add({"K", texts[static_cast<std::size_t>(i)], false});
    for (int i = 0; i < c.otherKeys; ++i) {
        const std::string& key = texts[static_cast<std::size_t>(c.unitsOfKey + i)];
        units.Add({key, key, false});
    }

    const auto start = std::chrono::steady_clock::now();
    ImportResult result = ImportTranslations(table, kRussian, units, {});
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;

    EXPECT_FALSE(result.refused());
    EXPECT_EQ(result.change.CellCount(), static_cast<std::size_t>(c.rowsOfKey + c.otherKeys));
    EXPECT_EQ(result.changedKeys, static_cast<std::size_t>(c.otherKeys + (c.rowsOfKey > 0 ? 1 : 0)));
    EXPECT_LT(took.count(), 2.0);
    result.change.Apply(table);
    const std::string last = c.unitsOfKey > 0 ? "k" + std::to_string(c.unitsOfKey - 1) : "";
    for (int r = c.otherKeys + 1; r <= c.otherKeys + c.rowsOfKey; ++r)
        ASSERT_EQ(table.Cell(DestinationColumn, r), last) << "row " << r;
    for (int r = 1; r <= c.otherKeys; ++r)
        ASSERT_EQ(table.Cell(DestinationColumn, r), "O" + std::to_string(r - 1)) << "row " << r;
}

INSTANTIATE_TEST_SUITE_P(Shapes, ImportRepeats,
                         ::testing::Values(RepeatCase{"ManyRowsManyUnits", 50000, 50000, 0},
                                           RepeatCase{"ManyRowsOneUnit", 100000, 1, 10},
                                           RepeatCase{"OneRowManyUnits", 1, 100000, 10},
                                           RepeatCase{"AmongDistinctKeys", 20000, 20000, 100000}),
                         [](const auto& shape) { return std::string(shape.param.name); });

// Unknown keys are reported once each, however often units repeat them.
TEST(ImportRepeatsUnknown, AnUnknownKeyRepeatedIsReportedOnce) {
    TranslationTable table;
    table.SetCell(KeyColumn, 1, "A");
    table.SetRowCount(2);
    TranslationUnits units;
    for (int i = 0; i < 100000; ++i) units.Add({i % 2 ? "GONE" : "LOST", "x", false});
    const ImportResult result = ImportTranslations(table, kRussian, units, {});
    EXPECT_EQ(result.unknownKeys, (std::vector<std::string>{"LOST", "GONE"}));
    EXPECT_TRUE(result.change.empty());
}

// A refused text names each character it cannot store once, in order, however long it is.
TEST(ImportRepeatsUnknown, ALongTextOfDistinctUnencodableCharactersIsListedOnceEach) {
    TranslationTable table;
    table.SetCell(KeyColumn, 1, "A");
    table.SetRowCount(2);
    std::string text;
    std::vector<char32_t> expected;
    for (char32_t c = 0x4E00; c < 0x4E00 + 20000; ++c) {  // CJK ideographs: none in CP1251
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
        expected.push_back(c);
    }
    text += text;  // each one twice
    TranslationUnits units;
    units.Add({"A", text, false});
    const auto start = std::chrono::steady_clock::now();
    const ImportResult result = ImportTranslations(table, kRussian, units, {});
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(result.refusals.size(), 1u);
    EXPECT_EQ(result.refusals[0].unencodable, expected);
    EXPECT_LT(took.count(), 2.0);
}

// A table large enough for the keys to be shared out among threads gives what one pass would:
// the cells in the order of the keys' first rows (then each key's later rows), the refusals
// in that order too, and no change at all once anything is refused.
TEST(ImportLargeTable, CellsAndRefusalsComeInKeyOrderWhateverTheShares) {
    constexpr int kKeys = 200000;
    TranslationTable table;
    for (int i = 0; i < kKeys; ++i) table.SetCell(KeyColumn, i + 1, "K" + std::to_string(i));
    for (int i = 0; i < kKeys; i += 1000) table.SetCell(KeyColumn, kKeys + 1 + i / 1000, "K" + std::to_string(i));
    table.SetRowCount(kKeys + 1 + kKeys / 1000);
    ASSERT_GT(table.MemoryFootprint(), std::size_t{8} << 20);  // its keys are sorted in ranges at once
    std::vector<std::string> keys, texts;
    for (int i = 0; i < kKeys; ++i) {
        keys.push_back("K" + std::to_string(i));
        texts.push_back("t" + std::to_string(i));
    }
    TranslationUnits units;
    for (int i = kKeys; i-- > 0;) units.Add({keys[static_cast<std::size_t>(i)], texts[static_cast<std::size_t>(i)], false});

    const ImportResult taken = ImportTranslations(table, kRussian, units, {});
    ASSERT_FALSE(taken.refused());
    EXPECT_EQ(taken.changedKeys, static_cast<std::size_t>(kKeys));
    std::vector<int> order;
    taken.change.ForEachCell([&](int, int row) { order.push_back(row); });
    std::vector<int> expected;
    for (int i = 0; i < kKeys; ++i) {
        expected.push_back(i + 1);
        if (i % 1000 == 0) expected.push_back(kKeys + 1 + i / 1000);
    }
    EXPECT_EQ(order, expected);

    // Every 50 000th key's text turns Chinese, which CP1251 cannot hold.
    std::vector<std::string> refusedKeys;
    for (int i = 0; i < kKeys; i += 50000) {
        texts[static_cast<std::size_t>(i)] = "\xE4\xB8\xAD";
        refusedKeys.push_back(keys[static_cast<std::size_t>(i)]);
    }
    TranslationUnits changedUnits;  // views of the texts as they are now
    for (int i = kKeys; i-- > 0;)
        changedUnits.Add({keys[static_cast<std::size_t>(i)], texts[static_cast<std::size_t>(i)], false});
    const ImportResult refused = ImportTranslations(table, kRussian, changedUnits, {});
    ASSERT_EQ(refused.refusals.size(), refusedKeys.size());
    for (std::size_t i = 0; i < refusedKeys.size(); ++i) {
        EXPECT_EQ(refused.refusals[i].key, refusedKeys[i]);
        EXPECT_EQ(refused.refusals[i].unencodable, std::vector<char32_t>{U'\u4E2D'});
    }
    EXPECT_TRUE(refused.change.empty());
}

}  // namespace
}  // namespace parlex::exchange::test
