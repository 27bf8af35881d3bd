/*
 * Checks the way from a TranslationTable back to a language file. RenderLanguageFile builds the
 * new bytes from the old ones and one column: it replaces the [Quillon] section and keeps the
 * lines of other sections. FindUnwritableRow names a row whose key or text would break the line
 * format, and CountDroppedTranslations tells how many translated keys a save would lose.
 * WriteLanguageFile carries the bytes to the disk; its tests look at content, mode, links and the
 * names in the folder, since a failed save must leave them as they were.
 */
#include "language_writer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "language_file.h"
#include "table_builder.h"
#include "child_process.h"
#include "temp_folder.h"
#include "worker_counts.h"

namespace parlex {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// With no old bytes there is no line end to follow, and CRLF is used. A row with an empty text is
// still written, as "b=", so the key is not lost.
TEST(RenderLanguageFile, NewFileGetsTheSectionWithCrLf) {
    const TranslationTable table = Table({{"a", "1"}, {"INTL_FONT", "Arial"}, {"b", ""}});
    EXPECT_EQ(RenderLanguageFile("", table, DestinationColumn), "[Quillon]\r\na=1\r\nINTL_FONT=Arial\r\nb=\r\n");
}

TEST(RenderLanguageFile, ChoosesTheColumn) {
    TranslationTable table = Table({{"a", "dest"}});
    table.SetCell(SourceColumn, 1, "src");
    EXPECT_EQ(RenderLanguageFile("", table, SourceColumn), "[Quillon]\r\na=src\r\n");
    EXPECT_EQ(RenderLanguageFile("", table, DestinationColumn), "[Quillon]\r\na=dest\r\n");
}

// k stands in rows 3 and 7. It is written once, at the place of row 3 but with the "y" of row 7,
// which matches the reader, where the last entry of a key wins. K is another key and has its own
// line.
TEST(RenderLanguageFile, SameKeyFirstPlaceLastText) {
    TranslationTable table;
    table.SetRowCount(9);
    const char* keys[] = {"", "a", "b", "k", "c", "K", "d", "k", "e"};
    for (int row = 1; row < 9; ++row) table.SetCell(KeyColumn, row, keys[row]);
    table.SetCell(DestinationColumn, 3, "x");
    table.SetCell(DestinationColumn, 7, "y");
    table.SetCell(DestinationColumn, 5, "upper");
    EXPECT_EQ(RenderLanguageFile("", table, DestinationColumn),
              "[Quillon]\r\na=\r\nb=\r\nk=y\r\nc=\r\nK=upper\r\nd=\r\ne=\r\n");
}

// Without a key to write not even the header appears. Row 5 lies just past the new table's count
// of 5, so its key is left out although the cell is filled.
TEST(RenderLanguageFile, EmptyKeysAndHiddenRowsAreNotWritten) {
    TranslationTable table;  // the initial table: four rows with empty keys
    EXPECT_EQ(RenderLanguageFile("", table, DestinationColumn), "");
    table.SetCell(KeyColumn, 2, "two");
    table.SetCell(KeyColumn, 5, "hidden");
    EXPECT_EQ(RenderLanguageFile("", table, DestinationColumn), "[Quillon]\r\ntwo=\r\n");
}

// Nothing is trimmed, quoted or escaped on the way out. The text ending in a CR is followed by the
// CRLF of its line, hence the two CRs; the reader would trim such ends away.
TEST(RenderLanguageFile, KeysAndTextsAreWrittenAsTheyStand) {
    const TranslationTable table = Table({{" key ", "  padded text \t"}, {"k", "a=b;c"}, {"bytes", "\xe4\xff\r"}});
    EXPECT_EQ(RenderLanguageFile("", table, DestinationColumn),
              "[Quillon]\r\n key =  padded text \t\r\nk=a=b;c\r\nbytes=\xe4\xff\r\r\n");
}

// Inside the section the old entries and the comment make way for the new entries, but the blank
// line at its end stays, so the distance to [Tail] does not change. Text in front of the first
// header belongs to no section and is kept, and the last line gets no line end that it did not
// have.
TEST(RenderLanguageFile, OtherSectionsAndCommentsKeptByteForByte) {
    const std::string existing =
        "; leading comment\r\n"
        "loose=entry\r\n"
        "[Other]  \r\n"
        "  x = 1 \r\n"
        "; comment in Other\r\n"
        "\r\n"
        "[Quillon]\r\n"
        "old=1\r\n"
        "; comment in Quillon\r\n"
        "gone=2\r\n"
        "\r\n"
        "[Tail]\r\n"
        "t=3";
    const TranslationTable table = Table({{"new", "N"}});
    EXPECT_EQ(RenderLanguageFile(existing, table, DestinationColumn),
              "; leading comment\r\n"
              "loose=entry\r\n"
              "[Other]  \r\n"
              "  x = 1 \r\n"
              "; comment in Other\r\n"
              "\r\n"
              "[Quillon]\r\n"
              "new=N\r\n"
              "\r\n"
              "[Tail]\r\n"
              "t=3");
}

// New lines take the line end the file already uses. In the mixed file they end in LF as its first
// line does, while the CRLFs of [Z] are copied as they are.
TEST(RenderLanguageFile, LfFileKeepsLf) {
    const TranslationTable table = Table({{"a", "1"}});
    EXPECT_EQ(RenderLanguageFile("[Other]\nx=1\n", table, DestinationColumn), "[Other]\nx=1\n[Quillon]\na=1\n");
    EXPECT_EQ(RenderLanguageFile("[Quillon]\nold=0\n[Z]\r\nz=1\r\n", table, DestinationColumn),
              "[Quillon]\na=1\n[Z]\r\nz=1\r\n");
}

// A section appended right behind "x=1" would make its header part of that text, so a line end is
// put in first. The second file has no line end to copy and gets CRLF.
TEST(RenderLanguageFile, AppendsALineEndWhenTheLastLineHasNone) {
    const TranslationTable table = Table({{"a", "1"}});
    EXPECT_EQ(RenderLanguageFile("[Other]\r\nx=1", table, DestinationColumn), "[Other]\r\nx=1\r\n[Quillon]\r\na=1\r\n");
    EXPECT_EQ(RenderLanguageFile("x=1", table, DestinationColumn), "x=1\r\n[Quillon]\r\na=1\r\n");
}

// The old header line is not copied but written anew as "[Quillon]", which drops the odd case, the
// blanks and the words behind the bracket. A missing ']' still makes it the section, whereas
// "[Quillons]" is another name and stays, with the new section behind it.
TEST(RenderLanguageFile, SectionNameIgnoresAsciiCaseAndSurroundingBlanks) {
    const TranslationTable table = Table({{"a", "1"}});
    EXPECT_EQ(RenderLanguageFile("  [ qUILLON ] trailing\nold=1\n[x]\n", table, DestinationColumn),
              "[Quillon]\na=1\n[x]\n");
    EXPECT_EQ(RenderLanguageFile("[Quillons]\nold=1\n", table, DestinationColumn),
              "[Quillons]\nold=1\n[Quillon]\na=1\n");
    EXPECT_EQ(RenderLanguageFile("[Quillon\nold=1\n", table, DestinationColumn), "[Quillon]\na=1\n");
}

// The entries go to the first [Quillon] section; the later ones vanish with everything in them,
// the blank line in front of [C] included. Otherwise a reader, which takes entries from all
// sections, would meet "stale=2" and "x=3" again.
TEST(RenderLanguageFile, LaterQuillonSectionsAreDropped) {
    const TranslationTable table = Table({{"a", "1"}});
    EXPECT_EQ(RenderLanguageFile("[Quillon]\nold=1\n[B]\nb=1\n[QUILLON]\nstale=2\n\n[C]\nc=1\n[quillon]\nx=3", table,
                                 DestinationColumn),
              "[Quillon]\na=1\n[B]\nb=1\n[C]\nc=1\n");
}

// A row count of 1 leaves row 0 alone and so nothing to write. The section then goes completely,
// header and closing blank line too, and a file that has no such section comes back unchanged.
TEST(RenderLanguageFile, NoEntriesRemovesTheSection) {
    TranslationTable table;
    table.SetRowCount(1);
    EXPECT_EQ(RenderLanguageFile("[A]\r\na=1\r\n[Quillon]\r\nold=1\r\n\r\n[B]\r\nb=2\r\n", table, DestinationColumn),
              "[A]\r\na=1\r\n[B]\r\nb=2\r\n");
    EXPECT_EQ(RenderLanguageFile("[A]\r\na=1\r\n", table, DestinationColumn), "[A]\r\na=1\r\n");
    EXPECT_EQ(RenderLanguageFile("", table, DestinationColumn), "");
}

TEST(RenderLanguageFile, HeaderClassificationMatchesTheReader) {
    const TranslationTable table = Table({{"a", "1"}});
    // A NUL in front of '[' hides the header from the reader, so it is no header here either.
    const std::string hidden("x\0[Quillon]\nold=1\n", 18);
    // The visible part of the first line is "x", so both old lines are copied, NUL included, and a
    // section of its own is appended.
    EXPECT_EQ(RenderLanguageFile(hidden, table, DestinationColumn), hidden + "[Quillon]\na=1\n");
    // A header behind control bytes is still a header.
    EXPECT_EQ(RenderLanguageFile("\t\x01[Quillon]\r\nold=1\r\n", table, DestinationColumn), "[Quillon]\r\na=1\r\n");
}

// The reader does not look at section names, so a file whose entries stand in [Language] gains a
// second copy of them in [Quillon]. Reading that back gives four entries, which with row 0 makes 5
// rows.
TEST(RenderLanguageFile, ReadBackGivesTheWrittenEntriesOfBothSections) {
    TranslationTable table;
    ReadSourceEntriesFrom(table, "[Language]\r\nx=1\r\ny=2\r\n");
    const std::string written = RenderLanguageFile("[Language]\r\nx=1\r\ny=2\r\n", table, SourceColumn);
    EXPECT_EQ(written, "[Language]\r\nx=1\r\ny=2\r\n[Quillon]\r\nx=1\r\ny=2\r\n");
    TranslationTable again;
    ReadSourceEntriesFrom(again, written);
    EXPECT_EQ(again.RowCount(), 5);
}

// ---------------------------------------------------------------------------------------
// A first line behind the UTF-8 byte-order mark.

constexpr std::string_view kMark = "\xEF\xBB\xBF";

std::string Marked(std::string_view rest) { return std::string(kMark) + std::string(rest); }

Entries EntriesOf(std::string_view bytes) {
    Entries entries;
    ForEachLanguageEntry(bytes, [&](const LanguageEntry& e) { entries.emplace_back(e.key, e.text); });
    return entries;
}

TEST(RenderLanguageFile, HeaderBehindAByteOrderMark) {
    const TranslationTable table = Table({{"a", "1"}, {"b", "2"}});
    struct Case {
        std::string existing, expected;
    };
    const Case cases[] = {
        // The section is rewritten in place, the mark kept once in front of its header.
        {Marked("[Quillon]\r\nold=1\r\nb=x\r\n\r\n[B]\r\nk=v\r\n"), Marked("[Quillon]\r\na=1\r\nb=2\r\n\r\n[B]\r\nk=v\r\n")},
        {Marked("[Quillon]\nold=1\n[B]\nk=v\n"), Marked("[Quillon]\na=1\nb=2\n[B]\nk=v\n")},
        {Marked(" [quillon] ; UTF-8\nold=1"), Marked("[Quillon]\na=1\nb=2\n")},
        {Marked("[Quillon]\nold=1\n[B]\nk=v\n[Quillon]\nstale=2\n"), Marked("[Quillon]\na=1\nb=2\n[B]\nk=v\n")},
        // Another section behind the mark stays as it is; the entries go to the end.
        {Marked("[Other]\r\nx=1\r\n"), Marked("[Other]\r\nx=1\r\n[Quillon]\r\na=1\r\nb=2\r\n")},
        {Marked("[Other]\nx=1\n[Quillon]\nold=1\n"), Marked("[Other]\nx=1\n[Quillon]\na=1\nb=2\n")},
        // Only the first line, and only the exact mark.
        {"x=1\n" + Marked("[Quillon]\nold=1\n"), "x=1\n" + Marked("[Quillon]\nold=1\n") + "[Quillon]\na=1\nb=2\n"},
        {"\xEF\xBB[Quillon]\nold=1\n", "\xEF\xBB[Quillon]\nold=1\n[Quillon]\na=1\nb=2\n"},
        {Marked(Marked("[Quillon]\nold=1\n")), Marked(Marked("[Quillon]\nold=1\n")) + "[Quillon]\na=1\nb=2\n"},
        // With an '=' the reader takes the line for an entry, so it is no header here either.
        {Marked("[Quillon]=x\nold=1\n"), Marked("[Quillon]=x\nold=1\n[Quillon]\na=1\nb=2\n")},
    };
    for (const Case& c : cases) {
        // PrintToString shows the bytes of the mark and the line ends as escapes, so a failing
        // case can be told from its neighbours.
        SCOPED_TRACE(testing::PrintToString(c.existing));
        const std::string written = RenderLanguageFile(c.existing, table, DestinationColumn);
        EXPECT_EQ(written, c.expected);
        // Rendering the result again must change nothing: a mark put in twice, or a header not
        // recognised behind it, would add bytes at every save.
        EXPECT_EQ(RenderLanguageFile(written, table, DestinationColumn), written);  // nothing grows
    }
}

// The merge gives row 1 the text "Alt" and finds no row for Old. Row 2 is then set by hand, so the
// written section holds Title and Open, and Old is gone from the file.
TEST(RenderLanguageFile, ByteOrderMarkRoundTripReadsEachEntryOnce) {
    const std::string existing = Marked("[Quillon]\r\nTitle=Alt\r\nOld=weg\r\n");
    EXPECT_EQ(EntriesOf(existing), (Entries{{"Title", "Alt"}, {"Old", "weg"}}));  // the header line is none
    TranslationTable table;
    ReadSourceEntriesFrom(table, "[Quillon]\r\nTitle=Title\r\nOpen=Open\r\n");
    MergeDestinationEntriesFrom(table, existing);
    table.SetCell(DestinationColumn, 2, "Gr\xC3\xBC\xC3\x9F");
    const std::string written = RenderLanguageFile(existing, table, DestinationColumn);
    EXPECT_EQ(written, Marked("[Quillon]\r\nTitle=Alt\r\nOpen=Gr\xC3\xBC\xC3\x9F\r\n"));
    EXPECT_EQ(EntriesOf(written), (Entries{{"Title", "Alt"}, {"Open", "Gr\xC3\xBC\xC3\x9F"}}));
}

// The mark belongs to the file and not to the section behind it. When the section is removed the
// mark moves in front of [B], and if nothing else is left the file consists of its three bytes.
TEST(RenderLanguageFile, ByteOrderMarkStaysWhenNoSectionIsWritten) {
    TranslationTable table;
    table.SetRowCount(1);
    EXPECT_EQ(RenderLanguageFile(Marked("[Quillon]\r\nold=1\r\n[B]\r\nb=1\r\n"), table, DestinationColumn),
              Marked("[B]\r\nb=1\r\n"));
    EXPECT_EQ(RenderLanguageFile(Marked("[Quillon]\r\nold=1\r\n"), table, DestinationColumn), kMark);
}

// The mark counts on the file's first line only, and entries never stand there: a key that
// begins with the mark and '[' is written and read back as an entry.
TEST(FindUnwritableRow, KeyBehindAByteOrderMarkIsWritable) {
    const TranslationTable table = Table({{Marked("[x]"), "1"}});
    EXPECT_EQ(FindUnwritableRow(table, DestinationColumn), std::nullopt);
    const std::string written = RenderLanguageFile(Marked("[Quillon]\nold=1\n"), table, DestinationColumn);
    EXPECT_EQ(written, Marked("[Quillon]\n") + Marked("[x]=1\n"));
    EXPECT_EQ(EntriesOf(written), (Entries{{Marked("[x]"), "1"}}));
    EXPECT_EQ(RenderLanguageFile(written, table, DestinationColumn), written);
}

// A line feed would split the line, and a key whose first visible byte is '[' would be read as a
// header, also behind a blank as in " [x]". A CR at the end of a text and a '[' further inside a
// key are no obstacle.
TEST(FindUnwritableRow, LineFeedsAndHeaderKeys) {
    EXPECT_EQ(FindUnwritableRow(Table({{"a", "1"}, {"b", "x\ny"}}), DestinationColumn), 2);
    EXPECT_EQ(FindUnwritableRow(Table({{"a\nb", "1"}}), DestinationColumn), 1);
    EXPECT_EQ(FindUnwritableRow(Table({{" [x]", "1"}}), DestinationColumn), 1);
    EXPECT_EQ(FindUnwritableRow(Table({{"a", "x\r"}, {"k[", "1"}, {";c", ""}}), DestinationColumn), std::nullopt);
    // Only the text that is written counts: the last row of a key.
    EXPECT_EQ(FindUnwritableRow(Table({{"k", "x\ny"}, {"k", "fine"}}), DestinationColumn), std::nullopt);
    // Table fills the destination column, so the same line break does no harm when the source
    // column is to be written.
    EXPECT_EQ(FindUnwritableRow(Table({{"k", "x\ny"}}), SourceColumn), std::nullopt);
}

// A section laid out in batches by several workers comes out in plan order, the lines outside
// it kept.
TEST(RenderLanguageFile, ALargeSectionComesOutInOrder) {
    TranslationTable table;
    constexpr int kRows = 40000;  // three batches
    std::string expected = "; head\n[Quillon]\n";
    for (int row = 1; row <= kRows; ++row) {
        const std::string key = "key" + std::to_string(row), text = "t" + std::to_string(row);
        table.SetCell(KeyColumn, row, key);
        table.SetCell(DestinationColumn, row, text);
        expected += key + "=" + text + "\n";
    }
    // Cells may be set past the row count, but they are written only once the count covers them;
    // kRows + 1 allows for row 0.
    table.SetRowCount(kRows + 1);
    expected += "[Tail]\nT=1\n";
    test::AtEveryWorkerCount([&] {
        // Compared inside EXPECT_TRUE, so a failure does not print two texts of more than 600,000
        // bytes.
        EXPECT_TRUE(RenderLanguageFile("; head\n[Quillon]\nold=1\n[Tail]\nT=1\n", table, DestinationColumn) == expected);
    });
}

// A table searched in ranges at once still names the first such row.
TEST(FindUnwritableRow, ALargeTableNamesItsFirstUnwritableRow) {
    constexpr int kRows = 30000;
    test::AtEveryWorkerCount([&] {
        // The table is built inside the lambda because the steps below change it, and a run has to
        // begin without an unwritable row.
        TranslationTable table;
        for (int row = 1; row <= kRows; ++row) {
            table.SetCell(KeyColumn, row, "key" + std::to_string(row));
            table.SetCell(DestinationColumn, row, "text");
        }
        table.SetRowCount(kRows + 1);
        EXPECT_EQ(FindUnwritableRow(table, DestinationColumn), std::nullopt);
        // The unwritable rows are added from the end to the front: 29995, then 15003, then 7. The
        // earlier ones stay in the table, so the new answer must win against a match that another
        // range finds at the same time or sooner.
        table.SetCell(DestinationColumn, kRows - 5, "late\nbreak");
        EXPECT_EQ(FindUnwritableRow(table, DestinationColumn), kRows - 5);
        table.SetCell(KeyColumn, kRows / 2 + 3, "[header]");
        EXPECT_EQ(FindUnwritableRow(table, DestinationColumn), kRows / 2 + 3);
        table.SetCell(DestinationColumn, 7, "early\nbreak");
        EXPECT_EQ(FindUnwritableRow(table, DestinationColumn), 7);
    });
}

// ---------------------------------------------------------------------------------------
// What a save drops.

TEST(CountDroppedTranslations, TranslatedEntriesOfTheRewrittenSectionsWithoutARow) {
    TranslationTable table = Table({{"a", "A"}, {"b", ""}, {"INTL_FONT", "Arial"}, {"hidden", ""}});
    // With row 0 a count of 4 covers a, b and INTL_FONT.
    table.SetRowCount(4);  // the row of "hidden" does not count
    struct Case {
        const char* name;
        std::string existing;
        std::size_t dropped;
    };
    // An entry counts as dropped if it stands in a [Quillon] section, has a text and its key has
    // no visible row. For "A=1", " a =2" and "intl_font=x" that makes 2: the reader trims " a " to
    // the known key a, while the other two differ from the table's keys in case.
    const Case cases[] = {
        {"no file", "", 0},
        {"every key has a row", "[Quillon]\r\na=1\r\nb=\r\nINTL_FONT=Tahoma\r\n", 0},
        {"one unknown key", "[Quillon]\r\na=1\r\nz=Zebra\r\n", 1},
        {"a repeated key counts once", "[Quillon]\nz=1\nz=2\ny=3\nz=4\n", 2},
        {"empty texts are not counted", "[Quillon]\nz=\ny=  \t\n", 0},
        {"a repeat with a text counts", "[Quillon]\nz=\nz=x\nz=\n", 1},
        {"keys are byte-exact", "[Quillon]\nA=1\n a =2\nintl_font=x\n", 2},
        {"a hidden row's key is unknown", "[Quillon]\nhidden=x\n", 1},
        {"no entries: comments and lines without '='", "[Quillon]\n;z=1\nnot an entry\n=x\n", 0},
        {"entries outside the section", "z=1\n[Other]\ny=2\n[Quillons]\nx=3\n[Quillon]\na=1\n[After]\nw=4\n", 0},
        {"a second section counts", "[Quillon]\nz=1\n[Other]\nq=1\n[ QUILLON ]\ny=2\nz=3\n", 2},
        {"a header behind a byte-order mark", "\xEF\xBB\xBF[Quillon]\nz=1\n", 1},
        {"a marked first line that is an entry", "\xEF\xBB\xBF[Quillon]=x\nz=1\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CountDroppedTranslations(c.existing, table), c.dropped);
        // The render agrees: exactly that many translated keys of the file are gone from it.
        std::set<std::string> before, after;
        // The set joins repeated keys, so a key counts once however often it has a text. Entries
        // of other sections get in as well, but the render keeps them, so they are not missed
        // later.
        for (const auto& [key, text] : EntriesOf(c.existing))
            if (!text.empty()) before.insert(key);
        // Here keys with an empty text count too: a key that has a row is not dropped, even if its
        // new text is empty.
        for (const auto& [key, text] : EntriesOf(RenderLanguageFile(c.existing, table, DestinationColumn)))
            after.insert(key);
        std::size_t gone = 0;
        for (const std::string& key : before) gone += after.count(key) == 0;
        EXPECT_EQ(gone, c.dropped);
    }
}

// With no rows the render would remove the section, so its translated entries are both lost; "c="
// has no text and is not counted.
TEST(CountDroppedTranslations, EmptyTableDropsTheWholeSection) {
    TranslationTable table;
    table.SetRowCount(1);
    EXPECT_EQ(CountDroppedTranslations("[Quillon]\r\na=1\r\nb=2\r\nc=\r\n", table), 2u);
}

// The file holds the even numbers 2 to 200000 and the table 1 to 100000. The numbers from 100002
// on have no row, which is half of the file's 100000 entries.
TEST(CountDroppedTranslations, ManyKeys) {
    TranslationTable table;
    table.SetRowCount(100001);
    std::string existing = "[Quillon]\n";
    for (int i = 1; i <= 100000; ++i) {
        table.SetCell(KeyColumn, i, "key." + std::to_string(i));
        existing += "key." + std::to_string(i * 2) + "=t\n";  // half of them past the rows
    }
    EXPECT_EQ(CountDroppedTranslations(existing, table), 50000u);
}

// ---------------------------------------------------------------------------------------
// Real files.

class WriterFiles : public test::TempFolderTest {
protected:
    // Opened as binary and copied through the stream buffer, so CRs, NULs and a missing last line
    // end reach the comparison unchanged. A file that cannot be opened gives an empty string.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Lists everything in the test's folder, hidden names included, so a temporary file left
    // behind by a save would show. The iterator gives no fixed order, hence the sorting.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The mask drops the file type and keeps the permission bits with setuid, setgid and sticky.
    // stat follows symbolic links, so for a link this is the mode of its target; if the call fails
    // the zeroed struct gives 0.
    static mode_t Mode(const std::string& path) {
        struct stat st {};
        ::stat(path.c_str(), &st);
        return st.st_mode & 07777;
    }
    // Builds the complete message a failed save has to give: the path as the caller passed it,
    // then the reason on a line of its own. The tests compare it whole, so a change in the wording
    // has to be made here too.
    std::string Failure(const std::string& path, const std::string& reason) const {
        return "nach " + path + " kann nicht geschrieben werden\n" + reason;
    }
};

TEST_F(WriterFiles, CreatesANewFile) {
    const TranslationTable table = Table({{"a", "1"}, {"b", ""}});
    ASSERT_TRUE(WriteLanguageFile(table, DestinationColumn, Path("new.lang")).ok());
    EXPECT_EQ(Read(Path("new.lang")), "[Quillon]\r\na=1\r\nb=\r\n");
    EXPECT_EQ(Names(), std::vector<std::string>{"new.lang"});
    // umask can be read only by setting it, so a value is put in and the old mask restored at
    // once. A new file must get the mode an ordinary creation gives, for example 0644 under a mask
    // of 022, and not the tighter mode of a temporary file.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    EXPECT_EQ(Mode(Path("new.lang")), 0666 & ~mask);
}

// The render of an empty table is empty as well, and the save still counts as a success.
TEST_F(WriterFiles, NoRowsOnAMissingFileCreatesAnEmptyFile) {
    TranslationTable table;
    table.SetRowCount(1);
    ASSERT_TRUE(WriteLanguageFile(table, DestinationColumn, Path("empty.lang")).ok());
    EXPECT_EQ(Read(Path("empty.lang")), "");
}

// The section sits between two others, so this shows the copying in front of it and behind it on
// the disk too. The list of names proves that the folder holds nothing else after a successful
// save.
TEST_F(WriterFiles, RewritesTheSectionAndKeepsTheRest) {
    const std::string before = "; Language file\r\n[Info]\r\nauthor=me\r\n\r\n[Quillon]\r\nold=1\r\n\r\n[More]\r\nm=1\r\n";
    Write("f.lang", before);
    const TranslationTable table = Table({{"k", "v"}});
    ASSERT_TRUE(WriteLanguageFile(table, DestinationColumn, Path("f.lang")).ok());
    EXPECT_EQ(Read(Path("f.lang")), "; Language file\r\n[Info]\r\nauthor=me\r\n\r\n[Quillon]\r\nk=v\r\n\r\n[More]\r\nm=1\r\n");
    EXPECT_EQ(Names(), std::vector<std::string>{"f.lang"});
}

TEST_F(WriterFiles, LfFileStaysLf) {
    Write("lf.lang", "[Other]\nx=1\n");
    ASSERT_TRUE(WriteLanguageFile(Table({{"a", "1"}}), DestinationColumn, Path("lf.lang")).ok());
    EXPECT_EQ(Read(Path("lf.lang")), "[Other]\nx=1\n[Quillon]\na=1\n");
}

TEST_F(WriterFiles, NoRowsRemovesTheSectionOfAnExistingFile) {
    Write("f.lang", "[A]\r\na=1\r\n[Quillon]\r\nold=1\r\n[B]\r\nb=1\r\n");
    TranslationTable table;
    table.SetRowCount(1);
    ASSERT_TRUE(WriteLanguageFile(table, DestinationColumn, Path("f.lang")).ok());
    EXPECT_EQ(Read(Path("f.lang")), "[A]\r\na=1\r\n[B]\r\nb=1\r\n");
}

TEST_F(WriterFiles, ReadWriteReadRoundTrip) {
    std::string source = "[Quillon]\r\n";
    for (int i = 0; i < 1000; ++i) source += "key" + std::to_string(i) + "=text " + std::to_string(i) + "\r\n";
    Write("src.lang", source);
    Write("dst.lang", "[Quillon]\r\nkey5=fünf\r\nkey999=last\r\n");
    TranslationTable table;
    ASSERT_TRUE(ReadSourceEntries(table, Path("src.lang")).result.ok());
    ASSERT_TRUE(MergeDestinationEntries(table, Path("dst.lang")).result.ok());
    ASSERT_TRUE(WriteLanguageFile(table, SourceColumn, Path("src.lang")).ok());
    // The source rows were not changed, so saving them must give back the same bytes. This holds
    // because the file already has the writer's form: one section, CRLF and no blanks around the
    // '='.
    EXPECT_EQ(Read(Path("src.lang")), source);
    ASSERT_TRUE(WriteLanguageFile(table, DestinationColumn, Path("dst.lang")).ok());
    TranslationTable again;
    ASSERT_TRUE(ReadSourceEntries(again, Path("src.lang")).result.ok());
    ASSERT_TRUE(MergeDestinationEntries(again, Path("dst.lang")).result.ok());
    for (int row = 1; row < table.RowCount(); ++row) {
        EXPECT_EQ(again.Cell(KeyColumn, row), table.Cell(KeyColumn, row));
        EXPECT_EQ(again.Cell(DestinationColumn, row), table.Cell(DestinationColumn, row));
    }
    // key0 is in row 1, so key5 is in row 6. The ü also has to survive as the bytes it was read
    // as.
    EXPECT_EQ(again.Cell(DestinationColumn, 6), "fünf");
}

TEST_F(WriterFiles, ReportsTheIdentityOfTheWrittenFile) {
    const TranslationTable table = Table({{"a", "1"}, {"b", "2"}});
    Write("f.lang", "[Keep]\r\nx=1\r\n[Quillon]\r\nold=1\r\n");
    std::filesystem::create_directory(Path("real"));
    // A relative link text counts from the folder of the link and not from the working directory.
    // The target does not exist yet, so the loop covers rewriting a file, creating one and
    // creating one through a link.
    ASSERT_EQ(::symlink("real/target.lang", Path("link.lang").c_str()), 0);
    for (const char* name : {"f.lang", "new.lang", "link.lang"}) {
        SCOPED_TRACE(name);
        FileIdentity written;
        ASSERT_TRUE(WriteLanguageFile(table, DestinationColumn, Path(name), &written).ok());
        const IdentityRead now = IdentifyFile(Path(name));
        ASSERT_TRUE(now.result.ok());
        // The identity handed out by the save must equal the one found by looking at the file
        // afterwards. A caller could otherwise take its own save for a change made by somebody
        // else.
        EXPECT_EQ(written, now.identity);
        EXPECT_EQ(written.hash, ContentHash(Read(Path(name))));
        EXPECT_FALSE(FileChangedSince(Path(name), written));
    }
    // A failed write leaves the file and so what the caller knew of it.
    const IdentityRead known = IdentifyFile(Path("f.lang"));
    ASSERT_TRUE(known.result.ok());
    FileIdentity written = known.identity;
    // One write is refused for the line break in its text, the other because the path is a folder.
    // Neither may touch `written`, which still describes the file on the disk.
    EXPECT_FALSE(WriteLanguageFile(Table({{"a", "x\ny"}}), DestinationColumn, Path("f.lang"), &written).ok());
    EXPECT_FALSE(WriteLanguageFile(table, DestinationColumn, Path("real"), &written).ok());
    EXPECT_EQ(written, known.identity);
}

TEST_F(WriterFiles, MissingFolderFailsAndCreatesNothing) {
    const std::string path = Path("no/such/folder/x.lang");
    const IoResult result = WriteLanguageFile(Table({{"a", "1"}}), DestinationColumn, path);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.message(), Failure(path, "No such file or directory"));
    // The save creates no missing folders, so not even "no" may have appeared.
    EXPECT_TRUE(Names().empty());
}

TEST_F(WriterFiles, PathThatIsAFolderFails) {
    std::filesystem::create_directory(Path("folder.lang"));
    const IoResult result = WriteLanguageFile(Table({{"a", "1"}}), DestinationColumn, Path("folder.lang"));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.message(), Failure(Path("folder.lang"), "Is a directory"));
    EXPECT_TRUE(std::filesystem::is_directory(Path("folder.lang")));
    EXPECT_EQ(Names(), std::vector<std::string>{"folder.lang"});
}

