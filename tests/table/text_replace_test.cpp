#include "text_replace.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "table_builder.h"

namespace parlex {
namespace {

class ReplaceTest : public ::testing::Test {
protected:
    TextSearch Search(const char* text, bool matchCase = false, int destinationCharset = 204) {
        destination = MakeCodePage(destinationCharset);
        return TextSearch({.text = text, .matchCase = matchCase}, {latin.get(), latin.get(), destination.get()});
    }
    std::string Destinations() {
        std::string texts;
        for (int row = 1; row < table.RowCount(); ++row) texts += std::string(table.Cell(DestinationColumn, row)) + "|";
        return texts;
    }

    std::unique_ptr<CodePage> latin = MakeCodePage(0);
    std::unique_ptr<CodePage> destination;
    // Cyrillic destinations in CP1251: "Файл файла", "", "ФАЙЛ", "Окно"; the key and source of
    // row 4 hold the word too.
    TranslationTable table = Table({{"a", "\xD4\xE0\xE9\xEB \xF4\xE0\xE9\xEB\xE0"},
                                    {"b", ""},
                                    {"c", "\xD4\xC0\xC9\xCB"},
                                    {"file", "\xCE\xEA\xED\xEE"}});
};

TEST_F(ReplaceTest, AllMatchesInOneStepThatUndoes) {
    const std::string before = Destinations();
    const ReplaceResult result = ReplaceInDestinations(table, Search("файл"), "Документ");
    ASSERT_FALSE(result.refused());
    EXPECT_EQ(result.replacedTexts, 2);
    EXPECT_EQ(result.change.CellCount(), 2u);
    result.change.Apply(table);
    // Документ is C4 EE EA F3 EC E5 ED F2; the "а" after the second match stays.
    EXPECT_EQ(Destinations(), "\xC4\xEE\xEA\xF3\xEC\xE5\xED\xF2 \xC4\xEE\xEA\xF3\xEC\xE5\xED\xF2\xE0||"
                              "\xC4\xEE\xEA\xF3\xEC\xE5\xED\xF2|\xCE\xEA\xED\xEE|");
    result.change.Revert(table);
    EXPECT_EQ(Destinations(), before);
}

TEST_F(ReplaceTest, MatchCaseAndNothingToReplace) {
    const ReplaceResult exact = ReplaceInDestinations(table, Search("ФАЙЛ", true), "X");
    EXPECT_EQ(exact.replacedTexts, 1);
    EXPECT_EQ(exact.change.FirstRow(), 3);
    EXPECT_TRUE(ReplaceInDestinations(table, Search("file"), "X").change.empty());  // keys and sources stay
    EXPECT_TRUE(ReplaceInDestinations(table, Search("окно"), "Окно").change.empty());  // same bytes again
    EXPECT_TRUE(ReplaceInDestinations(table, Search(""), "X").change.empty());
}

TEST_F(ReplaceTest, RefusedWhenAnyNewTextCannotBeStored) {
    const ReplaceResult result = ReplaceInDestinations(table, Search("файл"), "ファイル");
    EXPECT_TRUE(result.refused());
    EXPECT_TRUE(result.change.empty());
    EXPECT_EQ(result.replacedTexts, 0);
    EXPECT_EQ(result.unencodableRow, 1);
    EXPECT_EQ(result.unencodable.size(), 8u);  // four characters, twice
    // CP1251 defines every byte: 0x98 reads as the C1 control Windows reads it as, and is stored
    // again as it was.
    table.SetCell(DestinationColumn, 3, "\xD4\xC0\xC9\xCB\x98");
    const ReplaceResult control = ReplaceInDestinations(table, Search("файл"), "Документ");
    EXPECT_FALSE(control.refused());
    control.change.Apply(table);
    EXPECT_EQ(table.Cell(DestinationColumn, 3), "\xC4\xEE\xEA\xF3\xEC\xE5\xED\xF2\x98");
    const ReplaceResult lineBreak = ReplaceInDestinations(table, Search("файл"), "a\nb");
    EXPECT_TRUE(lineBreak.lineBreak);
    EXPECT_TRUE(lineBreak.change.empty());
}

TEST_F(ReplaceTest, OneRowOnly) {
    const ReplaceResult result = ReplaceInDestination(table, Search("файл"), 3, "Папка");
    EXPECT_EQ(result.replacedTexts, 1);
    result.change.Apply(table);
    EXPECT_EQ(table.Cell(DestinationColumn, 3), "\xCF\xE0\xEF\xEA\xE0");
    EXPECT_EQ(table.Cell(DestinationColumn, 1), "\xD4\xE0\xE9\xEB \xF4\xE0\xE9\xEB\xE0");
    EXPECT_TRUE(ReplaceInDestination(table, Search("файл"), 2, "X").change.empty());
    EXPECT_TRUE(ReplaceInDestination(table, Search("окно"), 5, "X").change.empty());  // no entry
}

// A match is replaced only where Find would show it: not across two double-byte characters.
TEST_F(ReplaceTest, DoubleByteTextsKeepTheirCharacters) {
    table = Table({{"a", "\x93\xFA\x96\x7B\x82\xCC\x93\xFA"}});  // 日本の日
    const ReplaceResult kanji = ReplaceInDestinations(table, Search("日", false, 128), "月");
    kanji.change.Apply(table);
    EXPECT_EQ(table.Cell(DestinationColumn, 1), "\x8C\x8E\x96\x7B\x82\xCC\x8C\x8E");  // 月本の月
    EXPECT_TRUE(ReplaceInDestinations(table, Search("坙", false, 128), "X").change.empty());  // FA 96 straddles
}

}  // namespace
}  // namespace parlex
