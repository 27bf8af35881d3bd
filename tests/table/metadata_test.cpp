/*
 * Checks how a table's own INTL_FONT and INTL_CHARSET rows are read and written, and the charset
 * lookups behind them. Small tables are built with their entries at rows 1..n, and the readers
 * take a font face or a charset number from the rows with the matching key. The writers return a
 * TableChange and leave the table as it is until that change is applied, so the tests look at the
 * change, at the table after Apply, or at both. The last test asks which charsets can store a
 * given UTF-8 text.
 */
#include "metadata.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "table_builder.h"

namespace parlex {
namespace {

TEST(CharsetNameTable, NamesAndNumbers) {
    EXPECT_EQ(kCharsetNameTable.size(), 19u);
    EXPECT_EQ(kCharsetNameTable.front().name, "ANSI_CHARSET");
    EXPECT_EQ(kCharsetNameTable.back().name, "OEM_CHARSET");
    // A set swallows duplicates, so 19 names in it after 19 entries proves that no name occurs
    // twice. With a repeated name the set would end up smaller than the table.
    std::set<std::string_view> names;
    for (const CharsetName& entry : kCharsetNameTable) {
        names.insert(entry.name);
        EXPECT_EQ(CharsetNumberForName(entry.name), entry.number);
    }
    EXPECT_EQ(names.size(), 19u);
    EXPECT_EQ(CharsetNumberForName("DEFAULT_CHARSET"), 1);
    EXPECT_EQ(CharsetNumberForName("MAC_CHARSET"), 77);
    EXPECT_EQ(CharsetNumberForName("CHINESEBIG5_CHARSET"), 136);
    EXPECT_EQ(CharsetNumberForName("VIETNAMESE_CHARSET"), 163);
    EXPECT_EQ(CharsetNumberForName("RUSSIAN_CHARSET"), 204);
    EXPECT_EQ(CharsetNumberForName("EASTEUROPE_CHARSET"), 238);
    // The lookup is exact: another case, a trailing space or an empty name finds nothing. The
    // answer is nullopt and not 0, because 0 is a real charset number, that of ANSI_CHARSET.
    EXPECT_EQ(CharsetNumberForName("russian_charset"), std::nullopt);
    EXPECT_EQ(CharsetNumberForName("RUSSIAN_CHARSET "), std::nullopt);
    EXPECT_EQ(CharsetNumberForName(""), std::nullopt);
}

TEST(CharsetNameTable, LanguageOfCharset) {
    // Two numbers may share a language, as 129 and 130 do. 178 has a language with an empty
    // region, which is still a value and differs from nullopt. A number that names a charset can
    // also lack a language, as 238 (EASTEUROPE_CHARSET) does, just like the unknown 999.
    const std::vector<std::pair<int, std::optional<LanguageCode>>> cases{
        {204, LanguageCode{"ru", "RU"}}, {161, LanguageCode{"el", "GR"}}, {129, LanguageCode{"ko", "KR"}},
        {130, LanguageCode{"ko", "KR"}}, {178, LanguageCode{"ar", ""}},   {0, std::nullopt},
        {1, std::nullopt},               {238, std::nullopt},             {186, std::nullopt},
        {999, std::nullopt}};
    for (const auto& [number, language] : cases) EXPECT_EQ(LanguageOfCharset(number), language) << number;
}

// The two results are independent: a visible INTL_FONT row is enough to set setSizeTo10, while
// face also needs a text that is not empty.
TEST(IntlFontFor, LastNonEmptyFaceAndSize) {
    IntlFontOutcome none = IntlFontFor(Table({{"a", "Arial"}}), DestinationColumn);
    EXPECT_FALSE(none.setSizeTo10);
    EXPECT_EQ(none.face, std::nullopt);

    IntlFontOutcome one = IntlFontFor(Table({{"INTL_FONT", "Tahoma"}}, SourceColumn), SourceColumn);
    EXPECT_TRUE(one.setSizeTo10);
    EXPECT_EQ(one.face, "Tahoma");
    // The key is found, but its text stands in the source column only. The destination text is
    // empty and gives no face.
    EXPECT_EQ(IntlFontFor(Table({{"INTL_FONT", "Tahoma"}}, SourceColumn), DestinationColumn).face, std::nullopt);

    IntlFontOutcome empty = IntlFontFor(Table({{"INTL_FONT", ""}}), DestinationColumn);
    EXPECT_TRUE(empty.setSizeTo10);
    EXPECT_EQ(empty.face, std::nullopt);

    // "First" is replaced by "Last", the lower-case key does not match, and the final empty text
    // does not clear the face already found.
    IntlFontOutcome several =
        IntlFontFor(Table({{"INTL_FONT", "First"}, {"intl_font", "Nope"}, {"INTL_FONT", "Last"}, {"INTL_FONT", ""}}),
                    DestinationColumn);
    EXPECT_TRUE(several.setSizeTo10);
    EXPECT_EQ(several.face, "Last");
}

TEST(IntlFontFor, HiddenRowsDoNotCount) {
    TranslationTable table = Table({{"a", ""}, {"INTL_FONT", "Hidden"}});
    // RowCount() is one past the last visible row, so 2 leaves only row 1 in view. "Hidden" was
    // written to row 2 and must not be read.
    table.SetRowCount(2);
    EXPECT_FALSE(IntlFontFor(table, DestinationColumn).setSizeTo10);
}

// Without an INTL_CHARSET row there is no value at all; with one, the result starts from 1
// (DEFAULT_CHARSET). Among several rows a later known name wins, so Greek then Thai gives 222. An
// unknown name leaves an earlier result standing, so Greek then NOT_A_CHARSET stays 161, but an
// empty text puts it back to 1.
TEST(IntlCharsetFor, Rules) {
    EXPECT_EQ(IntlCharsetFor(Table({{"a", "RUSSIAN_CHARSET"}})), std::nullopt);
    EXPECT_EQ(IntlCharsetFor(Table({{"INTL_CHARSET", "RUSSIAN_CHARSET"}})), 204);
    EXPECT_EQ(IntlCharsetFor(Table({{"INTL_CHARSET", "russian_charset"}})), 1);
    EXPECT_EQ(IntlCharsetFor(Table({{"INTL_CHARSET", "RUSSIAN_CHARSET "}})), 1);
    EXPECT_EQ(IntlCharsetFor(Table({{"INTL_CHARSET", ""}})), 1);
    EXPECT_EQ(IntlCharsetFor(Table({{"INTL_CHARSET", "ANSI_CHARSET"}})), 0);
    EXPECT_EQ(IntlCharsetFor(Table({{"INTL_CHARSET", "GREEK_CHARSET"}, {"INTL_CHARSET", "NOT_A_CHARSET"}})), 161);
    EXPECT_EQ(IntlCharsetFor(Table({{"INTL_CHARSET", "GREEK_CHARSET"}, {"INTL_CHARSET", ""}})), 1);
    EXPECT_EQ(IntlCharsetFor(Table({{"INTL_CHARSET", "GREEK_CHARSET"}, {"INTL_CHARSET", "THAI_CHARSET"}})), 222);
}

TEST(IntlCharsetFor, ReadsTheDestinationColumnOnly) {
    TranslationTable table = Table({{"INTL_CHARSET", "GREEK_CHARSET"}}, SourceColumn);
    EXPECT_EQ(IntlCharsetFor(table), 1);  // the destination text is empty
}

TEST(WriteIntlFont, WritesEveryIntlFontRow) {
    TranslationTable table = Table({{"INTL_FONT", "Old"}, {"x", "y"}, {"INTL_FONT", ""}});
    // Row 3 is written although its text was empty: the key alone decides. Row 2 has another key,
    // and the source column is not the one asked for, so both keep their texts.
    WriteIntlFont(table, DestinationColumn, "New Face").Apply(table);
    EXPECT_EQ(table.Cell(DestinationColumn, 1), "New Face");
    EXPECT_EQ(table.Cell(DestinationColumn, 2), "y");
    EXPECT_EQ(table.Cell(DestinationColumn, 3), "New Face");
    EXPECT_EQ(table.Cell(SourceColumn, 1), "");
    EXPECT_EQ(IntlFontFor(table, DestinationColumn).face, "New Face");
    // The face may come from the table itself.
    WriteIntlFont(table, DestinationColumn, table.Cell(DestinationColumn, 1)).Apply(table);
    EXPECT_EQ(table.Cell(DestinationColumn, 3), "New Face");
}

// A missing INTL_FONT row is not added, and a cell that already holds the face is not recorded.
// Either way the change is empty, so a caller can tell from empty() that there is nothing to
// apply.
TEST(WriteIntlFont, WithoutARowOrWithTheSameFaceNothingChanges) {
    TranslationTable table = Table({{"a", "1"}});
    EXPECT_TRUE(WriteIntlFont(table, DestinationColumn, "Face").empty());
    EXPECT_EQ(table.Cell(DestinationColumn, 1), "1");
    TranslationTable named = Table({{"INTL_FONT", "Face"}, {"INTL_FONT", "Face"}});
    EXPECT_TRUE(WriteIntlFont(named, DestinationColumn, "Face").empty());
}

TEST(WriteIntlCharset, WritesTheDestinationOfEveryIntlCharsetRow) {
    TranslationTable table = Table({{"INTL_CHARSET", "ANSI_CHARSET"}, {"x", "y"}, {"INTL_CHARSET", "RUSSIAN_CHARSET"}});
    const TableChange change = WriteIntlCharset(table, "RUSSIAN_CHARSET");
    EXPECT_EQ(change.CellCount(), 1u);  // the row that names it already is left alone
    change.Apply(table);
    EXPECT_EQ(table.Cell(DestinationColumn, 1), "RUSSIAN_CHARSET");
    EXPECT_EQ(table.Cell(DestinationColumn, 2), "y");
    EXPECT_EQ(IntlCharsetFor(table), 204);
    EXPECT_TRUE(WriteIntlCharset(Table({{"a", "1"}}), "GREEK_CHARSET").empty());
}

// The sets whose code page stores every character; DEFAULT_CHARSET is read as WINDOWS-1252.
TEST(CharsetsHolding, EverySetWhoseCodePageStoresTheWholeText) {
    using Names = std::vector<std::string_view>;
    // The results are compared as vectors, so order counts: CharsetsHolding must list the names in
    // the order of kCharsetNameTable.
    const Names all = [] {
        Names names;
        for (const CharsetName& entry : kCharsetNameTable) names.push_back(entry.name);
        return names;
    }();
    EXPECT_EQ(CharsetsHolding("plain ASCII %s"), all);
    EXPECT_EQ(CharsetsHolding(""), all);
    // Cyrillic: its own set and double-byte sets that carry Cyrillic letters too.
    EXPECT_EQ(CharsetsHolding("\xD0\x9F\xD1\x80\xD0\xB8"),  // "При"
              (Names{"SHIFTJIS_CHARSET", "HANGEUL_CHARSET", "JOHAB_CHARSET", "GB2312_CHARSET", "RUSSIAN_CHARSET"}));
    // "é" with "ş": Turkish and Central European have both.
    EXPECT_EQ(CharsetsHolding("\xC3\xA9\xC5\x9F"), (Names{"TURKISH_CHARSET", "EASTEUROPE_CHARSET"}));
    // "é" alone: the three sets read as WINDOWS-1252 among others, not Cyrillic.
    const Names accented = CharsetsHolding("\xC3\xA9");
    // Only membership is checked here, so other sets that can store the letter may be in the list
    // too.
    for (std::string_view name : {"ANSI_CHARSET", "DEFAULT_CHARSET", "SYMBOL_CHARSET", "MAC_CHARSET", "OEM_CHARSET"})
        EXPECT_NE(std::find(accented.begin(), accented.end(), name), accented.end()) << name;
    EXPECT_EQ(std::find(accented.begin(), accented.end(), "RUSSIAN_CHARSET"), accented.end());
    // Cyrillic with Greek and Thai, and text that is not UTF-8: nothing holds it.
    EXPECT_TRUE(CharsetsHolding("\xD0\x9F\xCE\xB1\xE0\xB8\x81").empty());
    // The byte FF occurs in no UTF-8 sequence, so there is no character to look up in any code
    // page.
    EXPECT_TRUE(CharsetsHolding("\xFF").empty());
}

}  // namespace
}  // namespace parlex