// The folder part of the path is a regular file, so the system's reason is "Not a directory", and
// the file in the way keeps its content.
TEST_F(WriterFiles, PathBelowAFileFails) {
    Write("file", "x");
    const IoResult result = WriteLanguageFile(Table({{"a", "1"}}), DestinationColumn, Path("file/x.lang"));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.message(), Failure(Path("file/x.lang"), "Not a directory"));
    EXPECT_EQ(Read(Path("file")), "x");
}

// An empty path is not taken for the current folder; it fails like a missing file.
TEST_F(WriterFiles, EmptyPathFails) {
    const IoResult result = WriteLanguageFile(Table({{"a", "1"}}), DestinationColumn, "");
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.message(), Failure("", "No such file or directory"));
}

// /dev/null exists and accepts writes, so only a look at the file type can refuse it. A save that
// renames a new file over the path would otherwise try to replace the device.
TEST_F(WriterFiles, NotARegularFileFails) {
    const IoResult result = WriteLanguageFile(Table({{"a", "1"}}), DestinationColumn, "/dev/null");
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.message(), Failure("/dev/null", "Not a regular file"));
}

// The table is checked before anything is written, so neither the file nor the folder changes. The
// reason quotes the key whose text holds the break; a key that holds one itself is not quoted, as
// it would break up the message.
TEST_F(WriterFiles, LineBreakInATextFailsAndLeavesTheFile) {
    const std::string before = "[Quillon]\r\na=old\r\n";
    Write("f.lang", before);
    const IoResult result = WriteLanguageFile(Table({{"a", "two\nlines"}}), DestinationColumn, Path("f.lang"));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.message(), Failure(Path("f.lang"), "the text of \"a\" holds a line break"));
    EXPECT_EQ(Read(Path("f.lang")), before);
    EXPECT_EQ(Names(), std::vector<std::string>{"f.lang"});
    // A repeated key is written with its last row's text, and named once.
    const IoResult repeated =
        WriteLanguageFile(Table({{"ok", "1"}, {"MENU_FILE", "1"}, {"MENU_FILE", "x\n"}}), DestinationColumn, Path("f.lang"));
    EXPECT_EQ(repeated.message(), Failure(Path("f.lang"), "the text of \"MENU_FILE\" holds a line break"));
    const IoResult key = WriteLanguageFile(Table({{"a\nb", "1"}}), DestinationColumn, Path("f.lang"));
    EXPECT_EQ(key.message(), Failure(Path("f.lang"), "a key holds a line break"));
    EXPECT_EQ(Read(Path("f.lang")), before);
    const IoResult header = WriteLanguageFile(Table({{"[Other]", "x"}}), DestinationColumn, Path("g.lang"));
    EXPECT_EQ(header.message(), Failure(Path("g.lang"), "a key begins with \"[\""));
    // g.lang did not exist, and a refused save must not create it either.
    EXPECT_EQ(Names(), std::vector<std::string>{"f.lang"});
}

