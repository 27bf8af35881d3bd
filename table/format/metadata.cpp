/*
 * Turns the font and character-set entries of a table, or of a file's raw bytes, into the values a
 * display needs, and builds the changes that write new values back. One name table serves the
 * lookups from name to number, from number to language and from a text to the names that can store
 * it. Table rows and file bytes pass through the same rule when several character-set entries
 * compete. Tables are only read here: an edit comes back as a change for the caller to apply.
 */
#include "metadata.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "code_page.h"
#include "language_lines.h"

// What each character set holds, in English; the window shows it in its own language, from
// catalogs whose tools find these texts by this marker (context "Charset").
#define PARLEX_CAPTION(context, text) text

namespace parlex {

// The size stands in the header's declaration too, so a further entry needs both raised. The order
// here is also the order in which CharsetsHolding lists names.
const std::array<CharsetName, 19> kCharsetNameTable = {{
    {"ANSI_CHARSET", 0, PARLEX_CAPTION("Charset", "Western European"), ""},
    {"DEFAULT_CHARSET", kDefaultCharset, PARLEX_CAPTION("Charset", "Western European, the default"), ""},
    {"SYMBOL_CHARSET", 2, PARLEX_CAPTION("Charset", "Symbol, read as Western European"), ""},
    {"MAC_CHARSET", 77, PARLEX_CAPTION("Charset", "Western European, Mac"), ""},
    {"SHIFTJIS_CHARSET", 128, PARLEX_CAPTION("Charset", "Japanese"), "ja_JP"},
    {"HANGEUL_CHARSET", 129, PARLEX_CAPTION("Charset", "Korean"), "ko_KR"},
    {"JOHAB_CHARSET", 130, PARLEX_CAPTION("Charset", "Korean, Johab"), "ko_KR"},
    {"GB2312_CHARSET", 134, PARLEX_CAPTION("Charset", "Chinese, Simplified"), "zh_CN"},
    {"CHINESEBIG5_CHARSET", 136, PARLEX_CAPTION("Charset", "Chinese, Traditional"), "zh_TW"},
    {"GREEK_CHARSET", kGreekCharset, PARLEX_CAPTION("Charset", "Greek"), "el_GR"},
    {"TURKISH_CHARSET", 162, PARLEX_CAPTION("Charset", "Turkish"), "tr_TR"},
    {"VIETNAMESE_CHARSET", 163, PARLEX_CAPTION("Charset", "Vietnamese"), "vi_VN"},
    {"HEBREW_CHARSET", 177, PARLEX_CAPTION("Charset", "Hebrew"), "he_IL"},
    {"ARABIC_CHARSET", 178, PARLEX_CAPTION("Charset", "Arabic"), "ar"},
    {"BALTIC_CHARSET", 186, PARLEX_CAPTION("Charset", "Baltic"), ""},
    {"RUSSIAN_CHARSET", 204, PARLEX_CAPTION("Charset", "Cyrillic"), "ru_RU"},
    {"THAI_CHARSET", 222, PARLEX_CAPTION("Charset", "Thai"), "th_TH"},
    {"EASTEUROPE_CHARSET", 238, PARLEX_CAPTION("Charset", "Central European"), ""},
    {"OEM_CHARSET", 255, PARLEX_CAPTION("Charset", "DOS, United States"), ""},
}};

std::optional<int> CharsetNumberForName(std::string_view name) {
    for (const CharsetName& entry : kCharsetNameTable)
        if (entry.name == name) return entry.number;
    return std::nullopt;
}

std::optional<LanguageCode> LanguageOfCharset(int number) {
    for (const CharsetName& entry : kCharsetNameTable) {
        if (entry.number != number || entry.language.empty()) continue;
        // "ru_RU" splits into "ru" and "RU"; "ar" has no underscore and leaves the second part
        // empty.
        const std::size_t cut = entry.language.find('_');
        if (cut == std::string_view::npos) return LanguageCode{std::string(entry.language), {}};
        return LanguageCode{std::string(entry.language.substr(0, cut)), std::string(entry.language.substr(cut + 1))};
    }
    return std::nullopt;
}

// Several names share a code page: each code page is asked once.
std::vector<std::string_view> CharsetsHolding(std::string_view utf8) {
    std::vector<std::string_view> holding;
    std::vector<std::pair<std::string_view, bool>> asked;
    for (const CharsetName& entry : kCharsetNameTable) {
        const std::string_view codePage = CodePageNameFor(entry.number);
        auto known = std::find_if(asked.begin(), asked.end(), [&](const auto& pair) { return pair.first == codePage; });
        if (known == asked.end()) {
            asked.emplace_back(codePage, MakeCodePage(entry.number)->EncodeFromUtf8(utf8).ok());
            // The append may have moved the vector's storage, so the iterator is taken afresh.
            known = asked.end() - 1;
        }
        if (known->second) holding.push_back(entry.name);
    }
    return holding;
}

namespace {

// Visible rows whose key is exactly `key`, ascending, without building a list.
template <class Visit>
void ForEachRowWithKey(const TranslationTable& table, std::string_view key, Visit&& visit) {
    // The row count and the number of stored rows can differ; the smaller one bounds the walk.
    // With 5 rows of which 3 are stored, rows 1 and 2 are visited.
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
        // An empty text does not clear a face found in an earlier row, yet its row still sets the
        // size flag.
        if (!text.empty()) outcome.face = std::string(text);
    });
    return outcome;
}

