/*
 * Tests the search for UTF-8 text in table cells stored as bytes of older code pages. The first
 * half gives a TextPattern a needle, its options and a code page, and checks the byte offsets from
 * Find and FindAll, with most care for double-byte texts, where a byte may be the second half of a
 * character. The second half builds a TextSearch from a query and one code page per column, and
 * checks which row and column FindRow reaches from the current row, up or down, and whether it
 * went round the end of the table. A randomized test compares the pattern with a plain
 * character-by-character match.
 */
#include "text_search.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "table_builder.h"

namespace parlex {
namespace {

constexpr std::size_t npos = TextPattern::npos;
// Charset numbers as MakeCodePage takes them, not code page numbers: CP932 is asked for as 128.
constexpr int kWindows1252 = 0, kCp437 = 255, kCp932 = 128, kCp949 = 129, kCp950 = 136, kCp1251 = 204,
              kCp1254 = 162, kCp1250 = 238, kCp1253 = 161;
// Options left out keep their defaults, which ignore case but tell accents apart. This one
// therefore ignores both, while kWords ignores case and still respects accents.
constexpr PatternOptions kLoose{.matchAccents = false};
constexpr PatternOptions kWords{.wholeWords = true};

struct PatternCase {
    const char* what;
    int charset;
    std::string needle;  // UTF-8
    PatternOptions options;
    // Where the character after a hex escape is itself a hex digit, the literal is split, as in
    // "STRA\xDF" "E"; joined, the E would be read as part of the escape.
    std::string text;  // bytes in the code page
    // Offset of the first match in bytes of the code page, not in characters, or npos for none:
    // after one two-byte kanji the next character is at 2.
    std::size_t found;
};

// Cyrillic in CP1251, Japanese in CP932, and the traps of double-byte texts: ASCII bytes
// and single-byte characters that are trail bytes of another character.
const std::vector<PatternCase> kPatternCases = {
    {"lower case finds capitals", kCp1251, "привет", {}, "\xCF\xD0\xC8\xC2\xC5\xD2", 0},
    {"capitals find mixed case", kCp1251, "ПРИВ", {}, "\xCF\xF0\xE8\xE2\xE5\xF2", 0},
    {"match case keeps cases apart", kCp1251, "ПРИВ", {.matchCase = true}, "\xCF\xF0\xE8\xE2\xE5\xF2", npos},
    {"yo in both cases", kCp1251, "ё", {}, "\xE5\xA8", 1},
    {"ASCII inside Cyrillic", kCp1251, "%S", {}, "\xE4\xE0 %s", 3},
    {"Latin-1 letters fold", kWindows1252, "éTÉ", {}, "\xC9t\xE9", 0},
    {"sharp s has one case", kWindows1252, "straße", {}, "STRA\xDF" "E", 0},
    {"dotted capital I folds to i", kCp1254, "istanbul", {}, "\xDDSTANBUL", 0},
    {"dotless i stays apart", kCp1254, "i", {}, "\xFD", npos},
    {"a case the code page lacks", kCp437, "Ÿ", {}, "a\x98", 1},
    {"kanji", kCp932, "本語", {}, "\x93\xFA\x96\x7B\x8C\xEA", 2},
    {"kanji, match case", kCp932, "日本", {.matchCase = true}, "\x93\xFA\x96\x7B", 0},
    {"a character across two", kCp932, "坙", {}, "\x93\xFA\x96\x7B", npos},  // FA 96 straddles 日本
    {"the same character alone", kCp932, "坙", {}, "\x93\xFA\xFA\x96", 2},
    {"backslash as trail byte", kCp932, "\\", {.matchCase = true}, "\x95\x5C", npos},
    {"backslash after the trail byte", kCp932, "\\", {.matchCase = true}, "\x95\x5C\\", 2},
    {"letter as trail byte", kCp932, "a", {}, "\x83\x41", npos},  // ア
    {"letter as trail byte, match case", kCp932, "A", {.matchCase = true}, "\x83\x41", npos},
    {"letter after a lone lead byte", kCp932, "a", {}, "\x82\x41", 1},  // reads as U+FFFD "A"
    {"half-width kana as trail byte", kCp932, "ｱ", {}, "\x82\xB1", npos},  // こ
    {"half-width kana alone", kCp932, "ｱ", {}, "\x82\xB1\xB1", 2},
    {"full-width letters fold", kCp932, "ａｂｃ", {}, "\x82\x60\x82\x61\x82\x62", 0},
    {"full-width letters, match case", kCp932, "ａｂｃ", {.matchCase = true}, "\x82\x60\x82\x61\x82\x62", npos},
    {"Greek in CP932", kCp932, "α", {}, "\x83\x9F", 0},
    {"Cyrillic in CP932", kCp932, "Д", {}, "\x84\x74", 0},
    {"full-width forms with other lead bytes", kCp950, "ｗＷ", {}, "\xA2\xE5\xA3\x40", 0},
    {"the other pairing is no letter", kCp950, "ｗ", {}, "\xA2\x40", npos},
    {"Hangul", kCp949, "글", {}, "\xC7\xD1\xB1\xDB", 2},
    {"full-width letters in CP949", kCp949, "Ａ", {}, "\xA3\xE1", 0},
    // Match accents off: Latin and Greek letters match their accented forms, in either direction.
    {"accents kept apart", kWindows1252, "cafe", {}, "caf\xE9", npos},
    {"accents fold", kWindows1252, "CAFE", kLoose, "Caf\xE9", 0},
    {"an accented needle finds the plain letter", kWindows1252, "café", kLoose, "CAFE", 0},
    {"accents fold, case kept", kWindows1252, "e", {.matchCase = true, .matchAccents = false}, "\xC9\xE8", 1},
    {"a letter the code page lacks finds its base", kWindows1252, "ő", kLoose, "\xF6", 0},
    {"double acute in CP1250", kCp1250, "o", kLoose, "\xF5", 0},
    {"Greek tonos", kCp1253, "ΚΑΛΗΜΕΡΑ", kLoose, "\xEA\xE1\xEB\xE7\xEC\xDD\xF1\xE1", 0},
    {"Greek dialytika and tonos", kCp1253, "ι", kLoose, "\xC0", 0},
    {"Cyrillic yo is a letter of its own", kCp1251, "е", kLoose, "\xB8", npos},
    // Whole words: a word-character end of the match has no word character beside it.
    {"a longer word holds no whole word", kWindows1252, "cat", kWords, "cats bobcat cat", 12},
    {"the text's ends bound words", kWindows1252, "cat", kWords, "cat", 0},
    {"digits and underscores make words", kWindows1252, "id", kWords, "my_id id2 (id)", 11},
    {"an accented letter goes on a word", kWindows1252, "caf", kWords, "caf\xE9 caf", 5},
    {"a needle's non-word end is free", kWindows1252, "cat,", kWords, "cat,s", 0},
    {"Cyrillic words", kCp1251, "кот", kWords, "\xEA\xEE\xF2\xE8\xEA \xEA\xEE\xF2", 6},
    {"kanji make words", kCp932, "日本", kWords, "\x93\xFA\x96\x7B\x8C\xEA \x93\xFA\x96\x7B", 7},
    {"a full-width letter before", kCp932, "a", kWords, "\x82\x60" "a", npos},
    {"an ideographic space before", kCp932, "a", kWords, "\x81\x40" "a", 2},
};

// Each case alone, behind and in front of ASCII: long texts are sifted 16 starts at a time,
// the last 16 overlapping the ones before.
TEST(TextPattern, MatchesAsTheTranslatorReads) {
    // The hyphen is no word character and no trail byte in the double-byte pages used here, so the
    // padding neither changes word boundaries nor joins a character of the text. At 37 bytes it is
    // longer than two runs of 16.
    const std::string pad(37, '-');
    for (const PatternCase& c : kPatternCases) {
        SCOPED_TRACE(c.what);
        const auto codePage = MakeCodePage(c.charset);
        const TextPattern pattern(c.needle, c.options, *codePage);
        // Without this, the cases that expect npos would also pass for a needle that the code page
        // cannot hold at all.
        ASSERT_TRUE(pattern.CanMatch());
        EXPECT_EQ(pattern.Find(c.text), c.found);
        EXPECT_EQ(pattern.Find(c.text + pad), c.found);
        // A match moves by the length of the padding, so 2 becomes 39. npos is kept as it is,
        // because a sum with it would no longer mean "not found".
        EXPECT_EQ(pattern.Find(pad + c.text), c.found == npos ? npos : pad.size() + c.found);
        EXPECT_EQ(pattern.Find(pad + c.text + pad), c.found == npos ? npos : pad.size() + c.found);
    }
}

TEST(TextPattern, FindsEveryMatchOnce) {
    const auto cp932 = MakeCodePage(kCp932);
    // Matches do not overlap: after the one at 0 the search goes on at 2, and the single letter
    // left at 4 is too short.
    EXPECT_EQ(TextPattern("aa", {.matchCase = true}, *cp932).FindAll("aaaaa"), (std::vector<std::size_t>{0, 2}));
    // 表 is 95 5C: its trail byte starts no match, the backslash after it does.
    const std::string text = std::string(20, '\\') + "\x95\x5C\\\x95\x5C" + std::string(20, '-') + "\\";
    // Twenty backslashes in front, one between the two kanji and one at the end make 22; the two
    // trail bytes 5C are not counted.
    EXPECT_EQ(TextPattern("\\", {.matchCase = true}, *cp932).FindAll(text).size(), 22u);
    // The first kanji follows 20 single bytes. It takes bytes 20 and 21 and the backslash byte 22,
    // so the second one begins at 23.
    EXPECT_EQ(TextPattern("表", {}, *cp932).FindAll(text), (std::vector<std::size_t>{20, 23}));
    EXPECT_TRUE(TextPattern("z", {}, *cp932).FindAll(text).empty());
}

// Texts and needles made of whole CP932 characters, among them the traps above: wherever the
// texts are sifted 16 starts at a time or one by one, a match is a run of whole characters.
TEST(TextPattern, AgreesWithMatchingCharacterByCharacter) {
    struct Token {
        std::string_view utf8;
        std::string_view bytes;
        // Full-width letters have a number other than the ASCII ones, and Cyrillic А another than
        // Latin A, since ignoring case does not make these match.
        int letter;  // the same for the cases of one letter
    };
    const Token tokens[] = {
        {"A", "A", 0},           {"a", "a", 0},          {"ア", "\x83\x41", 1}, {"表", "\x95\x5C", 2},
        {"\\", "\\", 3},         {"ｱ", "\xB1", 4},       {"こ", "\x82\xB1", 5}, {"Ａ", "\x82\x60", 6},
        {"ａ", "\x82\x81", 6}, {"А", "\x84\x40", 7}, {"а", "\x84\x70", 7}, {" ", " ", 8},
    };
    const auto cp932 = MakeCodePage(kCp932);
    // A fixed seed gives the same 3000 rounds on every run, so a failure can be repeated.
    std::uint64_t state = 0x5EED;
    const auto random = [&](std::size_t below) {
        // The unsigned product wraps modulo 2^64, which is well defined. The result is taken from
        // the high bits, since the low bits of such a generator repeat after short periods. The
        // bound must not be 0, as it is the divisor.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::size_t>((state >> 33) % below);
    };
    for (int round = 0; round < 3000; ++round) {
        // The needle has 1 to 3 characters, never none, because an empty needle cannot match. The
        // text has 0 to 49, so it may be empty or shorter than the needle.
        std::vector<int> needle(1 + random(3)), text(random(50));
        for (int& token : needle) token = static_cast<int>(random(std::size(tokens)));
        for (int& token : text) token = static_cast<int>(random(std::size(tokens)));
        const bool matchCase = random(2) == 0;
        std::string needleUtf8, textBytes;
        for (int token : needle) needleUtf8 += tokens[token].utf8;
        std::vector<std::size_t> offsets;
        for (int token : text) {
            // Noted before the bytes are added, so offsets[i] is where character i begins. It
            // turns a position in characters into the byte offset the pattern reports.
            offsets.push_back(textBytes.size());
            textBytes += tokens[token].bytes;
        }
        std::vector<std::size_t> expected;
        // The plain match that serves as the measure. Adding the needle's size to start, rather
        // than subtracting it from the text's size, keeps the unsigned values from wrapping when
        // the needle is the longer one.
        for (std::size_t start = 0; start + needle.size() <= text.size();) {
            bool same = true;
            for (std::size_t i = 0; i < needle.size() && same; ++i) {
                const Token& want = tokens[needle[i]];
                const Token& have = tokens[text[start + i]];
                same = matchCase ? want.bytes == have.bytes : want.letter == have.letter;
            }
            if (same) expected.push_back(offsets[start]);
            // After a match the whole needle is skipped, as FindAll does; otherwise the start
            // moves on by one character, not one byte.
            start += same ? needle.size() : 1;
        }
        SCOPED_TRACE(needleUtf8 + (matchCase ? " matching case" : "") + " in " + std::to_string(text.size()) + " characters");
        const TextPattern pattern(needleUtf8, {.matchCase = matchCase}, *cp932);
        EXPECT_EQ(pattern.Find(textBytes), expected.empty() ? npos : expected.front());
        EXPECT_EQ(pattern.FindAll(textBytes), expected);
    }
}

TEST(TextPattern, NeedlesThatCannotMatch) {
    const auto cp1252 = MakeCodePage(kWindows1252);
    const auto cp437 = MakeCodePage(kCp437);
    EXPECT_FALSE(TextPattern("", {}, *cp1252).CanMatch());
    EXPECT_FALSE(TextPattern("жук", {}, *cp1252).CanMatch());
    EXPECT_FALSE(TextPattern("Ÿ", {.matchCase = true}, *cp437).CanMatch());  // CP437 has only ÿ
    EXPECT_FALSE(TextPattern("\xFF", {}, *cp1252).CanMatch());  // not UTF-8
    // A pattern made without a needle can be used: it finds nothing.
    EXPECT_FALSE(TextPattern().CanMatch());
    EXPECT_EQ(TextPattern().Find("anything"), npos);
}

// Rows 1..6 of keys, sources and destinations; row 7 is hidden.
class FindRowTest : public ::testing::Test {
protected:
    FindRowTest() {
        // The keys and sources are ASCII, the destinations CP1251 bytes. Rows 2 and 5 have no
        // translation.
        const char* rows[][3] = {
            {"Menu.File", "File", "\xD4\xE0\xE9\xEB"},              // Файл
            {"Menu.Edit", "Edit", ""},
            {"Dialog.Open", "Open a file", "\xCE\xF2\xEA\xF0\xFB\xF2\xFC \xF4\xE0\xE9\xEB"},  // Открыть файл
            {"Dialog.Save", "Save", "\xD1\xEE\xF5\xF0\xE0\xED\xE8\xF2\xFC"},                  // Сохранить
            {"Status.Ready", "Ready", ""},
            {"Menu.Quit", "Quit", "\xC2\xFB\xF5\xEE\xE4"},  // Выход
            {"Hidden", "File", "\xD4\xE0\xE9\xEB"},
        };
        // Table rows count from 1 and the array from 0. The inner loop relies on key, source and
        // destination being columns 0, 1 and 2.
        for (int row = 1; row <= 7; ++row)
            for (int column = 0; column < 3; ++column) table.SetCell(column, row, rows[row - 1][column]);
        // The count includes row 0, so 7 ends the table at row 6. Row 7 keeps its texts, and a
        // search that ran past the end would show itself by a hit there.
        table.SetRowCount(7);
    }

