/*
 * Finds the rows of a translation table that hold the international font and charset settings, and
 * maps charset names to numbers. Both readers go through the same ascending scan, in which later
 * rows override earlier ones. The writer gathers its edits in a TableChange and leaves the table
 * it was given untouched.
 */
#include "metadata.h"

#include <algorithm>
#include <vector>

namespace parlex {

const std::array<CharsetName, 19> kCharsetNameTable = {{
    {"ANSI_CHARSET", 0},
    {"DEFAULT_CHARSET", kDefaultCharset},
    {"SYMBOL_CHARSET", 2},
    {"MAC_CHARSET", 77},
    {"SHIFTJIS_CHARSET", 128},
    {"HANGEUL_CHARSET", 129},
    {"JOHAB_CHARSET", 130},
    {"GB2312_CHARSET", 134},
    {"CHINESEBIG5_CHARSET", 136},
    {"GREEK_CHARSET", kGreekCharset},
    {"TURKISH_CHARSET", 162},
    {"VIETNAMESE_CHARSET", 163},
    {"HEBREW_CHARSET", 177},
    {"ARABIC_CHARSET", 178},
    {"BALTIC_CHARSET", 186},
    {"RUSSIAN_CHARSET", 204},
    {"THAI_CHARSET", 222},
    {"EASTEUROPE_CHARSET", 238},
    {"OEM_CHARSET", 255},
}};

std::optional<int> CharsetNumberForName(std::string_view name) {
    for (const CharsetName& entry : kCharsetNameTable)
        if (entry.name == name) return entry.number;
    return std::nullopt;
}

namespace {

// Visible rows whose key is exactly `key`, ascending, without building a list.
template <class Visit>
void ForEachRowWithKey(const TranslationTable& table, std::string_view key, Visit&& visit) {
    // Row 0 is never visited, and the smaller count is the bound: with counts 5 and 3, rows 1 and
    // 2 are read.
    const int last = std::min(table.RowCount(), table.StoredRowCount());
    for (int row = 1; row < last; ++row)
        if (table.Cell(KeyColumn, row) == key) visit(row);
}

}  // namespace

IntlFontOutcome IntlFontFor(const TranslationTable& table, int column) {
    IntlFontOutcome outcome;
    ForEachRowWithKey(table, kIntlFontKey, [&](int row) {
        outcome.setSizeTo10 = true;
        const std::string_view text = table.Cell(column, row);
        // An empty cell keeps the face of an earlier row, yet the row has already set setSizeTo10.
        if (!text.empty()) outcome.face = std::string(text);
    });
    return outcome;
}

std::optional<int> IntlCharsetFor(const TranslationTable& table) {
    std::optional<int> result;
    int value = kDefaultCharset;
    ForEachRowWithKey(table, kIntlCharsetKey, [&](int row) {
        std::string_view name = table.Cell(DestinationColumn, row);
        if (name.empty()) name = "DEFAULT_CHARSET";
        // An unknown name keeps the value so far: GREEK_CHARSET followed by an unknown name stays
        // kGreekCharset, while an empty cell goes back to the default. No value at all means no
        // such row.
        if (auto number = CharsetNumberForName(name)) value = *number;
        result = value;
    });
    return result;
}

TableChange WriteIntlFont(const TranslationTable& table, int column, std::string_view face) {
    TableChange change;
    for (int row : table.FindRowsByKey(kIntlFontKey))
        if (table.Cell(column, row) != face) change.AddCell(table, column, row, face);
    return change;
}

}  // namespace parlex
