/*
 * Checks how destination texts and their marks move when a new source file replaces the rows of a
 * table. ReadSourceCarryingTranslations takes the visible texts by key, reads the source, puts
 * each text on the rows that now have its key, and moves the rest to an aside list from which
 * later reads can restore them. Marks live in a separate vector indexed by row number, so table,
 * marks and aside must be passed on together from one read to the next. The helpers turn all three
 * into plain rows, so that a case can state its before and after as literals.
 */
#include "key_carry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "language_file.h"

namespace parlex {
namespace {

// Serves for table rows and aside entries alike. The defaulted comparison includes the mark, so a
// text that arrives with another row's mark fails the test.
struct Row {
    std::string key;
    std::string text;
    std::int32_t mark = 0;
    bool operator==(const Row&) const = default;
};
using Rows = std::vector<Row>;
using Aside = std::vector<KeptAsideTranslation>;

// Found by googletest through the type's namespace; prints the row as key=text #mark instead of
// raw bytes.
void PrintTo(const Row& row, std::ostream* os) { *os << row.key << "=" << row.text << " #" << row.mark; }

// Keeps the order, as does AsRows below, so the comparisons also pin down the order of the aside
// list.
Aside ToAside(const Rows& rows) {
    Aside aside;
    for (const Row& row : rows) aside.push_back({row.key, row.text, row.mark});
    return aside;
}
Rows AsRows(const Aside& aside) {
    Rows rows;
    for (const KeptAsideTranslation& entry : aside) rows.push_back({entry.key, entry.text, entry.mark});
    return rows;
}

// A source file with the given keys, each with the source text "s".
std::string Source(std::initializer_list<std::string_view> keys) {
    // The comment and the section line give no entries, so the n-th key ends up on row n.
    std::string bytes = "; comment\r\n[Quillon]\r\n";
    for (std::string_view key : keys) bytes.append(key).append("=s\r\n");
    return bytes;
}

// Rows 1..n as given (keys and destination texts), their marks in `marks`.
TranslationTable TableOf(const Rows& rows, std::vector<std::int32_t>& marks) {
    // Row 0 is the header row, hence the shift by one: rows[0] goes to row 1 and its mark to
    // marks[1]. The source column stays empty.
    TranslationTable table;
    marks.assign(rows.size() + 1, 0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i + 1);
        table.SetCell(KeyColumn, row, rows[i].key);
        table.SetCell(DestinationColumn, row, rows[i].text);
        marks[i + 1] = rows[i].mark;
    }
    // The row count includes the header, so three rows need a count of 4.
    table.SetRowCount(static_cast<int>(rows.size()) + 1);
    return table;
}

// Rows at or beyond RowCount() are hidden and left out. marks.at throws if a read leaves fewer
// marks than visible rows.
Rows VisibleRows(const TranslationTable& table, const std::vector<std::int32_t>& marks) {
    Rows rows;
    for (int row = 1; row < table.RowCount(); ++row)
        rows.push_back({std::string(table.Cell(KeyColumn, row)), std::string(table.Cell(DestinationColumn, row)),
                        marks.at(static_cast<std::size_t>(row))});
    return rows;
}

struct CarryCase {
    const char* name;
    Rows before;
    Rows asideBefore;
    std::string source;
    Rows after;
    Rows asideAfter;
    // Both counters count keys, not rows filled: in the case with a and c on two new rows each,
    // carried is 2 (a and b) and restored is 1 (c).
    std::size_t carried;
    std::size_t restored;
};

TEST(ReadSourceCarryingTranslations, EachTextFollowsItsKey) {
    // A mark belongs to its text and not to the key. In the case of the last text winning, a
    // stands on three rows; the empty third one does not override "last", and its mark 9 is
    // dropped. For the same reason b with an empty text loses its mark 4 although the key stays.
    const CarryCase cases[] = {
        {"a key inserted near the top",
         {{"a", "A", 1}, {"b", "B", 2}, {"c", "C", 0}, {"d", "D", 4}}, {},
         Source({"a", "new", "b", "c", "d"}),
         {{"a", "A", 1}, {"new", "", 0}, {"b", "B", 2}, {"c", "C", 0}, {"d", "D", 4}}, {}, 4, 0},
        {"keys in another order",
         {{"a", "A", 1}, {"b", "B", 2}, {"c", "C", 3}}, {},
         Source({"c", "a", "b"}),
         {{"c", "C", 3}, {"a", "A", 1}, {"b", "B", 2}}, {}, 3, 0},
        {"a removed key goes aside with its mark",
         {{"a", "A", 1}, {"b", "B", 2}, {"c", "C", 3}}, {},
         Source({"a", "c"}),
         {{"a", "A", 1}, {"c", "C", 3}}, {{"b", "B", 2}}, 2, 0},
        {"an aside text comes back, the others stay in order",
         {{"a", "A", 1}}, {{"x", "X", 5}, {"b", "B", 2}, {"y", "Y", 6}},
         Source({"b", "a"}),
         {{"b", "B", 2}, {"a", "A", 1}}, {{"x", "X", 5}, {"y", "Y", 6}}, 1, 1},
        {"a row's text wins over the aside text of its key",
         {{"b", "new B", 7}}, {{"b", "old B", 2}},
         Source({"b"}),
         {{"b", "new B", 7}}, {}, 1, 0},
        {"a text going aside replaces the aside text of its key",
         {{"a", "A", 0}, {"b", "new B", 7}}, {{"b", "old B", 2}},
         Source({"a"}),
         {{"a", "A", 0}}, {{"b", "new B", 7}}, 1, 0},
        {"of a key on several rows, its last text wins",
         {{"a", "first", 1}, {"b", "B", 0}, {"a", "last", 3}, {"a", "", 9}}, {},
         Source({"b", "a"}),
         {{"b", "B", 0}, {"a", "last", 3}}, {}, 2, 0},
        {"a key on several new rows gets its text on each",
         {{"a", "A", 1}, {"b", "B", 2}}, {{"c", "C", 3}},
         Source({"a", "c", "b", "a", "c"}),
         {{"a", "A", 1}, {"c", "C", 3}, {"b", "B", 2}, {"a", "A", 1}, {"c", "C", 3}}, {}, 2, 1},
        {"a key whose rows had no text takes its aside text",
         {{"b", "", 4}, {"a", "A", 1}}, {{"b", "B", 2}},
         Source({"a", "b"}),
         {{"a", "A", 1}, {"b", "B", 2}}, {}, 1, 1},
        {"empty destination texts",
         {{"a", "", 0}, {"b", "", 4}}, {},
         Source({"b", "a", "c"}),
         {{"b", "", 0}, {"a", "", 0}, {"c", "", 0}}, {}, 0, 0},
        {"a text on a row without a key goes aside under the empty key",
         {{"", "lost?", 2}, {"a", "A", 0}}, {},
         Source({"a"}),
         {{"a", "A", 0}}, {{"", "lost?", 2}}, 1, 0},
        {"keys are compared byte for byte",
         {{"k", "lower", 1}, {"K", "upper", 2}, {"k\xe4", "high", 3}}, {},
         Source({"K", "k\xc4", "k"}),
         {{"K", "upper", 2}, {"k\xc4", "", 0}, {"k", "lower", 1}}, {{"k\xe4", "high", 3}}, 2, 0},
    };
    for (const CarryCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::int32_t> marks;
        TranslationTable table = TableOf(c.before, marks);
        Aside aside = ToAside(c.asideBefore);
        const CarryResult result = ReadSourceCarryingTranslations(table, c.source, marks, aside);
        EXPECT_EQ(VisibleRows(table, marks), c.after);
        EXPECT_EQ(AsRows(aside), c.asideAfter);
        EXPECT_EQ(result.carried, c.carried);
        EXPECT_EQ(result.restored, c.restored);
        // keptAside is the size of the whole list after the read, entries from earlier reads
        // included, not the number added by this one.
        EXPECT_EQ(result.keptAside, aside.size());
        // The marks must also cover hidden rows, because those can be shown again without another
        // read.
        EXPECT_EQ(marks.size(), static_cast<std::size_t>(table.StoredRowCount()));
    }
}

// More rows than the carry handles in one batch, in another order, with keys gone and new.
TEST(ReadSourceCarryingTranslations, ManyRowsInAnotherOrder) {
    // Three remainders overlap on purpose: multiples of 7 have no text, those of 11 are removed,
    // and a new key precedes each multiple of 13. Key 77 is removed without a text, so it must not
    // appear aside, and 0 meets all three conditions.
    const int count = 100;
    auto key = [](int i) { return "key." + std::to_string(i); };
    auto hasText = [](int i) { return i % 7 != 0; };
    Rows before;
    for (int i = 0; i < count; ++i) before.push_back({key(i), hasText(i) ? "text " + std::to_string(i) : "", i});
    std::vector<std::int32_t> marks;
    TranslationTable table = TableOf(before, marks);

    std::string source;
    Rows after;
    Rows asideAfter;
    // Counting down puts the keys in the reverse of their old order, so nearly every text has to
    // cross rows that still hold texts to be moved.
    for (int i = count - 1; i >= 0; --i) {
        if (i % 13 == 0) {
            source += "new." + std::to_string(i) + "=s\n";
            after.push_back({"new." + std::to_string(i), "", 0});
        }
        if (i % 11 == 0) continue;
        source += key(i) + "=s\n";
        // A row without a text starts with mark i but is expected back with mark 0.
        after.push_back(hasText(i) ? before[static_cast<std::size_t>(i)] : Row{key(i), "", 0});
    }
    // Counts up again: texts go aside in the order of their old rows, here 11, 22, 33, 44, 55, 66,
    // 88 and 99.
    for (int i = 0; i < count; ++i)
        if (i % 11 == 0 && hasText(i)) asideAfter.push_back(before[static_cast<std::size_t>(i)]);

    Aside aside;
    ReadSourceCarryingTranslations(table, source, marks, aside);
    EXPECT_EQ(VisibleRows(table, marks), after);
    EXPECT_EQ(AsRows(aside), asideAfter);
}

TEST(ReadSourceCarryingTranslations, ReadsTheSourceAsThePlainRead) {
    const std::string source = "[Quillon]\nb = s b \nnot an entry\na=s a\n";
    std::vector<std::int32_t> marks;
    // Starts with more rows than the source has entries, so the table also has to shrink, to a row
    // count of 3.
    TranslationTable carried = TableOf({{"a", "A", 1}, {"x", "X", 0}, {"y", "Y", 0}, {"z", "Z", 0}}, marks);
    TranslationTable plain;
    Aside aside;
    ReadSourceCarryingTranslations(carried, source, marks, aside);
    ReadSourceEntriesFrom(plain, source);
    ASSERT_EQ(carried.RowCount(), plain.RowCount());
    // Compares keys and source texts with the plain read, blanks around them and the skipped line
    // included. Destination texts are left out, since the two tables differ there by design.
    for (int row = 1; row < plain.RowCount(); ++row) {
        EXPECT_EQ(carried.Cell(KeyColumn, row), plain.Cell(KeyColumn, row));
        EXPECT_EQ(carried.Cell(SourceColumn, row), plain.Cell(SourceColumn, row));
    }
}

TEST(ReadSourceCarryingTranslations, ARemovedKeyComesBackWithALaterSource) {
    std::vector<std::int32_t> marks;
    TranslationTable table = TableOf({{"a", "A", 1}, {"b", "B", 2}, {"c", "C", 3}}, marks);
    Aside aside;
    ReadSourceCarryingTranslations(table, Source({"a", "c"}), marks, aside);
    ReadSourceCarryingTranslations(table, Source({"c", "d"}), marks, aside);
    // The first read sets b aside and the second adds a behind it, so the list follows the reads
    // and not the alphabet.
    EXPECT_EQ(AsRows(aside), (Rows{{"b", "B", 2}, {"a", "A", 1}}));
    const CarryResult result = ReadSourceCarryingTranslations(table, Source({"a", "b", "c", "d"}), marks, aside);
    EXPECT_EQ(VisibleRows(table, marks), (Rows{{"a", "A", 1}, {"b", "B", 2}, {"c", "C", 3}, {"d", "", 0}}));
    EXPECT_TRUE(aside.empty());
    // Only c still stood in the table with a text; a and b come from the aside list, and d never
    // had a text.
    EXPECT_EQ(result.carried, 1u);
    EXPECT_EQ(result.restored, 2u);
    EXPECT_EQ(result.keptAside, 0u);
}

TEST(ReadSourceCarryingTranslations, ASourceWithoutEntriesChangesNothing) {
    // The second source has text but no entry, as a line with an empty key does not count as one.
    // Such a source must not be taken for one that removes every key.
    for (const std::string source : {"", "; only a comment\r\n[Quillon]\r\nno entry\r\n=no key\r\n"}) {
        SCOPED_TRACE(source);
        std::vector<std::int32_t> marks;
        TranslationTable table = TableOf({{"a", "A", 1}, {"b", "B", 2}}, marks);
        // The hidden row shows whether an early return really leaves everything alone: its text
        // and mark are checked directly below, as VisibleRows does not reach them.
        table.SetRowCount(2);  // row 2 hidden
        Aside aside{{"x", "X", 3}};
        const CarryResult result = ReadSourceCarryingTranslations(table, source, marks, aside);
        EXPECT_EQ(table.RowCount(), 2);
        EXPECT_EQ(VisibleRows(table, marks), (Rows{{"a", "A", 1}}));
        EXPECT_EQ(table.Cell(DestinationColumn, 2), "B");
        EXPECT_EQ(marks[2], 2);
        EXPECT_EQ(AsRows(aside), (Rows{{"x", "X", 3}}));
        EXPECT_EQ(result.carried, 0u);
        // The counter still reports the waiting entry although this read moved nothing.
        EXPECT_EQ(result.keptAside, 1u);
        EXPECT_EQ(result.restored, 0u);
    }
}

TEST(ReadSourceCarryingTranslations, HiddenRowsShowNoOldTextWhenShownAgain) {
    std::vector<std::int32_t> marks;
    TranslationTable table = TableOf({{"a", "A", 1}, {"b", "B", 2}, {"c", "C", 3}, {"d", "D", 4}}, marks);
    Aside aside;
    // Only row 1 is visible afterwards. Rows 2 to 4 keep their old keys in storage, but their
    // texts have moved to row 1 or aside and must not remain as second copies.
    ReadSourceCarryingTranslations(table, Source({"d"}), marks, aside);
    table.SetRowCount(5);
    EXPECT_EQ(VisibleRows(table, marks), (Rows{{"d", "D", 4}, {"b", "", 0}, {"c", "", 0}, {"d", "", 0}}));

    // Texts hidden before the read are not taken, and not shown beside the new keys.
    table = TableOf({{"a", "A", 1}, {"b", "B", 2}, {"c", "C", 3}}, marks);
    // Hides b and c, whose texts sit on rows 2 and 3. The next source puts y and a there, so y
    // must come out empty and a must get "A" from row 1 in place of the "C" stored on its new row.
    table.SetRowCount(2);
    ReadSourceCarryingTranslations(table, Source({"x", "y", "a"}), marks, aside);
    EXPECT_EQ(VisibleRows(table, marks), (Rows{{"x", "", 0}, {"y", "", 0}, {"a", "A", 1}}));
}

// Nothing to carry (no visible text, nothing aside), as on a first load: the rows still come
// out as the general placement leaves them, texts that were hidden and marks included.
TEST(ReadSourceCarryingTranslations, NothingToCarryStillEmptiesEveryShownRow) {
    std::vector<std::int32_t> marks;
    TranslationTable table = TableOf({{"a", "", 5}, {"b", "", 6}, {"c", "C", 7}, {"d", "D", 8}}, marks);
    // The header row has a text and a mark of its own, which must neither count as something to
    // carry nor be emptied with the other rows.
    table.SetCell(DestinationColumn, 0, "Destination");
    marks[0] = 9;
    table.SetRowCount(3);  // c and d, with their texts, hidden
    Aside aside;
    // c and d land on rows 3 and 4, exactly where their hidden texts are stored. Even with
    // matching keys those texts must not reappear, because rows hidden before the read do not take
    // part.
    const CarryResult result = ReadSourceCarryingTranslations(table, Source({"x", "a", "c", "d", "e"}), marks, aside);
    EXPECT_EQ(result.carried, 0u);
    EXPECT_EQ(result.keptAside, 0u);
    EXPECT_EQ(result.restored, 0u);
    EXPECT_EQ(VisibleRows(table, marks), (Rows{{"x", "", 0}, {"a", "", 0}, {"c", "", 0}, {"d", "", 0}, {"e", "", 0}}));
    EXPECT_EQ(table.Cell(DestinationColumn, 0), "Destination");
    EXPECT_EQ(marks[0], 9);
    EXPECT_TRUE(aside.empty());
}

TEST(ReadSourceCarryingTranslations, HeaderRowAndMissingMarks) {
    std::vector<std::int32_t> marks;
    TranslationTable table = TableOf({{"a", "A", 0}, {"b", "B", 0}}, marks);
    table.SetCell(KeyColumn, 0, "Key");
    table.SetCell(DestinationColumn, 0, "Destination");
    // A vector shorter than the table is valid input; the read has to extend it without reading
    // past its end.
    marks = {7};  // rows 1 and 2 have no mark: 0
    Aside aside;
    ReadSourceCarryingTranslations(table, Source({"b", "a", "c"}), marks, aside);
    EXPECT_EQ(table.Cell(KeyColumn, 0), "Key");
    EXPECT_EQ(table.Cell(DestinationColumn, 0), "Destination");
    EXPECT_EQ(marks[0], 7);
    EXPECT_EQ(VisibleRows(table, marks), (Rows{{"b", "B", 0}, {"a", "A", 0}, {"c", "", 0}}));
}

// Texts held by the adopted destination file and by big edit blocks must outlive the read's
// release and SetCell's while they move; AddressSanitizer builds check the bytes.
TEST(ReadSourceCarryingTranslations, TextsSurviveTheReleaseOfTheirBlocks) {
    TranslationTable table;
    std::vector<std::int32_t> marks;
    Aside aside{{"r", "R", 1}};
    ReadSourceEntriesFrom(table, Source({"m0", "m1", "m2"}));
    // The merged texts belong to the destination file's bytes, while the big ones set below have
    // other blocks, so both kinds of storage are on the move in one read.
    MergeDestinationEntriesFrom(table, "m0=merged 0\nm1=merged 1\nm2=merged 2\n");
    // Big texts get blocks of their own; overwriting 40 of them lets SetCell release blocks.
    const int bigRows = 40;
    // Keeps copies outside the table to compare with. The number at the end tells apart texts with
    // the same letter, such as 0 and 26, which both start with a.
    std::vector<std::string> bigTexts;
    table.SetRowCount(4 + bigRows);
    for (int i = 0; i < bigRows; ++i) {
        bigTexts.push_back(std::string(2 << 20, static_cast<char>('a' + i % 26)) + std::to_string(i));
        table.SetCell(KeyColumn, 4 + i, "big" + std::to_string(i));
        table.SetCell(DestinationColumn, 4 + i, bigTexts.back());
    }

    // The new order is r, big39 down to big1, then m1. Text i therefore moves to row 41 - i: big39
    // to row 2, big1 to row 40, with m1 on row 41.
    std::string reversed = "r=s\n";
    for (int i = bigRows - 1; i >= 1; --i) reversed += "big" + std::to_string(i) + "=s\n";
    ReadSourceCarryingTranslations(table, reversed + "m1=s\n", marks, aside);
    EXPECT_EQ(table.Cell(DestinationColumn, 1), "R");
    for (int i = bigRows - 1; i >= 1; --i) EXPECT_EQ(table.Cell(DestinationColumn, 1 + bigRows - i), bigTexts[i]);
    EXPECT_EQ(table.Cell(DestinationColumn, bigRows + 1), "merged 1");
    // m0, m2 and big0 are not in the new source and go aside in their old row order, while r has
    // left the list for row 1.
    ASSERT_EQ(aside.size(), 3u);
    EXPECT_EQ(aside[0].text, "merged 0");
    EXPECT_EQ(aside[1].text, "merged 2");
    EXPECT_EQ(aside[2].text, bigTexts[0]);

    // Sends every text aside, so the next read has to fill the table from the list alone.
    ReadSourceCarryingTranslations(table, Source({"other"}), marks, aside);
    ReadSourceCarryingTranslations(table, Source({"m2", "big0", "r", "m0"}), marks, aside);
    EXPECT_EQ(VisibleRows(table, marks),
              (Rows{{"m2", "merged 2", 0}, {"big0", bigTexts[0], 0}, {"r", "R", 1}, {"m0", "merged 0", 0}}));
    EXPECT_LT(table.MemoryFootprint(), std::size_t{8} << 20);  // the other big texts wait aside, not in the table
}

}  // namespace
}  // namespace parlex
