// The exchange library as the window calls it: tables in, results out.

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "entry_comments.h"
#include "exchange_fixture.h"
#include "export_units.h"
#include "import_translations.h"
#include "language_file.h"
#include "language_writer.h"
#include "metadata.h"
#include "section_entries.h"
#include "translation_units.h"
#include "worker_counts.h"

namespace parlex::exchange::test {
namespace {

// Rows 1..n with keys and destination texts; RowCount n+1.
TranslationTable Table(std::initializer_list<std::pair<std::string_view, std::string_view>> rows) {
    TranslationTable table;
    int row = 0;
    for (const auto& [key, text] : rows) {
        ++row;
        table.SetCell(KeyColumn, row, key);
        table.SetCell(DestinationColumn, row, text);
    }
    // Row 0 holds no entry, so the count is one more than the rows: four pairs give 5, and an
    // empty list gives 1.
    table.SetRowCount(row + 1);
    return table;
}

TranslationUnits Units(std::initializer_list<TranslationUnit> list) {
    TranslationUnits units;
    for (const TranslationUnit& unit : list) units.Add(unit);
    return units;
}

std::vector<std::string> DestinationTexts(const TranslationTable& table) {
    std::vector<std::string> texts;
    for (int row = 1; row < table.RowCount(); ++row) texts.emplace_back(table.Cell(DestinationColumn, row));
    return texts;
}

// Windows charset numbers, whose code pages are 1251 and 1258; the bytes in the tables below are
// in those.
constexpr int kRussian = 204, kVietnamese = 163;

TEST(ImportTranslations, TakesTheLastUnitOfAKeyIntoEveryRowOfIt) {
    TranslationTable table = Table({{"A", "old"}, {"B", ""}, {"A", "old"}, {"C", "\xE0"}});
    const TranslationUnits units = Units({{"A", "first", false},
                                          {"B", " \t бэ  ", false},  // trimmed as the reader trims
                                          {"A", "second", false},
                                          {"C", "а", false},         // already the text: no change
                                          {"Z", "зед", false},
                                          {"Z", "again", false},
                                          {"Y", "", false}});        // empty: nothing, not even unknown
    const ImportResult result = ImportTranslations(table, kRussian, units, {});
    ASSERT_TRUE(result.error.ok());
    EXPECT_FALSE(result.refused());
    EXPECT_EQ(result.unknownKeys, std::vector<std::string>{"Z"});
    // Keys and cells are counted apart: A and B are 2 keys, but A stands in rows 1 and 3, so with
    // B's row 2 there are 3 cells. C already reads as its translation and Y's is empty, so neither
    // adds a cell. Z is told once although two units carry it.
    EXPECT_EQ(result.changedKeys, 2u);
    EXPECT_EQ(result.unchangedKeys, 1u);
    EXPECT_EQ(result.untranslated, 1u);
    EXPECT_EQ(result.change.CellCount(), 3u);
    EXPECT_EQ(result.change.FirstRow(), 1);

    // One step: applied and taken back whole, as the window's undo does.
    const std::vector<std::string> before = DestinationTexts(table);
    result.change.Apply(table);
    EXPECT_EQ(DestinationTexts(table), (std::vector<std::string>{"second", "\xE1\xFD", "second", "\xE0"}));
    result.change.Revert(table);
    EXPECT_EQ(DestinationTexts(table), before);
}

TEST(ImportTranslations, FuzzyUnitsCountOnlyWhenAskedFor) {
    const TranslationTable table = Table({{"A", ""}});
    // The text itself could be stored, so the flag alone decides. Skipping is no refusal: the
    // change is merely empty and the unit counted.
    const TranslationUnits units = Units({{"A", "fuzzy", true}});
    const ImportResult skipped = ImportTranslations(table, kRussian, units, {});
    EXPECT_TRUE(skipped.change.empty());
    EXPECT_EQ(skipped.fuzzySkipped, 1u);
    const ImportResult taken = ImportTranslations(table, kRussian, units, {.takeFuzzy = true});
    EXPECT_EQ(taken.change.CellCount(), 1u);
}

TEST(ImportTranslations, RefusesWholeAndTellsEveryKeyWithItsCharacters) {
    const TranslationTable table =
        Table({{"A", ""}, {"B", ""}, {"C", ""}, {"D", "\x98"}, {"E", ""}, {"F", "one\rtwo"}});
    // A could be stored, but one refusal withholds the whole change. B's repeated character is
    // listed once, in order of first appearance, and ü joins it because CP1251 has no such letter.
    // E and F bring the same text with a carriage return: F's row already holds it, so it counts
    // as unchanged, while E's row is empty and would have to take a line break.
    const TranslationUnits units = Units({{"A", "Привет", false},
                                          {"B", "中文 и 中 ü", false},
                                          {"C", "one\ntwo", false},
                                          {"D", "\u0098", false},  // the C1 control that D decodes to
                                          {"E", "one\rtwo", false},
                                          {"F", "one\rtwo", false},  // as the file has it: no change
                                          {"INTL_CHARSET", "ANSI_CHARSET", false}});
    const ImportResult result = ImportTranslations(table, kRussian, units, {});
    ASSERT_TRUE(result.refused());
    EXPECT_TRUE(result.change.empty());
    ASSERT_EQ(result.refusals.size(), 3u);
    EXPECT_EQ(result.refusals[0].key, "B");
    EXPECT_EQ(result.refusals[0].unencodable, (std::vector<char32_t>{U'中', U'文', U'ü'}));
    EXPECT_FALSE(result.refusals[0].lineBreak);
    EXPECT_EQ(result.refusals[1].key, "C");
    EXPECT_TRUE(result.refusals[1].lineBreak);
    EXPECT_EQ(result.refusals[2].key, "E");
    EXPECT_TRUE(result.refusals[2].lineBreak);
    EXPECT_EQ(result.unchangedKeys, 2u);  // D and F
    EXPECT_EQ(result.metadataKeys, std::vector<std::string>{"INTL_CHARSET"});
}

TEST(ImportTranslations, KeepsBytesThatAlreadyReadAsTheTranslation) {
    // CP1258 writes "ệ" as a base letter and a combining mark; the encoder would choose other bytes.
    const TranslationTable table = Table({{"A", "Vi\xEA\xF2t"}});
    // The row's text and the translation are compared as characters, a base letter with its mark
    // being equal to the single letter. Compared as bytes they could differ, and the import would
    // rewrite an entry whose text is already right.
    const ImportResult result = ImportTranslations(table, kVietnamese, Units({{"A", "Việt", false}}), {});
    EXPECT_TRUE(result.change.empty());
    EXPECT_EQ(result.unchangedKeys, 1u);
}

TEST(ImportTranslations, FindsKeysBeyondAsciiInTheDestinationsCodePage) {
    const TranslationTable table = Table({{"\xCA\xEB\xFE\xF7", ""}});  // "Ключ" in CP1251
    // The unit's key is UTF-8 and the table's is in the file's code page, so the two meet only
    // after conversion by the charset passed in; a comparison of bytes would tell the key as
    // unknown.
    const ImportResult result = ImportTranslations(table, kRussian, Units({{"Ключ", "Значение", false}}), {});
    EXPECT_TRUE(result.unknownKeys.empty());
    EXPECT_EQ(result.change.CellCount(), 1u);
}

// PO and XLIFF written by the exporters read back through libgettextpo and pugixml as they were.
class WriterReaderAgreement : public ExchangeTest {};

TEST_F(WriterReaderAgreement, AwkwardTextsComeBackAsWritten) {
    TranslationTable table;
    // The backslash and n in "C:\dir\n" are two characters, which PO must escape or they come back
    // as a line break. The literal "&amp;" must be escaped again in XML. An XML parser reads a raw
    // carriage return as a line feed, so it has to be written as a character reference. The outer
    // spaces must survive as well: trimming is left to ImportTranslations.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"Quote\"s", "say \"hi\""},      {"Back\\slash", "C:\\dir\\n"}, {"Tab\tKey", "a\tb"},
        {"Amp&<>", "&amp; <b> ]]> -->"}, {"Cr", "one\rtwo"},           {"Spaces", "  two  spaces  "},
        {"Apos'", "it's"},
    };
    int row = 0;
    for (const auto& [key, text] : rows) {
        ++row;
        table.SetCell(KeyColumn, row, key);
        table.SetCell(SourceColumn, row, "source " + key);
        table.SetCell(DestinationColumn, row, text);
    }
    table.SetRowCount(row + 1);
    const ExportSource source{table, {}, 1, 1, "odd \"name\"\n.lang"};
    for (const char* name : {"odd.po", "odd.xlf"}) {
        SCOPED_TRACE(name);
        ExportReport report;
        ASSERT_TRUE(ExportUnits(source, Path(name), ExportOptions{}, &report).ok());
        EXPECT_EQ(report.units, rows.size());
        TranslationUnits units;
        const IoResult read = ReadTranslationUnits(Path(name), *FormatForPath(name), units);
        ASSERT_TRUE(read.ok()) << read.message();
        std::vector<std::pair<std::string, std::string>> back;
        for (const TranslationUnit& unit : units.units()) {
            back.emplace_back(unit.key, unit.translation);
            EXPECT_FALSE(unit.fuzzy);
        }
        EXPECT_EQ(back, rows);
    }
}

TEST(ExportUnits, LanguageTagsAreCheckedLetters) {
    // Only the form is checked, not whether such a language exists: x-klingon passes. The longest
    // of the refused tags has 36 characters.
    for (const char* good : {"en", "pt-BR", "zh_Hant", "und", "x-klingon"}) EXPECT_TRUE(IsLanguageTag(good)) << good;
    for (const char* bad : {"", "de\n", "de\"", "de xx", "été", "a-very-long-language-tag-of-36-chars"})
        EXPECT_FALSE(IsLanguageTag(bad)) << bad;
}

TEST(LanguageFileFacts, CommentsDirectlyAboveAnEntry) {
    const std::string file =
        "; header comment\r\n[Quillon]\r\n;one\r\n;  two  \r\nA=1\r\nB=2\r\n; cut off\r\n\r\nC=3\r\n"
        "[Other]\r\n; under a header\r\nD=4\r\n;\r\nE=5\r\n; at the end\r\n";
    // Rows count the entries of the whole file, with or without a comment and across sections: A
    // to E are 1 to 5, so D is 4. The first comment is followed by a header and "cut off" by a
    // blank line, so neither belongs to an entry, and the last has no entry after it. A bare ";"
    // still gives a comment, with an empty text.
    const std::vector<EntryComment> comments = CollectEntryComments(file);
    ASSERT_EQ(comments.size(), 3u);
    EXPECT_EQ(comments[0].row, 1);
    EXPECT_EQ(comments[0].lines, "one\ntwo");
    EXPECT_EQ(comments[1].row, 4);
    EXPECT_EQ(comments[1].lines, "under a header");
    EXPECT_EQ(comments[2].row, 5);
    EXPECT_EQ(comments[2].lines, "");
}

// Large enough to be read in pieces; runs of comments long enough to straddle any cut, and
// comment-only stretches with blank lines and entries without comments between them.
TEST(LanguageFileFacts, CommentsOfALargeFileReadInPiecesKeepTheirRows) {
    std::string file = "[Quillon]\r\n";
    std::vector<EntryComment> expected;
    int row = 0;
    for (int i = 0; file.size() < (40u << 20); ++i) {
        // Every seventh entry gets 3000 lines, the others none, one or two. The blank line further
        // down hits long runs too: entry 49 has 3000 lines (49 % 7 is 0) and is cut off (49 % 11
        // is 5), so it must yield no comment at all.
        const int lines = i % 7 == 0 ? 3000 : i % 3;  // 3000 lines of comment: about 60 KB
        std::string run;
        for (int k = 0; k < lines; ++k) {
            file += "; comment " + std::to_string(i) + "." + std::to_string(k) + "\r\n";
            run += (k ? "\n" : "") + ("comment " + std::to_string(i) + "." + std::to_string(k));
        }
        if (i % 11 == 5) file += "\r\n";  // a blank line cuts the run off
        file += "K" + std::to_string(i) + "=text " + std::string(static_cast<std::size_t>(i % 40), 'x') + "\r\n";
        ++row;
        if (lines > 0 && i % 11 != 5) expected.push_back({row, run});
    }
    const std::vector<EntryComment> comments = CollectEntryComments(file);
    ASSERT_EQ(comments.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(comments[i].row, expected[i].row) << i;
        ASSERT_TRUE(comments[i].lines == expected[i].lines) << "comment " << i;  // runs too long to print
    }
}

TEST(LanguageFileFacts, CharsetOfFileFollowsIntlCharsetRules) {
    // The section does not matter, and an unknown name leaves the earlier one standing: Greek in
    // [Other] outlasts NOT_A_CHARSET and gives 161. An empty value is different, as it sets Thai
    // back to 1. The last text is built with its length, 57, because the NUL in it would otherwise
    // end it after the first line.
    const struct {
        std::string file;
        int charset;
    } cases[] = {
        {"[Quillon]\nA=1\n", 1},
        {"[Quillon]\nINTL_CHARSET=RUSSIAN_CHARSET\n", 204},
        {"[Other]\nINTL_CHARSET=GREEK_CHARSET\n[Quillon]\nINTL_CHARSET=NOT_A_CHARSET\n", 161},
        {"INTL_CHARSET=THAI_CHARSET\nINTL_CHARSET=\n", 1},
        // only a line whose key it is counts, wherever the name stands
        {"A=INTL_CHARSET=GREEK_CHARSET\r\n;INTL_CHARSET=GREEK_CHARSET\r\n  INTL_CHARSET = THAI_CHARSET \r\n", 222},
        {"x\nINTL_CHARSETS=GREEK_CHARSET\nINTL_CHARSET=RUSSIAN_CHARSET INTL_CHARSET", 1},
        {std::string("A=1\n\0INTL_CHARSET=GREEK_CHARSET\nINTL_CHARSET=THAI_CHARSET", 57), 222},
    };
    for (const auto& c : cases) EXPECT_EQ(CharsetOfFile(c.file), c.charset) << c.file;
}

// The import changes the section the writer rewrites: the section reader and the writer must
// agree on every kind of header line.
TEST(LanguageFileFacts, SectionEntriesAreTheOnesTheWriterRewrites) {
    using namespace std::string_literals;
    // The value tells where an entry belongs: "in" and the numbers are in the section, "out" is
    // not. A header counts whatever its case, inner spaces, trailing text or missing bracket, but
    // not when "=" follows it. The s suffix keeps the NULs inside the literals.
    const std::string files[] = {
        "A=out\n[Quillon]\nB=in\n[Other]\nC=out\n"s,
        "[ quillon ]\nB=in\n[QUILLON\nC=in\n[Quillon] trailing\nD=in\n"s,
        "\xEF\xBB\xBF[Quillon]\nB=in\n"s,
        "\xEF\xBB\xBF[Quillon]=x\nB=out\n"s,
        "[Quil\0lon]\nB=out\n[Quillon\0]x\nC=in\n  [Other]\nD=out\n[Quillon]\nE=in\n\t[Quillonx]\nF=out\n"s,
        "[Quillon]\nB=1\n[Other]\nC=out\n[quillon]\nB=2\nD=in\n"s,
    };
    parlex::test::AtEveryWorkerCount([&] {
        for (const std::string& file : files) {
            SCOPED_TRACE(file);
            TranslationTable section = ReadSectionEntriesFrom(file);
            std::size_t translated = 0;
            for (int row = 1; row < section.RowCount(); ++row) {
                EXPECT_NE(section.Cell(DestinationColumn, row), "out");
                translated += section.Cell(DestinationColumn, row).empty() ? 0 : 1;
            }
            // Every entry the writer would drop is in the table, and the table holds no other.
            EXPECT_EQ(CountDroppedTranslations(file, section), 0u);
            // A table with row 0 alone lacks every translation, so the number the writer would
            // drop is the number of distinct translated keys in the section.
            TranslationTable none;
            none.SetRowCount(1);
            const std::size_t keys = CountDroppedTranslations(file, none);
            // The writer puts each key down once, so reading its output back gives the distinct
            // keys. In the last file B stands twice and D once: 3 translated rows, but 2 keys.
            TranslationTable distinct = ReadSectionEntriesFrom(RenderLanguageFile(file, section, DestinationColumn));
            EXPECT_EQ(static_cast<std::size_t>(distinct.RowCount() - 1), keys);
            EXPECT_LE(keys, translated);
        }
    });
}

TEST(LanguageFileFacts, AllEntriesInSection) {
    using namespace std::string_literals;
    // True means that no entry lies outside the section, so an empty file passes, and so does one
    // whose [Other] holds only comments. An entry before the first header is outside, and coming
    // back to [Quillon] does not make up for B in [Other].
    const std::pair<std::string, bool> cases[] = {
        {"[Quillon]\r\nA=1\r\n", true},
        {"", true},
        {"; only a comment\n[Other]\n;x\n[quillon]\nA=1", true},
        {"\xEF\xBB\xBF[Quillon]\nA=1\n", true},
        {"A=1\n[Quillon]\nB=1\n", false},
        {"[Quillon]\nA=1\n[Other]\nB=2\n[Quillon]\nC=3\n", false},
        {"[Quillonx]\nA=1\n", false},
    };
    parlex::test::AtEveryWorkerCount([&] {
        for (const auto& [file, all] : cases) EXPECT_EQ(AllEntriesInSection(file), all) << file;
    });
}

// A file large enough to be read in pieces at once: runs of lines in and out of the section,
// long enough that whole pieces hold no header, give the rows one reading in order gives.
TEST(LanguageFileFacts, ALargeFileReadInPiecesGivesTheSectionsEntriesInOrder) {
    struct HeaderLine {
        const char* line;
        bool written;
    };
    const HeaderLine headers[] = {{"[Quillon]", true}, {"[ quillon ] note", true}, {"[Other]", false},
                                  {"  [Other]", false}, {"[Quillonx]", false}, {"[QUILLON", true}};
    std::mt19937 random(7);
    std::string file = "\xEF\xBB\xBF[Quillon]\r\n";
    bool inSection = true;
    std::vector<std::pair<std::string, std::string>> expected;
    for (int line = 0; file.size() < (std::size_t{14} << 20); ++line) {
        // Of 200,000 values 4 give a header, about one line in 50,000, which leaves stretches of
        // about a megabyte on average without any; 2,996 give a comment or a blank line, and the
        // rest an entry.
        const unsigned pick = static_cast<unsigned>(random() % 200000);
        if (pick < 4) {
            const HeaderLine& header = headers[random() % std::size(headers)];
            file.append(header.line).append("\r\n");
            inSection = header.written;
        } else if (pick < 3000) {
            file.append(pick % 2 ? "; a comment\r\n" : "\r\n");
        } else {
            // The line number makes each key unique, so a row that is lost, doubled or out of
            // order cannot pass for another.
            const std::string key = "key" + std::to_string(line), text = "text " + std::to_string(pick);
            file.append(key).append(" = ").append(text).append("\r\n");
            if (inSection) expected.emplace_back(key, text);
        }
    }
    std::size_t entries = 0;
    ForEachLanguageEntry(file, [&](const LanguageEntry&) { ++entries; });
    EXPECT_EQ(AllEntriesInSection(file), entries == expected.size());
    // One line of x's as long as the whole file has no "=" and so is no entry. The section opened
    // before it must still hold after it, even for pieces that lie wholly inside that line.
    EXPECT_TRUE(AllEntriesInSection("[Quillon]\n" + std::string(file.size(), 'x') + "\nA=1\n"));
    EXPECT_FALSE(AllEntriesInSection("[Quillon]\n" + std::string(file.size(), 'x') + "\n[Other]\nA=1\n"));
    const TranslationTable table = ReadSectionEntriesFrom(file);
    ASSERT_EQ(static_cast<std::size_t>(table.RowCount() - 1), expected.size());
    for (int row = 1; row < table.RowCount(); ++row) {
        const auto& [key, text] = expected[static_cast<std::size_t>(row - 1)];
        ASSERT_EQ(table.Cell(KeyColumn, row), key) << row;
        ASSERT_EQ(table.Cell(DestinationColumn, row), text) << row;
        ASSERT_EQ(table.Cell(SourceColumn, row), "") << row;
    }
}

}  // namespace
}  // namespace parlex::exchange::test
