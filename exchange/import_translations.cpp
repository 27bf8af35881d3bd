#include "import_translations.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <memory>
#include <optional>
#include <unordered_set>

#include "ascii_case.h"
#include "code_page.h"
#include "key_hash.h"
#include "language_file.h"
#include "parallel.h"
#include "rows_by_key.h"
#include "unit_reader.h"

namespace parlex::exchange {
namespace {

// The engine's keyed hash, so that no choice of keys or characters in a file can pile them
// into one bucket.
using detail::KeyedHash;

// Linear in the characters: a long text of many distinct unencodable characters is no
// quadratic search.
std::vector<char32_t> EachOnce(const std::vector<char32_t>& characters) {
    std::vector<char32_t> once;
    std::unordered_set<char32_t, KeyedHash> seen;
    for (const char32_t c : characters)
        if (seen.insert(c).second) once.push_back(c);
    return once;
}

// A line feed would end the entry's line; a carriage return, which the window refuses too,
// ends it for the many readers of these files that split lines at it. Two memchr scans: the
// find_first_of of two bytes calls memchr on its two-byte set for every byte of the text.
bool HasLineBreak(std::string_view text) {
    return text.find('\n') != std::string_view::npos || text.find('\r') != std::string_view::npos;
}

// What one worker needs of its own: code pages hold iconv handles, which one thread at a time
// may use.
struct Converter {
    explicit Converter(int charset) : codePage(MakeCodePage(charset)) {}
    std::unique_ptr<CodePage> codePage;
};

// The outcome of the keys of a run of first rows, in the order ImportTranslations would take
// them one by one: the new cells (several rows of a key share one text in `bytes`), the
// refusals and the counts.
struct KeysOutcome {
    struct Cell {
        int row;
        std::size_t offset;
        std::size_t size;
    };
    std::vector<Cell> cells;
    std::string bytes;
    std::vector<ImportRefusal> refusals;
    std::size_t changedKeys = 0;
    std::size_t unchangedKeys = 0;
};

void ImportKeys(const TranslationTable& table, const detail::RowsByKey& rows, const std::vector<TranslationUnit>& list,
                const std::vector<std::uint32_t>& unitOfRow, int begin, int end, Converter& converter,
                KeysOutcome& out) {
    for (int first = begin; first < end; ++first) {
        const std::uint32_t index = unitOfRow[static_cast<std::size_t>(first)];
        if (index == 0) continue;
        const TranslationUnit& unit = list[index - 1];
        const std::string_view text = TrimLanguageBytes(unit.translation);
        const bool lineBreak = HasLineBreak(text);
        std::optional<EncodeResult> encoded;  // once a row needs it
        std::size_t offset = 0;
        bool changed = false, refused = false;
        for (int row = first; row != 0 && !refused; row = rows.Next(row)) {
            // Compared as decoded, so that a text the unit gives back unchanged keeps its bytes.
            if (converter.codePage->DecodesTo(table.Cell(DestinationColumn, row), text)) continue;
            if (!lineBreak && !encoded) {
                encoded = converter.codePage->EncodeFromUtf8(text);
                offset = out.bytes.size();
                if (encoded->ok()) out.bytes += encoded->bytes;
            }
            refused = lineBreak || !encoded->ok();
            if (refused) break;
            out.cells.push_back({row, offset, encoded->bytes.size()});
            changed = true;
        }
        if (refused)
            out.refusals.push_back(
                {std::string(unit.key), lineBreak ? std::vector<char32_t>() : EachOnce(encoded->unencodable), lineBreak});
        else if (changed)
            ++out.changedKeys;
        else
            ++out.unchangedKeys;
    }
}

// Keys are shared out among the workers the table's bytes are worth (WorkerCount): decoding,
// comparing and encoding the keys is most of an import's work beside the read (parlex-bench's
// "import XLIFF" figure). The rows go in rounds of at most kRoundRows, in equal shares
// for the workers, so that the texts waiting to enter the change stay a few megabytes.
constexpr int kRoundRows = 1 << 17;

}  // namespace

ImportRows::ImportRows(const TranslationTable& table) : rows_(std::make_unique<detail::RowsByKey>(table)) {}
ImportRows::ImportRows(ImportRows&&) noexcept = default;
ImportRows& ImportRows::operator=(ImportRows&&) noexcept = default;
ImportRows::~ImportRows() = default;

RowKeyIndex ImportRows::TakeKeyIndex() { return IndexRowKeys(std::move(*rows_)); }

ImportResult ImportTranslations(const TranslationTable& table, int destinationCharset,
                                const TranslationUnits& units, const ImportOptions& options) {
    return ImportTranslations(table, ImportRows(table), destinationCharset, units, options);
}

ImportResult ImportTranslations(const TranslationTable& table, const ImportRows& importRows, int destinationCharset,
                                const TranslationUnits& units, const ImportOptions& options) {
    ImportResult result;
    result.keyless = units.keyless();
    const detail::RowsByKey& rows = importRows.rows();
    const std::vector<TranslationUnit>& list = units.units();
    const std::size_t workers = WorkerCount(table.MemoryFootprint());

    // What each unit stands for: the first row of its key, found for shares of the units at
    // once, each with a cursor of its own.
    constexpr int kFuzzy = -1, kUntranslated = -2, kMetadata = -3;  // skipped units; 0: no row
    std::vector<int> firstRows(list.size());
    ParallelFor(workers, [&](std::size_t share) {
        const Converter keyConverter(destinationCharset);
        int expected = 1;
        std::string encodedKey;
        const std::size_t end = ShareBegin(list.size(), share + 1, workers);
        for (std::size_t i = ShareBegin(list.size(), share, workers); i < end; ++i) {
            const TranslationUnit& unit = list[i];
            int& first = firstRows[i];
            // An empty translation is no fuzzy one skipped, whatever its state says (an export
            // marks every untranslated unit needs-translation).
            if (TrimLanguageBytes(unit.translation).empty()) first = kUntranslated;
            else if (unit.fuzzy && !options.takeFuzzy) first = kFuzzy;
            else if (unit.key.starts_with("INTL_")) first = kMetadata;
            if (first < 0) continue;
            std::string_view key = unit.key;
            if (!IsAscii(key)) {
                EncodeResult encoded = keyConverter.codePage->EncodeFromUtf8(key);
                encodedKey = encoded.ok() ? std::move(encoded.bytes) : std::string();
                key = encodedKey;
            }
            first = key.empty() ? 0 : rows.FirstNear(key, expected);
        }
    });
    // Which unit stands for each key, by the key's first row: the last one naming it.
    std::vector<std::uint32_t> unitOfRow(static_cast<std::size_t>(std::max(rows.last(), 1)), 0);
    std::unordered_set<std::string_view, KeyedHash> reportedUnknown;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const TranslationUnit& unit = list[i];
        switch (const int first = firstRows[i]) {
            case kFuzzy:
                ++result.fuzzySkipped;
                break;
            case kUntranslated:
                ++result.untranslated;
                break;
            case kMetadata:
                result.metadataKeys.emplace_back(unit.key);
                break;
            case 0:
                if (reportedUnknown.insert(unit.key).second) result.unknownKeys.emplace_back(unit.key);
                break;
            default:
                unitOfRow[static_cast<std::size_t>(first)] = static_cast<std::uint32_t>(i + 1);
        }
    }
    std::vector<int>().swap(firstRows);

