#pragma once
// The metadata entries "INTL_FONT" and "INTL_CHARSET" and what they ask of the display.
// These are the pure rules; the window applies their outcome to its fonts.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "language_code.h"
#include "table_change.h"
#include "translation_table.h"

namespace parlex {

inline constexpr std::string_view kIntlFontKey = "INTL_FONT";
inline constexpr std::string_view kIntlCharsetKey = "INTL_CHARSET";
inline constexpr int kDefaultCharset = 1;  // DEFAULT_CHARSET
inline constexpr int kGreekCharset = 161;  // GREEK_CHARSET

struct CharsetName {
    std::string_view name;
    int number;
    std::string_view holds;  // the scripts or languages its code page holds, as a menu names them
    // The one language its texts are most likely in, as a POSIX locale names it ("ru_RU");
    // empty where the code page serves many languages alike (Western, Central European, Baltic).
    std::string_view language;
};

// The 19 accepted names, in the order they are tested.
extern const std::array<CharsetName, 19> kCharsetNameTable;

// Exact, case-sensitive match; nothing for a name outside the table.
std::optional<int> CharsetNumberForName(std::string_view name);

// The language of CharsetName::language for a character-set number, or nothing.
std::optional<LanguageCode> LanguageOfCharset(int number);

// The names whose code page can store every character of `utf8`, in table order. Empty when
// none can (or `utf8` is not valid UTF-8).
std::vector<std::string_view> CharsetsHolding(std::string_view utf8);

// What applying a column's INTL_FONT rows does to that column's fonts.
struct IntlFontOutcome {
    bool setSizeTo10 = false;          // some INTL_FONT row exists
    std::optional<std::string> face;   // bytes of the last non-empty INTL_FONT text, if any
};
IntlFontOutcome IntlFontFor(const TranslationTable& table, int column);

// The destination character-set number the INTL_CHARSET rows give, or nothing when the
// table has no such row (the column then keeps its character set). An empty text counts
// as "DEFAULT_CHARSET"; an unknown name keeps the number of an earlier row, or 1.
std::optional<int> IntlCharsetFor(const TranslationTable& table);
// The same rule over the texts of INTL_CHARSET entries, in file order: nothing for none.
std::optional<int> IntlCharsetOfTexts(const std::vector<std::string_view>& texts);

// The character-set number the INTL_CHARSET entries of a file's bytes give, by the rules of
// IntlCharsetFor (every entry of the file counts, in file order); kDefaultCharset (1, whose
// code page is WINDOWS-1252) when it has none.
int CharsetOfFile(std::string_view bytes);

// The change that writes `face` into `column` of every INTL_FONT row that holds another text.
// Empty when there is no such row: the chosen face then has no effect anywhere, or is the one
// the rows already name.
TableChange WriteIntlFont(const TranslationTable& table, int column, std::string_view face);

// The change that writes `name` into the destination text of every INTL_CHARSET row that holds
// another text. Empty when there is no such row.
TableChange WriteIntlCharset(const TranslationTable& table, std::string_view name);

}  // namespace parlex
