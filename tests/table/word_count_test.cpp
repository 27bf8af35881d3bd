#include "word_count.h"

#include <gtest/gtest.h>

#include <string>

#include "code_page.h"
#include "code_page_characters.h"
#include "metadata.h"
#include "table_builder.h"
#include "word_progress.h"

namespace parlex {
namespace {

std::size_t WordsIn(int charset, std::string_view bytes) {
    const std::unique_ptr<CodePage> page = MakeCodePage(charset);
    DecodedText text;
    CodePageCharacters::Of(*page)->Decode(bytes, text);
    return CountWords(text.characters);
}

TEST(WordCount, WordsAreCountedInTheCodePageOfTheirFile) {
    constexpr int kWestern = 0, kRussian = 204, kJapanese = 128;
    struct Case {
        int charset;
        std::string_view bytes;
        std::size_t words;
    };
    const Case cases[] = {
        {kWestern, "", 0},
        {kWestern, "  ... -- ", 0},
        {kWestern, "g\xE9n\xE9rosit\xE9", 1},  // générosité: é is a letter of CP1252
        {kWestern, "&Open %s...", 2},
        {kWestern, "Don't save the e-mail", 4},
        {kWestern, "Don\x92t", 1},           // the typographic apostrophe, 0x92 in CP1252
        {kWestern, "a - b, c-", 3},          // a hyphen joins only between two words
        {kWestern, "Line one\\nLine two", 4},
        {kWestern, "100 files", 2},
        {kWestern, "\xCF\xE5\xF7\xE0\xF2\xFC", 2},  // the bytes of Печать: 0xF7 is ÷ in CP1252
        {kRussian, "\xCF\xE5\xF7\xE0\xF2\xFC", 1},  // Печать
        {kRussian, "\xD1\xEE\xF5\xF0\xE0\xED\xE8\xF2\xFC \xF4\xE0\xE9\xEB?", 2},  // Сохранить файл?
        {kJapanese, "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xF0\x8A\x4A\x82\xAD", 7},  // ファイルを開く
        {kJapanese, "\x95\x5C\x8E\xA6 OK", 3},  // 表示 OK: 表's trail byte is 0x5C, no '\'
        {kJapanese, "\xB1\xB2\xB3", 3},          // half-width ｱｲｳ
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.charset << ": " << testing::PrintToString(std::string(c.bytes)));
        EXPECT_EQ(WordsIn(c.charset, c.bytes), c.words);
    }
}

TEST(WordCount, SourceWordsAreSharedOutByTranslatedRowsWithoutTheMetadata) {
    TranslationTable table = Table({{std::string_view(kIntlFontKey), "Arial Unicode MS"},
                                    {"open", "Open the file"},
                                    {"save", "Save"},
                                    {"quit", "Quit now"}},
                                   SourceColumn);
    table.SetCell(DestinationColumn, 2, "\xCE\xF2\xEA\xF0\xFB\xF2\xFC \xF4\xE0\xE9\xEB");
    table.SetCell(DestinationColumn, 4, " ");  // a text of blanks is translated, as stats counts
    table.SetCell(SourceColumn, 9, "hidden row");
    const std::unique_ptr<CodePage> page = MakeCodePage(0);
    const WordProgress words = CountSourceWords(table, *CodePageCharacters::Of(*page));
    EXPECT_EQ(words.translated, 5u);
    EXPECT_EQ(words.untranslated, 1u);
}

}  // namespace
}  // namespace parlex
