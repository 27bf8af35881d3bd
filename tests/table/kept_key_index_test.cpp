// The key index the merge leaves in the table for the writer: whatever happens to the keys or
// to RowCount() afterwards, the writer must write and count exactly what it would for a table
// that never had one.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "language_file.h"
#include "language_writer.h"
#include "translation_table.h"

namespace parlex {
namespace {

// Rows a, b, c visible with distinct keys; row 4 (hidden) repeats a.
constexpr std::string_view kSource = "a=A\nb=B\nc=C\na=A again\n";
constexpr std::string_view kExisting = "[Quillon]\r\na=old a\r\nb=old b\r\nstale=gone\r\nc=\r\n[Other]\r\nx=1\r\n";

TranslationTable MergedTable() {
    TranslationTable table;
    ReadSourceEntriesFrom(table, std::string(kSource));
    table.SetRowCount(4);
    MergeDestinationEntriesFrom(table, "a=alpha\nb=beta\nc=gamma\nstale=s\n");
    return table;
}

// The same cells, written one by one: a table without a kept index.
TranslationTable CellByCellCopy(const TranslationTable& table) {
    TranslationTable copy;
    for (int row = 0; row < table.StoredRowCount(); ++row)
        for (int column = 0; column < TranslationTable::kColumnCount; ++column)
            copy.SetCell(column, row, table.Cell(column, row));
    copy.SetRowCount(table.RowCount());
    return copy;
}

TEST(KeptKeyIndex, TheWriterSeesEveryLaterChangeOfKeysAndRows) {
    const std::vector<std::uint32_t> rowsOneAndThree{1, 3};
    const struct {
        const char* name;
        std::function<void(TranslationTable&)> change;
    } cases[] = {
        {"nothing", [](TranslationTable&) {}},
        {"a key made a duplicate", [](TranslationTable& t) { t.SetCell(KeyColumn, 2, "a"); }},
        {"a key viewed from another row", [](TranslationTable& t) { t.SetCellView(KeyColumn, 3, t.Cell(KeyColumn, 1)); }},
        {"a key emptied", [](TranslationTable& t) { t.SetCell(KeyColumn, 2, ""); }},
        {"a key renamed", [](TranslationTable& t) { t.SetCell(KeyColumn, 2, "stale"); }},
        {"two keys set at once", [&](TranslationTable& t) { t.SetCells(KeyColumn, rowsOneAndThree, "same"); }},
        {"a row hidden", [](TranslationTable& t) { t.SetRowCount(3); }},
        {"the hidden duplicate shown", [](TranslationTable& t) { t.SetRowCount(5); }},
        {"rows without keys shown", [](TranslationTable& t) {
             t.ReserveRows(8);
             t.SetRowCount(8);
         }},
        {"a source without entries read", [](TranslationTable& t) { ReadSourceEntriesFrom(t, "; nothing\n"); }},
        {"a new source read", [](TranslationTable& t) { ReadSourceEntriesFrom(t, "c=1\nc=2\nb=3\n"); }},
        {"the table moved", [](TranslationTable& t) {
             TranslationTable moved(std::move(t));
             t = std::move(moved);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TranslationTable table = MergedTable();
        ASSERT_TRUE(table.KeptKeysDistinct());
        c.change(table);
        const TranslationTable plain = CellByCellCopy(table);
        ASSERT_EQ(plain.KeptKeyIndex(), nullptr);
        EXPECT_EQ(RenderLanguageFile(kExisting, table, DestinationColumn),
                  RenderLanguageFile(kExisting, plain, DestinationColumn));
        EXPECT_EQ(CountDroppedTranslations(kExisting, table), CountDroppedTranslations(kExisting, plain));
        EXPECT_EQ(FindUnwritableRow(table, DestinationColumn), FindUnwritableRow(plain, DestinationColumn));
    }
}

TEST(KeptKeyIndex, OnlyAMergeOfDistinctNonEmptyVisibleKeysKeepsThemDistinct) {
    const struct {
        std::string_view source;
        int rowCount;  // 0: as read
        bool distinct;
    } cases[] = {
        {"a=1\nb=2\n", 0, true},
        {"a=1\nb=2\na=3\n", 0, false},  // a key on two rows
        {"a=1\nb=2\na=3\n", 3, true},   // ... the second hidden
        {"a=1\nb=2\n", 6, false},       // rows never stored read as empty keys
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        TranslationTable table;
        ReadSourceEntriesFrom(table, std::string(c.source));
        if (c.rowCount != 0) table.SetRowCount(c.rowCount);
        MergeDestinationEntriesFrom(table, "a=x\n");
        EXPECT_NE(table.KeptKeyIndex(), nullptr);
        EXPECT_EQ(table.KeptKeysDistinct(), c.distinct);
        table.SetCell(DestinationColumn, 1, "edited");  // texts leave it be
        EXPECT_EQ(table.KeptKeysDistinct(), c.distinct);
    }
}

}  // namespace
}  // namespace parlex