    std::optional<SearchHit> Find(const SearchQuery& query, int currentRow, SearchDirection direction = SearchDirection::Down) {
        return FindRow(table, TextSearch(query, pages), currentRow, direction);
    }

    TranslationTable table;
    std::unique_ptr<CodePage> latin = MakeCodePage(kWindows1252), cyrillic = MakeCodePage(kCp1251);
    // Holds bare pointers into the two members above. Members are initialized in the order they
    // are declared, so this one has to stay after them.
    ColumnCodePages pages{latin.get(), latin.get(), cyrillic.get()};
};

void ExpectHit(const std::optional<SearchHit>& hit, int row, int column, bool wrapped) {
    // Stops before a missing hit is dereferenced. It leaves this helper only, and the calling test
    // goes on.
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->row, row);
    EXPECT_EQ(hit->column, column);
    EXPECT_EQ(hit->wrapped, wrapped);
}

TEST_F(FindRowTest, DownFromTheCurrentRowAndRoundTheEnd) {
    const SearchQuery file{.text = "file"};
    ExpectHit(Find(file, 1), 3, SourceColumn, false);  // row 1 is current: the next one is looked for
    // Rows 4 to 6 do not hold the word, so the search goes round to row 1. Its key and its source
    // both match, and the key column is the one reported.
    ExpectHit(Find(file, 3), 1, KeyColumn, true);      // the hidden row 7 is no entry
    ExpectHit(Find(file, 0), 1, KeyColumn, false);     // no current row: from the top
    // A current row outside the table counts as none, so the search starts at the top and is not
    // marked as wrapped.
    ExpectHit(Find(file, 99), 1, KeyColumn, false);
    const SearchQuery quit{.text = "quit"};
    // The search runs through rows 1 to 5 and ends on the row it began from, which counts as
    // wrapped.
    ExpectHit(Find(quit, 6), 6, KeyColumn, true);  // the only match is the current row: found again
}

TEST_F(FindRowTest, UpFromTheCurrentRowAndRoundTheStart) {
    const SearchQuery file{.text = "FILE"};
    ExpectHit(Find(file, 3, SearchDirection::Up), 1, KeyColumn, false);
    ExpectHit(Find(file, 1, SearchDirection::Up), 3, SourceColumn, true);
    // With no current row an upward search starts at the last entry, so reaching row 3 is not a
    // wrap.
    ExpectHit(Find(file, 0, SearchDirection::Up), 3, SourceColumn, false);
}

TEST_F(FindRowTest, DecodedDestinationsAndChosenColumns) {
    ExpectHit(Find({.text = "ФАЙЛ"}, 1), 3, DestinationColumn, false);  // Открыть файл
    EXPECT_FALSE(Find({.text = "ФАЙЛ", .destinations = false}, 1).has_value());
    // Row 3 is passed over for its small letter, and the search goes round to the current row
    // itself.
    ExpectHit(Find({.text = "Файл", .matchCase = true}, 1), 1, DestinationColumn, true);  // not row 3's "файл"
    ExpectHit(Find({.text = "menu.", .keys = true, .sources = false}, 2), 6, KeyColumn, false);
    // With the keys left out nothing matches, as no source or destination holds "menu.".
    EXPECT_FALSE(Find({.text = "menu.", .keys = false}, 2).has_value());
    ExpectHit(Find({.text = "dialog", .keys = true, .sources = true, .destinations = true}, 5), 3, KeyColumn, true);
}

TEST_F(FindRowTest, NotFound) {
    EXPECT_FALSE(Find({.text = "Exit"}, 1).has_value());
    EXPECT_FALSE(Find({.text = ""}, 1).has_value());
    EXPECT_FALSE(Find({.text = "жук", .destinations = false}, 1).has_value());  // no chosen column holds it
    // With no column chosen there is nothing to look in, although the word is in the table.
    EXPECT_FALSE(Find({.text = "Open", .keys = false, .sources = false, .destinations = false}, 1).has_value());
}

TEST_F(FindRowTest, OnlyAmongShownRows) {
    const TextSearch search({.text = "e"}, pages);
    // The rows are in ascending order. The search moves among them alone, and wrapped tells that
    // it passed an end of this list.
    const std::vector<int> shown = {2, 5};  // say, the empty translations
    ExpectHit(FindRow(table, search, shown, 2, SearchDirection::Down), 5, KeyColumn, false);
    ExpectHit(FindRow(table, search, shown, 3, SearchDirection::Down), 5, KeyColumn, false);  // current row not shown
    ExpectHit(FindRow(table, search, shown, 5, SearchDirection::Down), 2, KeyColumn, true);
    // Row 4 is not shown, so the search takes the nearest shown row before it.
    ExpectHit(FindRow(table, search, shown, 4, SearchDirection::Up), 2, KeyColumn, false);
    ExpectHit(FindRow(table, search, shown, 2, SearchDirection::Up), 5, KeyColumn, true);
    EXPECT_FALSE(FindRow(table, search, std::vector<int>{}, 2, SearchDirection::Down).has_value());
    EXPECT_FALSE(FindRow(table, search, std::vector<int>{7}, 2, SearchDirection::Down).has_value());  // hidden
}

// A table big enough to be searched in shares at once: the hit must still be the nearest one
// in search order, whichever share holds it.
TEST(FindRowInBigTable, NearestHitInSearchOrder) {
    // Enough rows for the search to be divided into shares.
    constexpr int kRows = 400000;
    TranslationTable table;
    const std::string filler(40, 'x');
    for (int row = 1; row <= kRows; ++row) {
        table.SetCell(KeyColumn, row, "Key." + std::to_string(row));
        table.SetCell(SourceColumn, row, filler);
        table.SetCell(DestinationColumn, row, filler);
    }
    // Two of the hits are neighbours, so a search from 150001 must find the very next row and not
    // a farther one. The others lie near both ends, where a search that wraps arrives.
    for (const int row : {7, 150001, 150002, 399999}) table.SetCell(DestinationColumn, row, "a needle here");
    table.SetRowCount(kRows + 1);
    const std::unique_ptr<CodePage> latin = MakeCodePage(kWindows1252);
    // The capitals match the small letters in the cells, as case is ignored by default. Neither
    // the keys nor the filler hold the word, so hits come from the destinations alone.
    const TextSearch search({.text = "NEEDLE"}, {latin.get(), latin.get(), latin.get()});
    const struct {
        int current;
        SearchDirection direction;
        int row;
        bool wrapped;
    } cases[] = {
        {0, SearchDirection::Down, 7, false},       {7, SearchDirection::Down, 150001, false},
        {150001, SearchDirection::Down, 150002, false}, {150002, SearchDirection::Down, 399999, false},
        {399999, SearchDirection::Down, 7, true},   {0, SearchDirection::Up, 399999, false},
        {399999, SearchDirection::Up, 150002, false}, {150001, SearchDirection::Up, 7, false},
        {7, SearchDirection::Up, 399999, true},     {200000, SearchDirection::Up, 150002, false},
    };
    // From 200000 upward the nearest hit is 150002, though 150001 and 7 match as well; from 399999
    // downward only the wrap leads to 7.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        ExpectHit(FindRow(table, search, c.current, c.direction), c.row, DestinationColumn, c.wrapped);
    }
    // With no match anywhere, the search has to go through the whole table and still report none.
    EXPECT_FALSE(FindRow(table, TextSearch({.text = "absent"}, {latin.get(), latin.get(), latin.get()}), 5,
                         SearchDirection::Down)
                     .has_value());
}

}  // namespace
}  // namespace parlex