// KeyColumn holds no texts to write, so it is refused before a file is created.
TEST_F(WriterFiles, BadColumnFails) {
    EXPECT_FALSE(WriteLanguageFile(Table({{"a", "1"}}), KeyColumn, Path("f.lang")).ok());
    EXPECT_TRUE(Names().empty());
}

// Two modes are tried, and neither is what a new file gets under the common mask 022. A save that
// puts a new file in the place of the old one therefore has to carry the mode over.
TEST_F(WriterFiles, KeepsPermissions) {
    Write("f.lang", "[Quillon]\r\na=1\r\n");
    ::chmod(Path("f.lang").c_str(), 0640);
    ASSERT_TRUE(WriteLanguageFile(Table({{"a", "2"}}), DestinationColumn, Path("f.lang")).ok());
    EXPECT_EQ(Mode(Path("f.lang")), 0640u);
    ::chmod(Path("f.lang").c_str(), 0604);
    ASSERT_TRUE(WriteLanguageFile(Table({{"a", "3"}}), DestinationColumn, Path("f.lang")).ok());
    EXPECT_EQ(Mode(Path("f.lang")), 0604u);
    EXPECT_EQ(Read(Path("f.lang")), "[Quillon]\r\na=3\r\n");
}

// The save has to follow link2.lang to link.lang and on to the target, and replace the file there.
// Renaming a new file over the path given would turn the link into a regular file and leave the
// target with its old content.
TEST_F(WriterFiles, WritesThroughASymbolicLink) {
    std::filesystem::create_directory(Path("real"));
    Write("real/target.lang", "[Keep]\nx=1\n");
    ::chmod(Path("real/target.lang").c_str(), 0600);
    ASSERT_EQ(::symlink("real/target.lang", Path("link.lang").c_str()), 0);
    ASSERT_EQ(::symlink("link.lang", Path("link2.lang").c_str()), 0);  // a chain of links
    ASSERT_TRUE(WriteLanguageFile(Table({{"a", "1"}}), DestinationColumn, Path("link2.lang")).ok());
    EXPECT_TRUE(std::filesystem::is_symlink(Path("link.lang")));
    EXPECT_TRUE(std::filesystem::is_symlink(Path("link2.lang")));
    EXPECT_EQ(Read(Path("real/target.lang")), "[Keep]\nx=1\n[Quillon]\na=1\n");
    EXPECT_EQ(Mode(Path("real/target.lang")), 0600u);
    // Names() lists the top folder without going into "real", so this shows that nothing was left
    // beside the links.
    EXPECT_EQ(Names(), (std::vector<std::string>{"link.lang", "link2.lang", "real"}));
}