std::optional<int> IntlCharsetOfTexts(const std::vector<std::string_view>& texts) {
    std::optional<int> result;
    int value = kDefaultCharset;
    for (std::string_view name : texts) {
        // Replaced before the lookup, so an empty text resets the number while an unknown name
        // does not: "GREEK_CHARSET" then "" gives 1, "GREEK_CHARSET" then an unknown name stays at
        // 161.
        if (name.empty()) name = "DEFAULT_CHARSET";
        if (auto number = CharsetNumberForName(name)) value = *number;
        result = value;
    }
    return result;
}

std::optional<int> IntlCharsetFor(const TranslationTable& table) {
    std::vector<std::string_view> texts;
    ForEachRowWithKey(table, kIntlCharsetKey, [&](int row) { texts.push_back(table.Cell(DestinationColumn, row)); });
    return IntlCharsetOfTexts(texts);
}

TableChange WriteIntlFont(const TranslationTable& table, int column, std::string_view face) {
    TableChange change;
    // Every row with the key is brought to the face, since IntlFontFor lets the last non-empty
    // text win. Rows that already hold it add nothing to the change.
    for (int row : table.FindRowsByKey(kIntlFontKey))
        if (table.Cell(column, row) != face) change.AddCell(table, column, row, face);
    return change;
}

TableChange WriteIntlCharset(const TranslationTable& table, std::string_view name) {
    TableChange change;
    for (int row : table.FindRowsByKey(kIntlCharsetKey))
        if (table.Cell(DestinationColumn, row) != name) change.AddCell(table, DestinationColumn, row, name);
    return change;
}

int CharsetOfFile(std::string_view bytes) {
    std::vector<std::string_view> texts;
    // Only a line holding the key's bytes can be its entry: those lines alone are parsed, as
    // the reader parses every line, so a large file costs a search for the key, not a parse.
    for (std::size_t at = bytes.find(kIntlCharsetKey); at != std::string_view::npos;) {
        const std::size_t lineFeed = bytes.rfind('\n', at);
        const std::size_t begin = lineFeed == std::string_view::npos ? 0 : lineFeed + 1;
        const std::size_t end = std::min(bytes.find('\n', at), bytes.size());
        ForEachLanguageEntry(bytes.substr(begin, end - begin), [&](const LanguageEntry& entry) {
            // The key's bytes may also stand inside a text or a longer key, so the parsed key is
            // compared whole.
            if (entry.key == kIntlCharsetKey) texts.push_back(entry.text);
        });
        // The search goes on from the line's end, so a line that holds the key's bytes twice is
        // parsed once and its entry counts once.
        at = end == bytes.size() ? std::string_view::npos : bytes.find(kIntlCharsetKey, end);
    }
    return IntlCharsetOfTexts(texts).value_or(kDefaultCharset);
}

}  // namespace parlex
