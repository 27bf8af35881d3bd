/*
 * Checks word counts, accelerator marks, the limits file and glossary lookup on small literal
 * inputs with exact expected results. Bytes in a code page pass through Decoded first, since
 * CountWords and the glossary check take decoded characters. The glossary tests build a Glossary
 * from CSV text with Read, then run a GlossaryCheck on one row through GlossaryDetail or ask Find
 * directly.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "accelerator_marks.h"
#include "check_limits.h"
#include "code_page.h"
#include "code_page_characters.h"
#include "glossary.h"
#include "text_checks.h"
#include "translation_checks.h"
#include "word_count.h"

namespace parlex {
namespace {

// Charset numbers as MakeCodePage takes them, not code page numbers: 128 stands for cp932 and 204
// for cp1251.
constexpr int kCp1252 = 1, kCp932 = 128, kCp1251 = 204;

std::u32string Decoded(std::string_view bytes, int charset) {
    DecodedText text;
    CodePageCharacters::Of(*MakeCodePage(charset))->Decode(bytes, text);
    return text.characters;
}

TEST(WordCount, WordsAsTheCodePageReadsThem) {
    struct Case {
        std::string_view bytes;
        int charset;
        std::size_t words;
    };
    // In "%s: 3 files" the placeholder, the number and the word count one each; punctuation alone
    // counts nothing. The cp932 case has 14 bytes for 7 characters, and second bytes such as 0x74
    // and 0x43 are ASCII letters by themselves, so counting needs decoded text.
    const Case cases[]{
        {"g\xE9n\xE9rosit\xE9", kCp1252, 1},                    // générosité
        {"l'\xE9t\xE9 est l\xE0", kCp1252, 3},                  // l'été est là: the apostrophe joins
        {"\xCE\xF2\xEA\xF0\xFB\xF2\xFC \xF4\xE0\xE9\xEB", kCp1251, 2},  // Открыть файл
        {"%s: 3 files", kCp1252, 3},
        {"\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xF0\x8A\x4A\x82\xAD", kCp932, 7},  // ファイルを開く: kana and kanji each
        {"", kCp1252, 0},
        {" - ... ", kCp1252, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(CountWords(Decoded(c.bytes, c.charset)), c.words) << c.bytes;
    // The second argument caps the count: of four words only 3 are reported.
    EXPECT_EQ(CountWords(U"one two three four", 3), 3u);
}

TEST(AcceleratorMarks, TextAsTheUserSeesIt) {
    struct Case {
        std::u32string_view text, shown;
        // An index into shown, not text: the C of "Fish && &Chips" is at 9 in the text but at 7
        // once two ampersands are gone.
        std::optional<std::size_t> underlined;
    };
    // A doubled & gives a plain one without an underline, a & before a space or at the end stays,
    // and of two marks both are dropped but the first is underlined.
    const Case cases[]{
        {U"&Datei", U"Datei", 0},           {U"Save &as...", U"Save as...", 5}, {U"Fish && &Chips", U"Fish & Chips", 7},
        {U"R&&D", U"R&D", std::nullopt},     {U"A & B", U"A & B", std::nullopt}, {U"end&", U"end&", std::nullopt},
        {U"&A&B", U"AB", 0},
    };
    for (const Case& c : cases) {
        const ShownText shown = ShowAccelerators(c.text);
        EXPECT_EQ(shown.characters, c.shown) << ToUtf8(c.text);
        EXPECT_EQ(shown.underlined, c.underlined) << ToUtf8(c.text);
    }
}

TEST(CheckLimits, LinesOfTheLimitsFile) {
    const LimitsRead read = ParseCheckLimits(
        "# widths\r\n"
        "OK_BUTTON\t1.8\r\n"
        "TITLE\t240\n"
        "HINT\t120px\n"
        "\n"
        "accelerator-group\tfile\tMENU_OPEN\tMENU_PRINT\n"
        "accelerator-group\tfile\tMENU_SAVE\n"
        "BAD\t-2\n"
        "BAD\t1.5x\n"
        "NO_LIMIT\n"
        "accelerator-group\t\tX\n"
        "BAD\t\x1b[31m\n"
        "TITLE\t300");
    EXPECT_EQ(read.limits.widths.at("OK_BUTTON"), (WidthLimit{1.8, std::nullopt}));
    EXPECT_EQ(read.limits.widths.at("TITLE"), (WidthLimit{std::nullopt, 300.0}));
    EXPECT_EQ(read.limits.widths.at("HINT"), (WidthLimit{std::nullopt, 120.0}));
    EXPECT_EQ(read.limits.widths.count("BAD"), 0u);
    EXPECT_EQ(read.limits.groups.size(), 3u);
    EXPECT_EQ(read.limits.groups.at("MENU_SAVE"), "file");
    EXPECT_EQ(read.errors,
              (std::vector<std::string>{"line 8: '-2' is neither a ratio such as 1.8 nor pixels such as 240",
                                        "line 9: '1.5x' is neither a ratio such as 1.8 nor pixels such as 240",
                                        "line 10: not KEY<TAB>LIMIT nor accelerator-group<TAB>NAME<TAB>KEY...",
                                        "line 11: the group has no name",
                                        "line 12: '\\x1b[31m' is neither a ratio such as 1.8 nor pixels such as 240"}));
}

Glossary Read(std::string_view csv) {
    Glossary glossary;
    EXPECT_TRUE(ReadCsvGlossary(csv, glossary).ok());
    return glossary;
}

std::optional<std::string> GlossaryDetail(const Glossary& glossary, std::string_view source, std::string_view translation,
                                          int charset = kCp1252) {
    GlossaryCheck check(glossary);
    const std::u32string s = Decoded(source, kCp1252), t = Decoded(translation, charset);
    std::vector<Finding> findings;
    check.Check(RowTexts{1, "k", source, translation, s, t}, findings);
    if (findings.empty()) return std::nullopt;
    // Missing terms of one row share one finding, their details joined by a semicolon.
    EXPECT_EQ(findings.size(), 1u);
    return findings[0].detail;
}

TEST(Glossary, TermsWithoutTheirTranslation) {
    const Glossary glossary = Read(
        "\xEF\xBB\xBFsource,target,note\n"
        "file,Datei\n"
        "file,Akte,legal\n"
        "\"save as\",\"Speichern unter\"\n"
        "print,\xD0\xBF\xD0\xB5\xD1\x87\xD0\xB0\xD1\x82\xD1\x8C\n");  // печать
    struct Case {
        std::string_view source, translation;
        std::optional<std::string_view> detail;
        int charset = kCp1252;
    };
    // A translation may start a longer word, as Datei does in Dateien, but not end one, as in
    // Bilddatei. Literals are split after \xF6 because a hex escape takes in the hex digits that
    // follow, and f is one.
    const Case cases[]{
        {"Open the file", "Das Dokument \xF6" "ffnen", "\"file\" is to be translated \"Datei\" or \"Akte\""},
        {"Open the file", "Die DATEI \xF6" "ffnen", std::nullopt},        // case folded
        {"Two files", "Zwei Dateien", std::nullopt},                   // not the whole word "file"
        {"Open the File", "Die Dateien \xF6" "ffnen", std::nullopt},    // a word starting with a translation
        {"Open the file", "Die Bilddatei", "\"file\" is to be translated \"Datei\" or \"Akte\""},
        {"Save As...", "Speichern unter...", std::nullopt},
        {"Save as file", "Sichern", "\"save as\" is to be translated \"Speichern unter\"; \"file\" is to be translated \"Datei\" or \"Akte\""},
        {"file, file", "x", "\"file\" is to be translated \"Datei\" or \"Akte\""},
        {"PRINT", "\xCF\xC5\xD7\xC0\xD2\xDC", std::nullopt, kCp1251},  // ПЕЧАТЬ
        {"Print", "\xE2\xFB\xE2\xEE\xE4", "\"print\" is to be translated \"\xD0\xBF\xD0\xB5\xD1\x87\xD0\xB0\xD1\x82\xD1\x8C\"", kCp1251},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GlossaryDetail(glossary, c.source, c.translation, c.charset),
                  c.detail ? std::optional<std::string>(*c.detail) : std::nullopt)
            << c.source << " / " << c.translation;
    // Neither the byte order mark nor the header line became a term, and both records for "file"
    // share term 0, which carries the second one's note.
    EXPECT_EQ(glossary.Terms()[0].note, "legal");
}

TEST(Glossary, FindsTheLongestTermAtEachWord) {
    const Glossary glossary = Read("save,Speichern\nsave as,Speichern unter\nas,als\n");
    std::vector<Glossary::Hit> hits;
    // The search goes on after the end of a hit, so the "as" inside "Save as" is no hit of its
    // own, and the next one is "save" at 11.
    glossary.Find(U"Save as or save", hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].begin, 0u);
    EXPECT_EQ(hits[0].end, 7u);
    EXPECT_EQ(glossary.Terms()[hits[0].term].source, U"save as");
    EXPECT_EQ(hits[1].begin, 11u);
}

TEST(Glossary, CsvErrorsNameTheirLine) {
    struct Case {
        std::string_view csv;
        std::string message;
    };
    const Case cases[]{{"file,Datei\nlonely\n", "line 2: a record needs a source term and its translation"},
                       {"file,Datei\n\"a\nb\",\"open\n", "line 2: a quoted field is not closed"}};
    for (const Case& c : cases) {
        Glossary glossary;
        const IoResult read = ReadCsvGlossary(c.csv, glossary);
        EXPECT_FALSE(read.ok());
        EXPECT_EQ(read.message(), c.message);
    }
    // Inside quotes a comma is text and a doubled quote stands for one; the blank line adds no
    // term.
    Glossary quoted = Read("\"a, \"\"b\"\"\",c\r\n\r\nx,y");
    EXPECT_EQ(quoted.Terms()[0].source, U"a, \"b\"");
    EXPECT_EQ(quoted.Terms().size(), 2u);
}

}  // namespace
}  // namespace parlex