    std::deque<Converter> converters;
    for (std::size_t share = 0; share < workers; ++share) converters.emplace_back(destinationCharset);
    std::vector<KeysOutcome> outcomes(workers);
    const int shareRows = std::max(1, std::min(kRoundRows, rows.last() - 1 + static_cast<int>(workers) - 1) /
                                          static_cast<int>(workers));
    const int roundRows = shareRows * static_cast<int>(workers);
    for (int roundBegin = 1; roundBegin < rows.last(); roundBegin += roundRows) {
        ParallelFor(workers, [&](std::size_t share) {
            const int begin = std::min(rows.last(), roundBegin + shareRows * static_cast<int>(share));
            ImportKeys(table, rows, list, unitOfRow, begin, std::min(rows.last(), begin + shareRows), converters[share],
                       outcomes[share]);
        });
        // In row order of the rounds' shares, as one thread would have taken them.
        for (KeysOutcome& outcome : outcomes) {
            if (result.refusals.empty() && outcome.refusals.empty())
                for (const KeysOutcome::Cell& cell : outcome.cells)
                    result.change.AddCell(table, DestinationColumn, cell.row,
                                          std::string_view(outcome.bytes).substr(cell.offset, cell.size));
            std::move(outcome.refusals.begin(), outcome.refusals.end(), std::back_inserter(result.refusals));
            result.changedKeys += outcome.changedKeys;
            result.unchangedKeys += outcome.unchangedKeys;
            // Emptied, keeping its room for the next round: fresh buffers each round were
            // fresh pages for the system to clear.
            outcome.cells.clear();
            outcome.bytes.clear();
            outcome.refusals.clear();
            outcome.changedKeys = outcome.unchangedKeys = 0;
        }
    }
    if (result.refused()) result.change = TableChange();
    return result;
}

ImportFile ReadImportFile(const std::string& path, const std::function<void()>& besideRead, PoReading poReading) {
    ImportFile file;
    const std::optional<ExchangeFormat> format = FormatForPath(path);
    if (!format) file.error = IoResult::Failure(path + ": the name must end in " + ExtensionsInWords());
    else file.error = ReadUnits(path, *format, ReadSetup{poReading, besideRead}, file.units, &file.errorLine);
    return file;
}

ImportResult ImportTranslationFile(const TranslationTable& table, int destinationCharset,
                                   const std::string& path, const ImportOptions& options) {
    ImportFile file = ReadImportFile(path, {}, options.poReading);
    if (!file.error.ok()) {
        ImportResult result;
        result.error = std::move(file.error);
        result.errorLine = file.errorLine;
        return result;
    }
    return ImportTranslations(table, destinationCharset, file.units, options);
}

}  // namespace parlex::exchange