// A link whose target is missing is not an error: the new file appears under the name the link
// points to, and the link stays.
TEST_F(WriterFiles, DanglingSymbolicLinkCreatesItsTarget) {
    ASSERT_EQ(::symlink("made.lang", Path("link.lang").c_str()), 0);
    ASSERT_TRUE(WriteLanguageFile(Table({{"a", "1"}}), DestinationColumn, Path("link.lang")).ok());
    EXPECT_TRUE(std::filesystem::is_symlink(Path("link.lang")));
    EXPECT_EQ(Read(Path("made.lang")), "[Quillon]\r\na=1\r\n");
}

// symlink does not ask whether its target exists, so the two links can be made to point at each
// other. Following them has to end with the system's error and not run forever.
TEST_F(WriterFiles, SymbolicLinkLoopFails) {
    ASSERT_EQ(::symlink("b.lang", Path("a.lang").c_str()), 0);
    ASSERT_EQ(::symlink("a.lang", Path("b.lang").c_str()), 0);
    const IoResult result = WriteLanguageFile(Table({{"a", "1"}}), DestinationColumn, Path("a.lang"));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.message(), Failure(Path("a.lang"), "Too many levels of symbolic links"));
}

TEST_F(WriterFiles, RelativePathWithoutFolder) {
    const std::string cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    const IoResult result = WriteLanguageFile(Table({{"a", "1"}}), DestinationColumn, "plain.lang");
    // The working directory belongs to the whole process. It is put back before the assertion,
    // which leaves the test when it fails and would hand the wrong folder to later tests.
    std::filesystem::current_path(cwd);
    ASSERT_TRUE(result.ok()) << result.message();
    EXPECT_EQ(Read(Path("plain.lang")), "[Quillon]\r\na=1\r\n");
}

