/*
 * Pins down how TranslationTable stores, shows and searches its three columns of text. Row 0 is
 * the header, rows 1 to RowCount - 1 are the visible entries, and rows past that keep their cells
 * but are skipped by searches, counts, fills and clears. Cells are views into blocks of bytes the
 * table owns, so later tests compare MemoryFootprint before and after edits, fills and reloads to
 * show that blocks are shared and that unreferenced ones are given back.
 */
#include "translation_table.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "language_file.h"

namespace parlex {
namespace {

using Rows = std::vector<int>;

// A table with RowCount `rows` and the given keys in rows 1, 2, ...
TranslationTable WithKeys(int rows, std::initializer_list<std::string_view> keys) {
    TranslationTable table;
    table.SetRowCount(rows);
    int row = 1;
    // SetCell does not look at RowCount, so keys past row rows - 1 are stored as hidden rows; some
    // tests rely on that.
    for (std::string_view key : keys) table.SetCell(KeyColumn, row++, key);
    return table;
}

TEST(TranslationTable, InitialState) {
    TranslationTable table;
    EXPECT_EQ(table.RowCount(), 5);
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 3; ++column) EXPECT_TRUE(table.Cell(column, row).empty());
    EXPECT_EQ(table.CountFilledEntries(SourceColumn), 0);
    EXPECT_EQ(table.CountFilledEntries(DestinationColumn), 0);
    // The search starts below the row it is given, so 1 yields 2 even though row 1 is empty as
    // well.
    EXPECT_EQ(table.FindNextEmptyEntry(1), 2);
}

// The initial RowCount of 5 means a header and four entries, so the fill must stop before row 5
// and leave row 0 and the other columns alone.
TEST(TranslationTable, FillOnInitialTableWritesRowsOneToFour) {
    TranslationTable table;
    table.FillEmptyEntries("x");
    for (int row = 1; row <= 4; ++row) EXPECT_EQ(table.Cell(DestinationColumn, row), "x");
    EXPECT_EQ(table.Cell(DestinationColumn, 0), "");
    EXPECT_EQ(table.Cell(DestinationColumn, 5), "");
    EXPECT_EQ(table.Cell(SourceColumn, 1), "");
    EXPECT_EQ(table.Cell(KeyColumn, 1), "");
}

// Column and row are checked on both sides: a read outside gives the empty text, and a write to a
// bad column or a negative row is dropped. A row that is merely too high is different, since
// writing there stores a hidden cell.
TEST(TranslationTable, CellsOutsideTheStoreReadEmpty) {
    TranslationTable table;
    EXPECT_EQ(table.Cell(-1, 1), "");
    EXPECT_EQ(table.Cell(3, 1), "");
    EXPECT_EQ(table.Cell(1, -1), "");
    EXPECT_EQ(table.Cell(1, 1000000), "");
    table.SetCell(3, 1, "ignored");
    table.SetCell(1, -1, "ignored");
    EXPECT_EQ(table.Cell(3, 1), "");
}

TEST(TranslationTable, SetCellKeepsBytesAndDoesNotChangeRowCount) {
    TranslationTable table;
    // The explicit length is needed because the bytes contain a zero, at which a plain C string
    // would end after the first letter. The five bytes are a, zero, b, 0xff and a blank.
    const std::string bytes("a\0b\xff ", 5);
    table.SetCell(SourceColumn, 2, bytes);
    EXPECT_EQ(table.Cell(SourceColumn, 2), bytes);
    table.SetCell(DestinationColumn, 40, "hidden");
    EXPECT_EQ(table.RowCount(), 5);
    EXPECT_EQ(table.Cell(DestinationColumn, 40), "hidden");
    table.SetCell(SourceColumn, 2, "");
    EXPECT_EQ(table.Cell(SourceColumn, 2), "");
}

// Cell returns a view into the table's own memory, so here SetCell reads from storage it may be
// about to replace. The text must be taken over before the old block can go, also for a large text
// that shrinks from 100000 to 99999 bytes.
TEST(TranslationTable, SetCellFromItsOwnCells) {
    TranslationTable table;
    table.SetCell(SourceColumn, 1, "text one");
    table.SetCell(SourceColumn, 1, table.Cell(SourceColumn, 1));
    table.SetCell(DestinationColumn, 1, table.Cell(SourceColumn, 1));
    const std::string big(100000, 'b');
    table.SetCell(SourceColumn, 2, big);
    table.SetCell(SourceColumn, 2, table.Cell(SourceColumn, 2).substr(1));
    // Releasing afterwards shows that the cells refer to blocks that are still counted as in use.
    table.ReleaseUnusedBlocks();
    EXPECT_EQ(table.Cell(SourceColumn, 1), "text one");
    EXPECT_EQ(table.Cell(DestinationColumn, 1), "text one");
    EXPECT_EQ(table.Cell(SourceColumn, 2), big.substr(1));
}

// The header row cannot be removed, so 0 and -7 both become 1. No entry is left then, and the fill
// must not touch row 1, which is hidden.
TEST(TranslationTable, RowCountNeverBelowOne) {
    TranslationTable table;
    table.SetRowCount(0);
    EXPECT_EQ(table.RowCount(), 1);
    table.SetRowCount(-7);
    EXPECT_EQ(table.RowCount(), 1);
    EXPECT_EQ(table.FindNextEmptyEntry(0), std::nullopt);
    EXPECT_EQ(table.CountFilledEntries(DestinationColumn), 0);
    table.FillEmptyEntries("x");
    EXPECT_EQ(table.Cell(DestinationColumn, 1), "");
}

TEST(TranslationTable, HiddenRowsKeepTheirCells) {
    TranslationTable table;
    table.SetRowCount(10);
    for (int row = 1; row < 10; ++row)
        for (int column = 0; column < 3; ++column)
            table.SetCell(column, row, std::to_string(column) + ":" + std::to_string(row));
    // Rows 4 to 9 become hidden. The clear, fill and release that follow may change only rows 1 to
    // 3, and the release must treat hidden cells as references, or their text would be lost when
    // the rows return.
    table.SetRowCount(4);
    table.ClearColumn(DestinationColumn);
    table.FillEmptyEntries("fill");
    table.ReleaseUnusedBlocks();
    EXPECT_TRUE(table.FindRowsByKey("0:5").empty());
    table.SetRowCount(10);
    for (int row = 4; row < 10; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(table.Cell(column, row), std::to_string(column) + ":" + std::to_string(row));
    EXPECT_EQ(table.Cell(DestinationColumn, 3), "fill");
    EXPECT_EQ(table.FindRowsByKey("0:5"), Rows{5});
}

// The test is a case-sensitive match of the prefix INTL_ at the start of the key; the prefix alone
// is enough, but without its underscore it is not. The header row and rows past RowCount give
// false whatever they hold.
TEST(TranslationTable, IsIntlEntry) {
    TranslationTable table = WithKeys(8, {"INTL_FONT", "INTL_CHARSET", "INTL_", "INTL", "intl_font", "xINTL_", ""});
    EXPECT_TRUE(table.IsIntlEntry(1));
    EXPECT_TRUE(table.IsIntlEntry(2));
    EXPECT_TRUE(table.IsIntlEntry(3));
    EXPECT_FALSE(table.IsIntlEntry(4));
    EXPECT_FALSE(table.IsIntlEntry(5));
    EXPECT_FALSE(table.IsIntlEntry(6));
    EXPECT_FALSE(table.IsIntlEntry(7));
    table.SetCell(KeyColumn, 0, "INTL_FONT");
    EXPECT_FALSE(table.IsIntlEntry(0));
    EXPECT_FALSE(table.IsIntlEntry(99));
}

// Keys may repeat, so the result is a list of rows in ascending order. Case, a trailing blank and
// a missing last letter each prevent a match.
TEST(TranslationTable, FindRowsByKeyIsExactAndVisibleOnly) {
    TranslationTable table = WithKeys(4, {"Title", "title", "Title", "Title"});
    EXPECT_EQ(table.FindRowsByKey("Title"), (Rows{1, 3}));  // row 4 is hidden
    EXPECT_EQ(table.FindRowsByKey("title"), Rows{2});
    EXPECT_TRUE(table.FindRowsByKey("Title ").empty());
    EXPECT_TRUE(table.FindRowsByKey("Titl").empty());
}

TEST(TranslationTable, FindRowsByEmptyKeyIncludesNeverWrittenRows) {
    TranslationTable table = WithKeys(3, {"a"});
    table.SetRowCount(6);
    // Row 0 has an empty key too but is the header, so the list begins at row 2, the first entry
    // without a key.
    EXPECT_EQ(table.FindRowsByKey(""), (Rows{2, 3, 4, 5}));
}

TEST(TranslationTable, ClearColumnLeavesOtherColumnsAndHiddenRows) {
    TranslationTable table;
    table.SetRowCount(6);
    // Fills rows 1 to 7 while only 1 to 5 are visible, so that rows 6 and 7 show whether the clear
    // stops at RowCount.
    for (int row = 1; row < 8; ++row)
        for (int column = 0; column < 3; ++column) table.SetCell(column, row, "v");
    table.ClearColumn(SourceColumn);
    for (int row = 1; row < 6; ++row) {
        EXPECT_EQ(table.Cell(SourceColumn, row), "");
        EXPECT_EQ(table.Cell(KeyColumn, row), "v");
        EXPECT_EQ(table.Cell(DestinationColumn, row), "v");
    }
    EXPECT_EQ(table.Cell(SourceColumn, 6), "v");
    EXPECT_EQ(table.Cell(SourceColumn, 7), "v");
    table.ClearColumn(KeyColumn);  // not a text column: nothing happens
    EXPECT_EQ(table.Cell(KeyColumn, 1), "v");
}

TEST(TranslationTable, CountFilledEntriesStartsAtRowThree) {
    TranslationTable table;
    table.SetRowCount(10);
    table.SetCell(SourceColumn, 1, "a");
    table.SetCell(SourceColumn, 2, "b");
    EXPECT_EQ(table.CountFilledEntries(SourceColumn), 0);
    table.SetCell(SourceColumn, 3, " ");  // one blank is not empty
    table.SetCell(SourceColumn, 9, "z");
    table.SetCell(SourceColumn, 10, "hidden");
    // Rows 3 and 9 are counted; rows 1 and 2 come before the start and row 10 is hidden. With a
    // RowCount of 3 the last visible row is 2, so nothing is left to count.
    EXPECT_EQ(table.CountFilledEntries(SourceColumn), 2);
    EXPECT_EQ(table.CountFilledEntries(DestinationColumn), 0);
    table.SetRowCount(3);
    EXPECT_EQ(table.CountFilledEntries(SourceColumn), 0);
}

// The argument is the current row and the search runs from the next one to the last visible row.
// An argument outside 1 to RowCount - 1 starts at row 2 instead, which is why 10 and 1000 find row
// 6 while 9 finds nothing.
TEST(TranslationTable, FindNextEmptyEntry) {
    TranslationTable table;
    table.SetRowCount(10);
    for (int row = 1; row < 10; ++row) table.SetCell(DestinationColumn, row, "t");
    table.SetCell(DestinationColumn, 6, "");
    table.SetCell(DestinationColumn, 8, "");
    EXPECT_EQ(table.FindNextEmptyEntry(5), 6);
    EXPECT_EQ(table.FindNextEmptyEntry(6), 8);
    EXPECT_EQ(table.FindNextEmptyEntry(8), std::nullopt);
    EXPECT_EQ(table.FindNextEmptyEntry(9), std::nullopt);  // last row: nothing, no wrap
    EXPECT_EQ(table.FindNextEmptyEntry(0), 6);             // searches from row 2
    EXPECT_EQ(table.FindNextEmptyEntry(10), 6);
    EXPECT_EQ(table.FindNextEmptyEntry(1000), 6);
    table.SetCell(DestinationColumn, 1, "");
    EXPECT_EQ(table.FindNextEmptyEntry(1), 6);  // row 1 is never found
    table.SetCell(DestinationColumn, 6, " ");   // a blank is not empty
    EXPECT_EQ(table.FindNextEmptyEntry(5), 8);
}

// The only entry is row 1, and the search begins at row 2 at the earliest, so an empty table of
// this size still has no result.
TEST(TranslationTable, FindNextEmptyEntryWithOneEntryNeverFinds) {
    TranslationTable table;
    table.SetRowCount(2);
    EXPECT_EQ(table.FindNextEmptyEntry(0), std::nullopt);
    EXPECT_EQ(table.FindNextEmptyEntry(1), std::nullopt);
}

TEST(TranslationTable, FindNextEmptyEntryBeyondStoredRows) {
    TranslationTable table;
    for (int row = 1; row < 5; ++row) table.SetCell(DestinationColumn, row, "t");
    table.SetRowCount(1000);  // rows 5.. were never written
    // The search has to go by RowCount and not by the rows in storage: row 5 has no stored text
    // yet is an empty entry.
    EXPECT_EQ(table.FindNextEmptyEntry(1), 5);
}

TEST(TranslationTable, FillEmptyEntries) {
    // Rows 1 to 5 are visible. Row 5 gets no key and no text, so it also checks that the fill
    // creates cells where none were written.
    TranslationTable table = WithKeys(6, {"a", "", "INTL_FONT", "b"});
    table.SetCell(DestinationColumn, 1, "kept");
    table.SetCell(DestinationColumn, 4, " ");
    table.SetCell(DestinationColumn, 6, "");  // hidden
    table.FillEmptyEntries("");               // the empty text changes nothing
    EXPECT_EQ(table.Cell(DestinationColumn, 2), "");
    table.FillEmptyEntries("new");
    EXPECT_EQ(table.Cell(DestinationColumn, 1), "kept");
    EXPECT_EQ(table.Cell(DestinationColumn, 2), "new");  // empty key is filled too
    EXPECT_EQ(table.Cell(DestinationColumn, 3), "new");  // IntlEntry too
    EXPECT_EQ(table.Cell(DestinationColumn, 4), " ");
    EXPECT_EQ(table.Cell(DestinationColumn, 5), "new");
    EXPECT_EQ(table.Cell(DestinationColumn, 6), "");
    EXPECT_EQ(table.Cell(SourceColumn, 2), "");
}

TEST(TranslationTable, FillStoresItsTextOnce) {
    TranslationTable table;
    table.SetRowCount(200001);
    // Reserving first keeps the memory for the rows themselves out of the difference measured
    // below.
    table.ReserveRows(200001);
    const std::size_t before = table.MemoryFootprint();
    table.FillEmptyEntries(std::string(1000, 'f'));
    EXPECT_EQ(table.Cell(DestinationColumn, 200000), std::string(1000, 'f'));
    // One copy per row would need 200000 times 1000 bytes, about 200 MB; the limit of 100000 bytes
    // holds only if all rows share one text.
    EXPECT_LT(table.MemoryFootprint() - before, 100000u);
}

TEST(TranslationTable, AdoptedBufferIsSharedNotCopied) {
    TranslationTable table;
    std::string bytes = "key=text";
    // The cells must be cut from the returned view, because the local string has been moved from
    // and no longer holds the bytes.
    const std::string_view view = table.AdoptBuffer(std::move(bytes));
    table.SetCellView(KeyColumn, 1, view.substr(0, 3));
    table.SetCellView(SourceColumn, 1, view.substr(4));
    // Equal addresses, not just equal text, prove that the cell points into the adopted buffer.
    EXPECT_EQ(table.Cell(KeyColumn, 1).data(), view.data());
    EXPECT_EQ(table.Cell(SourceColumn, 1), "text");
}

TEST(TranslationTable, ReleaseUnusedBlocksFreesOnlyUnreferenced) {
    TranslationTable table;
    const std::string_view a = table.AdoptBuffer(std::string(1 << 20, 'a'));
    const std::string_view b = table.AdoptBuffer(std::string(1 << 20, 'b'));
    table.SetCellView(SourceColumn, 1, a.substr(10, 5));
    table.SetCellView(SourceColumn, 40, b.substr(100, 5));  // a stored hidden row counts
    const std::size_t both = table.MemoryFootprint();
    table.ReleaseUnusedBlocks();
    EXPECT_EQ(table.MemoryFootprint(), both);
    table.SetCell(SourceColumn, 1, "edit");
    table.ReleaseUnusedBlocks();
    // The edit removed the last reference to the first block, so its 1 MiB must go. The extra 128
    // KiB leaves room for what storing the new text needs.
    EXPECT_LT(table.MemoryFootprint(), both - (1 << 20) + (1 << 17));
    EXPECT_EQ(table.Cell(SourceColumn, 40), "bbbbb");
    EXPECT_EQ(table.Cell(SourceColumn, 1), "edit");
}

// The release may stop reading rows once every block is marked; many cells of one block must
// not count as many blocks, and a block referenced only far down must still be found.
TEST(TranslationTable, ReleaseStopsEarlyOnlyWhenEveryBlockIsReferenced) {
    TranslationTable table;
    const std::string_view a = table.AdoptBuffer(std::string(1 << 20, 'a'));
    // No cell ever refers to this block, so it is the one that must be freed.
    table.AdoptBuffer(std::string(1 << 20, 'b'));
    const std::string_view c = table.AdoptBuffer(std::string(1 << 20, 'c'));
    // With three blocks, counting cells instead of distinct blocks would reach three at row 3 and
    // stop, before the reference to c in row 5000 is seen.
    for (int row = 1; row <= 100; ++row) table.SetCellView(KeyColumn, row, a.substr(static_cast<std::size_t>(row), 3));
    table.SetCellView(DestinationColumn, 5000, c.substr(7, 3));
    const std::size_t all = table.MemoryFootprint();
    table.ReleaseUnusedBlocks();
    EXPECT_LT(table.MemoryFootprint(), all - (1 << 20) + (1 << 17));  // b went
    EXPECT_EQ(table.Cell(DestinationColumn, 5000), "ccc");
    EXPECT_EQ(table.Cell(KeyColumn, 100), "aaa");
    const std::size_t kept = table.MemoryFootprint();
    table.ReleaseUnusedBlocks();  // both referenced: stops early, frees nothing
    EXPECT_EQ(table.MemoryFootprint(), kept);
}

TEST(TranslationTable, RepeatedReloadsDoNotAccumulate) {
    std::string file;
    for (int i = 0; i < 20000; ++i) file += "key" + std::to_string(i) + "=some text of the entry\r\n";
    TranslationTable table;
    ReadSourceEntriesFrom(table, file);
    MergeDestinationEntriesFrom(table, file);
    const std::size_t first = table.MemoryFootprint();
    // Each round drops the texts of both columns and loads them again. Nothing here calls
    // ReleaseUnusedBlocks, so the old buffers must be freed along the way; ten rounds may add no
    // more than a tenth to the footprint.
    for (int i = 0; i < 10; ++i) {
        table.ClearColumn(SourceColumn);
        ReadSourceEntriesFrom(table, file);
        table.ClearColumn(DestinationColumn);
        MergeDestinationEntriesFrom(table, file);
    }
    EXPECT_LE(table.MemoryFootprint(), first + first / 10);
    // The keys count from 0 and the entries from row 1, so the last key, 19999, is in row 20000.
    EXPECT_EQ(table.Cell(DestinationColumn, 20000), "some text of the entry");
}

TEST(TranslationTable, RepeatedBigEditsDoNotPileUp) {
    TranslationTable table;
    const std::string big(4 << 20, 'x');
    for (int i = 0; i < 100; ++i) table.SetCell(SourceColumn, 1, big);  // 400 MB written in all
    // Only the last 4 MiB text is still in use. Some replaced texts may wait for release, but
    // SetCell has to free them itself before they reach half of what was written.
    EXPECT_LT(table.MemoryFootprint(), 200u << 20);
    EXPECT_EQ(table.Cell(SourceColumn, 1), big);
}

// Covers move construction and move assignment. RowCount travels with the cells, and the source
// must accept new text afterwards without disturbing the table that took over its blocks.
TEST(TranslationTable, MoveKeepsCellsAndLeavesUsableTable) {
    TranslationTable table;
    table.SetCell(SourceColumn, 1, "moved");
    table.SetRowCount(3);
    TranslationTable other(std::move(table));
    EXPECT_EQ(other.Cell(SourceColumn, 1), "moved");
    EXPECT_EQ(other.RowCount(), 3);
    table.SetCell(SourceColumn, 1, "again");  // NOLINT(bugprone-use-after-move): must stay usable
    EXPECT_EQ(table.Cell(SourceColumn, 1), "again");
    TranslationTable third;
    third = std::move(other);
    EXPECT_EQ(third.Cell(SourceColumn, 1), "moved");
}

}  // namespace
}  // namespace parlex
