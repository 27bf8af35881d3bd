#include "import_translations.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <unordered_set>

#include "charset_converter.h"
#include "ascii_case.h"
#include "code_page.h"
#include "key_hash.h"
#include "key_rows.h"
#include "language_file.h"

namespace parlex::exchange {
namespace {

// A translation in the destination's bytes. The code page's own encoder converts character
// by character, so that it can name every character it cannot hold: with it alone, an import
// of the 666 000 translations of parlex-bench's million-entry pair into its destination
// emptied of its texts took 36 s. One conversion of the whole text, checked by reading it
// back, brought that import down to 2.9 s; the encoder is left to the texts that fail it.
class DestinationEncoder {
public:
    explicit DestinationEncoder(const CodePage& codePage)
        : codePage_(codePage), whole_("UTF-8", std::string(codePage.Name())) {}

    EncodeResult Encode(std::string_view text) {
        EncodeResult result;
        if (whole_.Convert(text, result.bytes) && codePage_.DecodeToUtf8(result.bytes) == text) return result;
        return codePage_.EncodeFromUtf8(text);
    }

private:
    const CodePage& codePage_;
    CharsetConverter whole_;
};

// Linear in the characters: a long text of many distinct unencodable characters is no
// quadratic search.
std::vector<char32_t> EachOnce(const std::vector<char32_t>& characters) {
    std::vector<char32_t> once;
    std::unordered_set<char32_t> seen;
    for (const char32_t c : characters)
        if (seen.insert(c).second) once.push_back(c);
    return once;
}

// The engine's keyed hash, so that no choice of unknown keys can pile them into one bucket.
struct KeyedHash {
    std::size_t operator()(std::string_view key) const { return static_cast<std::size_t>(detail::HashBytes(key)); }
};

}  // namespace

ImportResult ImportTranslations(const TranslationTable& table, int destinationCharset,
                                const TranslationUnits& units, const ImportOptions& options) {
    ImportResult result;
    result.keyless = units.keyless();
    const std::unique_ptr<CodePage> codePage = MakeCodePage(destinationCharset);
    DestinationEncoder encoder(*codePage);
    KeyRows rows(table);
    const std::vector<TranslationUnit>& list = units.units();

    // Which unit stands for each key, by the key's first row: the last one naming it.
    std::vector<std::uint32_t> unitOfRow(static_cast<std::size_t>(std::max(rows.last(), 1)), 0);
    std::unordered_set<std::string_view, KeyedHash> reportedUnknown;
    std::string encodedKey;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const TranslationUnit& unit = list[i];
        if (unit.fuzzy && !options.takeFuzzy) {
            ++result.fuzzySkipped;
            continue;
        }
        if (TrimLanguageBytes(unit.translation).empty()) {
            ++result.untranslated;
            continue;
        }
        if (unit.key.starts_with("INTL_")) {
            result.metadataKeys.emplace_back(unit.key);
            continue;
        }
        std::string_view key = unit.key;
        if (!IsAscii(key)) {
            EncodeResult encoded = encoder.Encode(key);
            encodedKey = encoded.ok() ? std::move(encoded.bytes) : std::string();
            key = encodedKey;
        }
        const int first = key.empty() ? 0 : rows.First(key);
        if (first == 0) {
            if (reportedUnknown.insert(unit.key).second) result.unknownKeys.emplace_back(unit.key);
            continue;
        }
        unitOfRow[static_cast<std::size_t>(first)] = static_cast<std::uint32_t>(i + 1);
    }

    for (int first = 1; first < rows.last(); ++first) {
        const std::uint32_t index = unitOfRow[static_cast<std::size_t>(first)];
        if (index == 0) continue;
        const TranslationUnit& unit = list[index - 1];
        const std::string_view text = TrimLanguageBytes(unit.translation);
        // A line feed would end the entry's line; a carriage return, which the window refuses
        // too, ends it for the many readers of these files that split lines at it.
        const bool lineBreak = text.find_first_of("\r\n") != std::string_view::npos;
        std::optional<EncodeResult> encoded;  // once a row needs it
        bool changed = false, refused = false;
        for (int row = first; row != 0 && !refused; row = rows.Next(row)) {
            // Compared as decoded, so that a text the unit gives back unchanged keeps its bytes.
            if (codePage->DecodeToUtf8(table.Cell(DestinationColumn, row)) == text) continue;
            if (!lineBreak && !encoded) encoded = encoder.Encode(text);
            refused = lineBreak || !encoded->ok();
            if (refused) break;
            result.change.AddCell(table, DestinationColumn, row, encoded->bytes);
            changed = true;
        }
        if (refused)
            result.refusals.push_back(
                {std::string(unit.key), lineBreak ? std::vector<char32_t>() : EachOnce(encoded->unencodable), lineBreak});
        else if (changed)
            ++result.changedKeys;
        else
            ++result.unchangedKeys;
    }
    if (result.refused()) result.change = TableChange();
    return result;
}

ImportResult ImportTranslationFile(const TranslationTable& table, int destinationCharset,
                                   const std::string& path, const ImportOptions& options) {
    ImportResult result;
    const std::optional<ExchangeFormat> format = FormatForPath(path);
    if (!format) {
        result.error = IoResult::Failure(path + ": the name must end in .po, .pot, .xlf or .xliff");
        return result;
    }
    TranslationUnits units;
    if (IoResult read = ReadTranslationUnits(path, *format, units, &result.errorLine); !read.ok()) {
        result.error = std::move(read);
        return result;
    }
    return ImportTranslations(table, destinationCharset, units, options);
}

}  // namespace parlex::exchange