// Root writes whatever the permissions: the save runs as an unprivileged user then. The file
// would be written in place, but its backup has nowhere to go.
TEST_F(WriterFiles, UnwritableFolderWithoutACacheFolderLeavesTheOldFile) {
    const std::string before = "[Quillon]\r\na=old\r\n";
    Write("f.lang", before);
    test::HandToChild(Path("f.lang"));
    test::HandToChild(dir_);
    ::chmod(dir_.c_str(), 0500);
    const test::ChildOutcome outcome = test::RunInChild(test::ChildLimits::Unprivileged(), [&] {
        ::unsetenv("XDG_CACHE_HOME");
        ::unsetenv("HOME");
        return WriteLanguageFile(Table({{"a", "new"}}), DestinationColumn, Path("f.lang")).message();
    });
    ::chmod(dir_.c_str(), 0700);
    // By now the folder has its write permission back, so the skip or a failed check below leaves
    // a folder that can be cleaned up.
    if (!outcome.skipped.empty()) GTEST_SKIP() << outcome.skipped;
    EXPECT_EQ(outcome.output, Failure(Path("f.lang"), "its folder takes no new file, and there is no cache folder "
                                                      "for its backup (HOME is not set)"));
    EXPECT_EQ(Read(Path("f.lang")), before);
    EXPECT_EQ(Names(), std::vector<std::string>{"f.lang"});
}

