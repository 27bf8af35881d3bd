/*
 * Checks the way from a language file's bytes to the rows of a TranslationTable.
 * ForEachLanguageLine splits the bytes, ClassifyLanguageLine and EntryOf judge a line, and
 * ForEachLanguageEntry passes on the lines that are entries. Reading a source lays its entries out
 * from row 1 and sets the row count; merging a destination then fills in texts by key, so the
 * source has to be read first. The functions ending in From take bytes, while their counterparts
 * take a path and also report success and the identity of the file read.
 */
#include "language_file.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "child_process.h"
#include "temp_folder.h"

namespace parlex {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

Entries EntriesOf(std::string_view bytes) {
    Entries entries;
    ForEachLanguageEntry(bytes, [&](const LanguageEntry& e) { entries.emplace_back(e.key, e.text); });
    return entries;
}

// Row 0 holds no entry, so the loop starts at 1 and RowCount() is one more than the number of
// pairs returned. Hidden rows stay out.
Entries SourceRows(const TranslationTable& table) {
    Entries rows;
    for (int row = 1; row < table.RowCount(); ++row)
        rows.emplace_back(table.Cell(KeyColumn, row), table.Cell(SourceColumn, row));
    return rows;
}

// Copies key and text into strings, so that the result can be compared with a KT, and keeps
// nullopt for a line that is no entry.
std::optional<std::pair<std::string, std::string>> Parse(std::string_view line) {
    auto entry = ParseLanguageLine(line);
    if (!entry) return std::nullopt;
    return std::pair<std::string, std::string>(entry->key, entry->text);
}

using KT = std::pair<std::string, std::string>;

using TempDir = test::TempFolderTest;

TEST(TrimLanguageBytes, TrimsControlBytesAndBlanksOnly) {
    // The length is given because the bytes end in a NUL, at which a view made from the bare
    // literal would stop.
    EXPECT_EQ(TrimLanguageBytes(std::string_view("\x01\t \r\x20x y\x00\x1f", 9)), "x y");
    // Bytes from 0x80 up are text. As signed chars they would be negative and compare below the
    // blank, so a trim that takes everything up to 0x20 has to look at them unsigned.
    EXPECT_EQ(TrimLanguageBytes("\xa0x\xff"), "\xa0x\xff");
    EXPECT_EQ(TrimLanguageBytes(" \t\r\n "), "");
    EXPECT_EQ(TrimLanguageBytes(""), "");
}

// Trimming touches the ends of key and text and leaves the blank inside "a key". It also takes off
// the CR that a CRLF line end leaves behind.
TEST(ParseLanguageLine, KeyAndTextAreTrimmed) {
    EXPECT_EQ(Parse("  key\t=  the text  "), KT("key", "the text"));
    EXPECT_EQ(Parse("key=text\r"), KT("key", "text"));
    EXPECT_EQ(Parse("a key=x"), KT("a key", "x"));
}

// An entry needs an '=' with something other than blanks in front of it. A ';' or '[' as the first
// visible byte rules the line out even if an '=' follows.
TEST(ParseLanguageLine, NonEntries) {
    EXPECT_EQ(Parse("=text"), std::nullopt);
    EXPECT_EQ(Parse("  \t = text"), std::nullopt);
    EXPECT_EQ(Parse("no equals sign"), std::nullopt);
    EXPECT_EQ(Parse(""), std::nullopt);
    EXPECT_EQ(Parse("    "), std::nullopt);
    EXPECT_EQ(Parse("\r"), std::nullopt);
    EXPECT_EQ(Parse("  ;comment=x"), std::nullopt);
    EXPECT_EQ(Parse("\t[Section]=x"), std::nullopt);
    EXPECT_EQ(Parse("[Section"), std::nullopt);
}

// The first '=' divides the line, so "key=a=b = c" has the text "a=b = c". Quotes, backslashes,
// ';' and '[' mean nothing special inside a key or a text, and an empty text still makes an entry.
TEST(ParseLanguageLine, TextKeepsFurtherEqualsAndSpecialBytes) {
    EXPECT_EQ(Parse("key=a=b = c"), KT("key", "a=b = c"));
    EXPECT_EQ(Parse("key="), KT("key", ""));
    EXPECT_EQ(Parse("key=  "), KT("key", ""));
    EXPECT_EQ(Parse("k[1];x=;not a comment \"q\" \\n"), KT("k[1];x", ";not a comment \"q\" \\n"));
    EXPECT_EQ(Parse("Ключ=\xe4\xf6\xfc"), KT("Ключ", "\xe4\xf6\xfc"));
}

// What follows the first NUL is ignored before the '=' is looked for: "key=te\0xt" gives the text
// "te", while "ke\0y=text" is left with "ke" and no '='. The lengths are spelled out to carry the
// bytes behind the NUL into the view.
TEST(ParseLanguageLine, NulEndsTheContent) {
    EXPECT_EQ(Parse(std::string_view("key=te\0xt", 9)), KT("key", "te"));
    EXPECT_EQ(Parse(std::string_view("ke\0y=text", 9)), std::nullopt);
    EXPECT_EQ(Parse(std::string_view("\0key=text", 9)), std::nullopt);
    EXPECT_EQ(Parse(std::string_view("key \0=x", 7)), std::nullopt);
}

// The parser gets a line without its place in the file, so it cannot treat the mark specially. The
// three bytes are not trimmed and become the start of the key, which also keeps the '[' behind
// them from being the first byte.
TEST(ParseLanguageLine, ByteOrderMarkBelongsToTheLine) {
    EXPECT_EQ(Parse("\xEF\xBB\xBFkey=x"), KT("\xEF\xBB\xBFkey", "x"));
    EXPECT_EQ(Parse("\xEF\xBB\xBF[Quillon]"), std::nullopt);  // no '=': nothing
    // With an '=' such a header line becomes an entry whose key begins with the mark.
    EXPECT_EQ(Parse("\xEF\xBB\xBF[S]=x"), KT("\xEF\xBB\xBF[S]", "x"));
}

// What each kind of line is, split as the readers and the writer split: the one rule they share.
TEST(ClassifyLanguageLine, KindsOfLines) {
    using namespace std::string_literals;
    struct Case {
        std::string bytes;  // one line of a file, its first unless `later`
        bool later;
        LineKind kind;
        bool written;  // of a header: the rewritten section
        bool marked;
        std::string key;  // of a Text line that is an entry; empty for one that is not
    };
    // A NUL cuts the line here too: with one in front of '[' nothing visible remains and the line
    // is Blank, while "[Quil\0lon]" is a header whose name is cut to "Quil" and so not the
    // rewritten section. An '=' turns a marked first line into Text, but leaves the unmarked
    // "[Quillon]=x" a Header.
    const Case cases[] = {
        {"", false, LineKind::Blank, false, false, ""},
        {" \t\r", false, LineKind::Blank, false, false, ""},
        {"\0[Quillon]"s, false, LineKind::Blank, false, false, ""},
        {"[Quillon]\r", false, LineKind::Header, true, false, ""},
        {"  [ quillon ] trailing", true, LineKind::Header, true, false, ""},
        {"[QUILLON", true, LineKind::Header, true, false, ""},
        {"[Quillonx]", true, LineKind::Header, false, false, ""},
        {"[Quil\0lon]"s, true, LineKind::Header, false, false, ""},
        {"[Quillon]=x", true, LineKind::Header, true, false, ""},
        {"\xEF\xBB\xBF[Quillon]", false, LineKind::Header, true, true, ""},
        {"\xEF\xBB\xBF [Other]", false, LineKind::Header, false, true, ""},
        {"\xEF\xBB\xBF[Quillon]", true, LineKind::Text, false, false, ""},
        {"\xEF\xBB\xBF[Quillon]=x", false, LineKind::Text, false, false, "\xEF\xBB\xBF[Quillon]"},
        {"\xEF\xBB\xBF", false, LineKind::Text, false, false, ""},
        {"; note=x", true, LineKind::Comment, false, false, ""},
        {" key = text ", true, LineKind::Text, false, false, "key"},
        {"k\xA0=", true, LineKind::Text, false, false, "k\xA0"},
        {"no equals", true, LineKind::Text, false, false, ""},
        {" = text", true, LineKind::Text, false, false, ""},
        {"ke\0y=text"s, true, LineKind::Text, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        std::vector<LineClass> kinds;
        std::vector<std::string> entries;  // the key of each line's entry, empty for none
        // The line under test is followed by "b=2", which must be judged on its own whatever
        // stands before it. With `later` a line also precedes it, so it is no longer the first of
        // the file, the one place where a byte-order mark counts.
        const std::string file = (c.later ? "a=1\n"s : ""s) + c.bytes + "\nb=2";
        ForEachLanguageLine(file, [&](const LanguageLine& line) {
            kinds.push_back(ClassifyLanguageLine(line));
            const std::optional<LanguageEntry> entry = EntryOf(line);
            entries.emplace_back(entry ? entry->key : "");
        });
        ASSERT_EQ(kinds.size(), c.later ? 3u : 2u);
        const LineClass& kind = kinds[c.later ? 1 : 0];
        EXPECT_EQ(kind.kind, c.kind);
        EXPECT_EQ(kind.written, c.written);
        EXPECT_EQ(kind.marked, c.marked);
        EXPECT_EQ(entries[c.later ? 1 : 0], c.key);
        EXPECT_EQ(kinds.back().kind, LineKind::Text);
        EXPECT_EQ(entries.back(), "b");
    }
}

// The splitter's views: a line with its line feed, without it, and as the reader sees it.
TEST(ForEachLanguageLine, ViewsOfEachLine) {
    using namespace std::string_literals;
    const std::string file = " a=1 \r\n\n b\0x \nlast"s;
    std::vector<std::array<std::string, 3>> lines;
    std::vector<bool> firsts;
    ForEachLanguageLine(file, [&](const LanguageLine& line) {
        lines.push_back({std::string(line.whole), std::string(line.content), std::string(line.visible)});
        firsts.push_back(line.first);
    });
    const std::vector<std::array<std::string, 3>> expected{
        {" a=1 \r\n", " a=1 \r", "a=1"}, {"\n", "", ""}, {" b\0x \n"s, " b\0x "s, "b"}, {"last", "last", "last"}};
    // Put one after the other, the `whole` views give the file back byte for byte, so lines can be
    // copied unchanged. `visible` has lost the NUL, what follows it and the outer blanks.
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(firsts, (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(CountLanguageLines(file), 4u);
    EXPECT_EQ(CountLanguageLines(""), 0u);
    // A line feed ends a line and does not open another, so "\n" is one line, while "last" above
    // counts although no line feed follows it.
    EXPECT_EQ(CountLanguageLines("\n"), 1u);
    firsts.clear();
    // The last argument says whether the bytes begin the file. With false not even the first line
    // is marked `first`, as is right for a piece from further in.
    ForEachLanguageLine("x\ny", [&](const LanguageLine& line) { firsts.push_back(line.first); }, false);
    EXPECT_EQ(firsts, (std::vector<bool>{false, false}));
}

// The CR is trimmed as a control byte, so CRLF, LF and a mixture of both give the same entries,
// and the last line needs no end.
TEST(ForEachLanguageEntry, LineEndsReadAlike) {
    const Entries expected{{"a", "1"}, {"b", "2"}, {"c", ""}};
    EXPECT_EQ(EntriesOf("a=1\r\nb=2\r\nc=\r\n"), expected);
    EXPECT_EQ(EntriesOf("a=1\nb=2\nc=\n"), expected);
    EXPECT_EQ(EntriesOf("a=1\nb=2\r\nc="), expected);
    EXPECT_EQ(EntriesOf("\n\na=1\n\n\nb=2\nc=\n\n"), expected);
    EXPECT_EQ(EntriesOf(""), Entries{});
    EXPECT_EQ(EntriesOf("\n"), Entries{});
}

// Headers select nothing here: the entry in front of the first section is passed on like those
// inside the sections, and the repeated "a" comes twice.
TEST(ForEachLanguageEntry, AllSectionsInFileOrder) {
    EXPECT_EQ(EntriesOf("x=0\n[One]\na=1\n;c=no\n[Quillon]\nb=2\n[Two]\na=3\n"),
              (Entries{{"x", "0"}, {"a", "1"}, {"b", "2"}, {"a", "3"}}));
}

TEST(ForEachLanguageEntry, LongLinesAreReadWhole) {
    const std::string text999(999 - 2 - 1, 't');  // "k=" + text + CR = 999 bytes
    EXPECT_EQ(EntriesOf("k=" + text999 + "\r\nn=1\n"), (Entries{{"k", text999}, {"n", "1"}}));
    // Three million bytes on one line must arrive uncut, and the short entry behind them must
    // still be found.
    const std::string huge(3'000'000, 'h');
    EXPECT_EQ(EntriesOf("k=" + huge + "\nn=1"), (Entries{{"k", huge}, {"n", "1"}}));
}

TEST(ForEachLanguageEntry, BinaryAndNulBytesDoNotCrash) {
    std::string bytes(4096, '\0');
    EXPECT_EQ(EntriesOf(bytes), Entries{});
    // 37 is odd, so i * 37 % 256 runs through all 256 byte values in 256 steps. Line feeds, '=',
    // '[' and NULs thus occur 16 times each, in changing company.
    for (int i = 0; i < 4096; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<char>(i * 37 % 256);
    (void)EntriesOf(bytes);
}

// The splitter looks for NULs ahead of the lines; each line must still end at its own first NUL.
TEST(ForEachLanguageEntry, NulsInSeveralLinesCutEachLineAlone) {
    // "b\0=2" loses its '=' to the NUL, two lines begin with a NUL and so have nothing visible,
    // and "e=5 \0=6" keeps the text "5". A NUL charged to the wrong line would cut or drop a
    // neighbour's entry.
    const std::string bytes("a=1\0x\nb\0=2\nc=3\n\0\n\0\0d=4\ne=5 \0=6\nf=6", 34);
    EXPECT_EQ(EntriesOf(bytes), (Entries{{"a", "1"}, {"c", "3"}, {"e", "5"}, {"f", "6"}}));
    EXPECT_EQ(EntriesOf(std::string_view()), Entries{});  // no bytes at all: nothing searched
}

TEST(ReadSourceEntries, RowsInFileOrderAndRowCount) {
    TranslationTable table;
    table.SetRowCount(10);
    ReadSourceEntriesFrom(table, "[S]\na=1\nb=2\nc=3\n");
    EXPECT_EQ(table.RowCount(), 4);
    EXPECT_EQ(SourceRows(table), (Entries{{"a", "1"}, {"b", "2"}, {"c", "3"}}));
}

// Reading a source writes keys, source texts and the row count, but clears no destination cell.
// Three entries hide rows 4 to 9, and the six entries read next bring rows 4 to 6 back with "d4"
// to "d6".
TEST(ReadSourceEntries, DestinationTextsStayAndHiddenRowsShowAgain) {
    TranslationTable table;
    table.SetRowCount(10);
    for (int row = 1; row < 10; ++row) table.SetCell(DestinationColumn, row, "d" + std::to_string(row));
    ReadSourceEntriesFrom(table, "a=1\nb=2\nc=3\n");
    EXPECT_EQ(table.RowCount(), 4);
    EXPECT_EQ(table.Cell(DestinationColumn, 2), "d2");
    ReadSourceEntriesFrom(table, "a=1\nb=2\nc=3\nd=4\ne=5\nf=6\n");
    EXPECT_EQ(table.RowCount(), 7);
    for (int row = 4; row <= 6; ++row) EXPECT_EQ(table.Cell(DestinationColumn, row), "d" + std::to_string(row));
}

// A shorter file overwrites as many rows as it has entries and hides the rest without clearing it.
// Raising the count to 5 by hand therefore uncovers b, c and d of the first file below the new x.
TEST(ReadSourceEntries, HiddenRowsKeepKeysAndSourceTexts) {
    TranslationTable table;
    ReadSourceEntriesFrom(table, "a=1\nb=2\nc=3\nd=4\n");
    ReadSourceEntriesFrom(table, "x=9\n");
    EXPECT_EQ(table.RowCount(), 2);
    table.SetRowCount(5);
    EXPECT_EQ(SourceRows(table), (Entries{{"x", "9"}, {"b", "2"}, {"c", "3"}, {"d", "4"}}));
}

// None of these lines is an entry, "=x" for want of a key. The row count is then not touched
// either: it stays 7 and does not fall to 1.
TEST(ReadSourceEntries, FileWithoutEntriesLeavesTableAsItWas) {
    TranslationTable table;
    table.SetRowCount(7);
    table.SetCell(KeyColumn, 1, "k");
    table.SetCell(SourceColumn, 1, "s");
    ReadSourceEntriesFrom(table, "[Quillon]\n; nothing\n=x\n\n");
    EXPECT_EQ(table.RowCount(), 7);
    EXPECT_EQ(table.Cell(KeyColumn, 1), "k");
    EXPECT_EQ(table.Cell(SourceColumn, 1), "s");
    ReadSourceEntriesFrom(table, "");
    EXPECT_EQ(table.RowCount(), 7);
}

// Rows are not joined by key, so k takes rows 1 and 3 and a merged text goes into both. The
// statistics count entries of the merged file and not the rows filled, hence 1.
TEST(ReadSourceEntries, RepeatedKeyGivesTwoRowsAndMergeFillsBoth) {
    TranslationTable table;
    ReadSourceEntriesFrom(table, "k=1\nother=2\nk=3\n");
    EXPECT_EQ(table.RowCount(), 4);
    const MergeStats stats = MergeDestinationEntriesFrom(table, "k=T\n");
    EXPECT_EQ(stats.entries, 1u);
    EXPECT_EQ(stats.unmatched, 0u);
    EXPECT_EQ(table.Cell(DestinationColumn, 1), "T");
    EXPECT_EQ(table.Cell(DestinationColumn, 2), "");
    EXPECT_EQ(table.Cell(DestinationColumn, 3), "T");
}

TEST(MergeDestinationEntries, ExactKeysLastWinsUnknownDropped) {
    TranslationTable table;
    ReadSourceEntriesFrom(table, "Title=t\nkeep=k\nempty=e\nINTL_FONT=Arial\n");
    table.SetCell(DestinationColumn, 2, "old");
    table.SetCell(DestinationColumn, 3, "to be emptied");
    const MergeStats stats =
        MergeDestinationEntriesFrom(table, "title=lower\nTitle=first\nmissing=x\nempty=\nTitle=last\nINTL_FONT=Tahoma\n");
    // Every entry of the file counts, the repeated Title and the empty text included. "title" and
    // "missing" find no row, as keys are compared byte for byte.
    EXPECT_EQ(stats.entries, 6u);
    EXPECT_EQ(stats.unmatched, 2u);
    EXPECT_EQ(table.Cell(DestinationColumn, 1), "last");
    EXPECT_EQ(table.Cell(DestinationColumn, 2), "old");
    // An empty text in the file is a value and replaces the old one, whereas "keep" does not occur
    // in the file and so row 2 still holds "old".
    EXPECT_EQ(table.Cell(DestinationColumn, 3), "");
    EXPECT_EQ(table.Cell(DestinationColumn, 4), "Tahoma");
    EXPECT_EQ(table.RowCount(), 5);
    EXPECT_EQ(table.Cell(SourceColumn, 1), "t");
}

// Entries in the source's order take a shortcut past the index; repeats and shared keys don't.
TEST(MergeDestinationEntries, InOrderOutOfOrderAndSharedKeysAgree) {
    TranslationTable table;
    ReadSourceEntriesFrom(table, "a=s\nb=s\nc=s\nd=s\nb=s\n");
    const MergeStats stats = MergeDestinationEntriesFrom(table, "a=1\nb=2\nc=3\na=4\nd=5\nc=6\nx=7\n");
    EXPECT_EQ(stats.entries, 7u);
    EXPECT_EQ(stats.unmatched, 1u);
    // The first string fills the place of row 0. a ends with 4 and c with 6 because the later
    // entry wins, b's 2 goes to rows 2 and 5, d gets 5, and x is the unmatched entry.
    const char* expected[] = {"", "4", "2", "6", "5", "2"};
    for (int row = 1; row <= 5; ++row) EXPECT_EQ(table.Cell(DestinationColumn, row), expected[row]) << row;
}

// A new table counts five rows with row 0, and their keys are empty. A merge adds no rows, so both
// entries go unmatched.
TEST(MergeDestinationEntries, IntoInitialTableChangesNothing) {
    TranslationTable table;
    const MergeStats stats = MergeDestinationEntriesFrom(table, "a=1\nb=2\n");
    EXPECT_EQ(stats.entries, 2u);
    EXPECT_EQ(stats.unmatched, 2u);
    for (int row = 0; row < 5; ++row) EXPECT_EQ(table.Cell(DestinationColumn, row), "");
    EXPECT_EQ(table.RowCount(), 5);
}

// A count of 2 leaves row 1 visible. The key c still stands in row 3, yet its entry counts as
// unmatched and the hidden cell stays empty.
TEST(MergeDestinationEntries, HiddenRowsAreNotMatched) {
    TranslationTable table;
    ReadSourceEntriesFrom(table, "a=1\nb=2\nc=3\n");
    table.SetRowCount(2);
    const MergeStats stats = MergeDestinationEntriesFrom(table, "a=A\nc=C\n");
    EXPECT_EQ(stats.unmatched, 1u);
    EXPECT_EQ(table.Cell(DestinationColumn, 1), "A");
    EXPECT_EQ(table.Cell(DestinationColumn, 3), "");
}

TEST(MergeDestinationEntries, ByteOrderMarkKeyMatchesNoRow) {
    TranslationTable table;
    ReadSourceEntriesFrom(table, "key=1\n");
    MergeDestinationEntriesFrom(table, "\xEF\xBB\xBFkey=T\n");
    EXPECT_EQ(table.Cell(DestinationColumn, 1), "");
}

// The keys share their first 34 characters and differ in the digits behind them, so an index that
// looked at the beginnings alone would confuse them. Every third key has no destination entry, and
// a wrong match would show as a text in its row.
TEST(MergeDestinationEntries, ManyKeysWithCollidingPrefixes) {
    std::string source, destination;
    for (int i = 0; i < 50000; ++i) {
        source += "a.very.long.common.prefix.of.keys." + std::to_string(i) + "=s\n";
        if (i % 3 != 0) destination += "a.very.long.common.prefix.of.keys." + std::to_string(i) + "=d" + std::to_string(i) + "\n";
    }
    TranslationTable table;
    ReadSourceEntriesFrom(table, source);
    const MergeStats stats = MergeDestinationEntriesFrom(table, destination);
    EXPECT_EQ(stats.unmatched, 0u);
    for (int i = 0; i < 50000; ++i)
        EXPECT_EQ(table.Cell(DestinationColumn, i + 1), i % 3 ? "d" + std::to_string(i) : "") << i;
}

TEST_F(TempDir, ReadsFilesFromDisk) {
    TranslationTable table;
    ASSERT_TRUE(ReadSourceEntries(table, Write("s.lang", "[Quillon]\r\na=1\r\nb=2\r\n")).result.ok());
    const MergeRead merged = MergeDestinationEntries(table, Write("d.lang", "b=B\nz=Z\n"));
    ASSERT_TRUE(merged.result.ok());
    EXPECT_EQ(merged.stats.entries, 2u);
    EXPECT_EQ(merged.stats.unmatched, 1u);
    EXPECT_EQ(table.Cell(DestinationColumn, 2), "B");
    ASSERT_TRUE(MergeDestinationEntries(table, Path("d.lang")).result.ok());
}

TEST_F(TempDir, ReadFailureLeavesTableUntouched) {
    TranslationTable table;
    ReadSourceEntriesFrom(table, "a=1\nb=2\n");
    table.SetCell(DestinationColumn, 1, "d");

    const IoResult missing = ReadSourceEntries(table, Path("missing.lang")).result;
    ASSERT_FALSE(missing.ok());
    // The message holds the path and, on a second line, the system's reason. A folder fails with a
    // reason of its own and is not taken for an empty file.
    EXPECT_EQ(missing.message(), "cannot read " + Path("missing.lang") + "\nNo such file or directory");

    const IoResult folder = ReadSourceEntries(table, dir_).result;
    ASSERT_FALSE(folder.ok());
    EXPECT_EQ(folder.message(), "cannot read " + dir_ + "\nIs a directory");

    const MergeRead merge = MergeDestinationEntries(table, Path("missing.lang"));
    ASSERT_FALSE(merge.result.ok());
    EXPECT_EQ(merge.stats.entries, 0u);

    // After three failures the table is still the one set up at the top, so a read that fails must
    // end before it changes a row or the count.
    EXPECT_EQ(table.RowCount(), 3);
    EXPECT_EQ(table.Cell(KeyColumn, 2), "b");
    EXPECT_EQ(table.Cell(DestinationColumn, 1), "d");
}

// Root reads files whatever their permissions: the read runs as an unprivileged user then.
TEST_F(TempDir, UnreadableFileFails) {
    const std::string path = Write("locked.lang", "a=1\n");
    ::chmod(path.c_str(), 0);
    const test::ChildOutcome outcome = test::RunInChild(test::ChildLimits::Unprivileged(), [&] {
        TranslationTable table;
        const IoResult result = ReadSourceEntries(table, path).result;
        // The lambda's string is what comes back as the outcome, so the row count travels in it
        // behind a '|'. The 5 is the count of a new table.
        return result.message() + "|" + std::to_string(table.RowCount());
    });
    if (!outcome.skipped.empty()) GTEST_SKIP() << outcome.skipped;
    EXPECT_EQ(outcome.output, "cannot read " + path + "\nPermission denied|5");
}

TEST_F(TempDir, ReadFileBytesIsExact) {
    std::string bytes;
    // All byte values occur, NUL, CR and LF among them, so a translated line end or a read that
    // stops early would show.
    for (int i = 0; i < 300000; ++i) bytes.push_back(static_cast<char>(i * 7 % 256));
    const FileRead whole = ReadFileBytes(Write("b.bin", bytes));
    ASSERT_TRUE(whole.result.ok());
    EXPECT_EQ(whole.bytes, bytes);
    const FileRead empty = ReadFileBytes(Write("empty", ""));
    ASSERT_TRUE(empty.result.ok());
    EXPECT_EQ(empty.bytes, "");
    // `exists` tells an empty file from one that could not be read, as both come with no bytes.
    EXPECT_TRUE(empty.identity.exists);
    const FileRead missing = ReadFileBytes(Path("nope"));
    EXPECT_FALSE(missing.result.ok());
    EXPECT_EQ(missing.bytes, "");
}

TEST_F(TempDir, ReadersGiveTheIdentityOfTheBytesRead) {
    const std::string bytes = "[Quillon]\r\na=1\r\nb=2\r\n";
    const std::string path = Write("d.lang", bytes);
    const IdentityRead expected = IdentifyFile(path);
    ASSERT_TRUE(expected.result.ok());
    ASSERT_TRUE(expected.identity.exists);
    EXPECT_EQ(expected.identity.hash, ContentHash(bytes));

    EXPECT_EQ(ReadFileBytes(path).identity, expected.identity);
    TranslationTable table;
    EXPECT_EQ(ReadSourceEntries(table, path).identity, expected.identity);
    EXPECT_EQ(MergeDestinationEntries(table, path).identity, expected.identity);

    // A failed read identifies no file.
    const FileRead missing = ReadFileBytes(Path("missing"));
    EXPECT_FALSE(missing.result.ok());
    EXPECT_EQ(missing.identity, FileIdentity{});
    const IdentityRead folder = ReadSourceEntries(table, dir_);
    EXPECT_FALSE(folder.result.ok());
    EXPECT_EQ(folder.identity, FileIdentity{});
    const MergeRead merge = MergeDestinationEntries(table, Path("missing"));
    EXPECT_FALSE(merge.result.ok());
    EXPECT_EQ(merge.identity, FileIdentity{});
}

TEST_F(TempDir, ReadFileBytesOfAFileWithoutKnownSize) {
    // /proc files report size 0; the reader must still read them whole.
    const FileRead status = ReadFileBytes("/proc/self/status");
    // "Name:" is a field of this status file, so finding it proves that reading went on although
    // the size was given as 0.
    ASSERT_TRUE(status.result.ok());
    EXPECT_NE(status.bytes.find("Name:"), std::string::npos);
}

// Without a line feed the NULs form a single line with nothing visible. It is no entry, so the
// read succeeds and the new table keeps its 5 rows.
TEST_F(TempDir, FileOfOnlyNulBytes) {
    TranslationTable table;
    ASSERT_TRUE(ReadSourceEntries(table, Write("nul.lang", std::string(100000, '\0'))).result.ok());
    EXPECT_EQ(table.RowCount(), 5);
}

}  // namespace
}  // namespace parlex