// Also when run as root, who may write any file: a file nobody may write stays as it is.
TEST_F(WriterFiles, ReadOnlyFileIsNotReplaced) {
    const std::string before = "[Quillon]\r\na=old\r\n";
    Write("f.lang", before);
    ::chmod(Path("f.lang").c_str(), 0444);
    const IoResult result = WriteLanguageFile(Table({{"a", "new"}}), DestinationColumn, Path("f.lang"));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.message(), Failure(Path("f.lang"), "Permission denied"));
    EXPECT_EQ(Read(Path("f.lang")), before);
    EXPECT_EQ(Names(), std::vector<std::string>{"f.lang"});
}

// Mode 0200 lets the owner write but not read. The other sections can be kept only if the old
// bytes are known, so a file that cannot be read must not be rewritten: [Keep] would be lost.
TEST_F(WriterFiles, UnreadableExistingFileFails) {
    Write("f.lang", "[Keep]\r\nx=1\r\n");
    test::HandToChild(Path("f.lang"));
    ::chmod(Path("f.lang").c_str(), 0200);
    const test::ChildOutcome outcome = test::RunInChild(test::ChildLimits::Unprivileged(), [&] {
        return WriteLanguageFile(Table({{"a", "new"}}), DestinationColumn, Path("f.lang")).message();
    });
    ::chmod(Path("f.lang").c_str(), 0600);
    if (!outcome.skipped.empty()) GTEST_SKIP() << outcome.skipped;
    EXPECT_EQ(outcome.output, Failure(Path("f.lang"), "Permission denied"));
    EXPECT_EQ(Read(Path("f.lang")), "[Keep]\r\nx=1\r\n");
}

TEST_F(WriterFiles, FullDiskLeavesTheOldFileAndNoTemporary) {
    const std::string before = "[Keep]\r\nx=1\r\n[Quillon]\r\na=old\r\n";
    Write("f.lang", before);
    TranslationTable table;
    // The 20000 lines have at least 57 bytes each, "key1=", 50 letters and CRLF, so more than 1.1
    // million in all. That is far past the limit of 65536 set below, and the writing fails midway.
    table.SetRowCount(20001);
    for (int row = 1; row <= 20000; ++row) {
        table.SetCell(KeyColumn, row, "key" + std::to_string(row));
        table.SetCell(DestinationColumn, row, std::string(50, 't'));
    }
    // The limit is set in a child because it holds for the whole process and its hard value, once
    // lowered, cannot be raised again without privileges.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A file-size limit stands in for a full disk: writes beyond it fail with EFBIG.
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {};
        limit.rlim_cur = limit.rlim_max = 64 * 1024;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const IoResult result = WriteLanguageFile(table, DestinationColumn, Path("f.lang"));
        // The child reports through its exit code alone, 0 for the expected message. It leaves
        // with _exit, so destructors and exit handlers copied from the parent do not run on files
        // the parent still checks.
        const bool expected = result.message() == Failure(Path("f.lang"), "File too large");
        ::_exit(expected ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit code, so this comes before WEXITSTATUS is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Part of the new content was written before the failure. The old bytes being intact and the
    // folder holding one name show that it went to another file, which was removed again.
    EXPECT_EQ(Read(Path("f.lang")), before);
    EXPECT_EQ(Names(), std::vector<std::string>{"f.lang"});
}

}  // namespace
}  // namespace parlex
