#pragma once
// Import of the translations of a PO or XLIFF file into the destination column of a table,
// as one TableChange: the window applies it as one undo step, the batch tool applies it and
// writes the destination file.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "io_result.h"
#include "language_file.h"
#include "table_change.h"
#include "translation_table.h"
#include "translation_units.h"

namespace parlex::detail {
class RowsByKey;
}

namespace parlex::exchange {

struct ImportOptions {
    bool takeFuzzy = false;  // fuzzy units are skipped unless this is set
    PoReading poReading = PoReading::InPieces;  // for ImportTranslationFile's read
};

// A translation the destination file cannot hold.
struct ImportRefusal {
    std::string key;                    // UTF-8, as the unit names it
    std::vector<char32_t> unencodable;  // characters the code page lacks, each once, in order
                                        // (U+FFFD stands for bytes that are not UTF-8)
    bool lineBreak = false;             // the text holds a line feed or a carriage return
};

struct ImportResult {
    // The read failure of ImportTranslationFile: "cannot read PATH\nREASON" or
    // "PATH:LINE: what is wrong"; `errorLine` is LINE (0 when none is known).
    IoResult error;
    std::size_t errorLine = 0;
    // The destination cells that take a new text, in row order, every visible row of a key
    // alike. Empty when anything is refused: an import is taken whole or not at all.
    TableChange change;
    std::vector<ImportRefusal> refusals;
    std::vector<std::string> unknownKeys;   // of units with a translation that no visible row
                                            // has, each once, in file order (UTF-8)
    std::vector<std::string> metadataKeys;  // INTL_ units, left alone: the table's own entries
                                            // say how its texts are shown and encoded
    std::size_t changedKeys = 0;    // keys whose rows take a new text
    std::size_t unchangedKeys = 0;  // keys whose text already reads as the unit's translation
    std::size_t fuzzySkipped = 0;   // fuzzy units left out (only without takeFuzzy)
    std::size_t untranslated = 0;   // units with an empty translation: they change nothing
    std::size_t keyless = 0;        // PO messages without msgctxt
    bool refused() const { return !refusals.empty(); }
};

// The visible rows of a table by key, in which ImportTranslations finds the units' keys. Made
// once per table, it may be made beside the read of the units (the batch tool's import does).
// The table must outlive it and keep its keys.
class ImportRows {
public:
    explicit ImportRows(const TranslationTable& table);
    ImportRows(ImportRows&&) noexcept;
    ImportRows& operator=(ImportRows&&) noexcept;
    ~ImportRows();
    const detail::RowsByKey& rows() const { return *rows_; }
    // The index the rows were found with, for the writer of the table (KeepRowKeyIndex), which
    // an import leaves with its keys; the rows are not asked afterwards.
    RowKeyIndex TakeKeyIndex();

private:
    std::unique_ptr<detail::RowsByKey> rows_;
};

// The translations of `units` for the visible rows of `table` (1..RowCount()-1), encoded into
// the code page of `destinationCharset`. Rules:
// - a unit's key is matched byte for byte; a key with non-ASCII characters is first encoded
//   into the destination's code page, as the key of a destination file written in it would
//   be (so such keys travel only when source and destination share a code page);
// - when several units name a key, the last one stands;
// - the translation is trimmed as the reader trims texts (bytes 0x00..0x20 at both ends), so
//   what is stored reads back as it was given; empty, it changes nothing;
// - a translation with a line break (LF or CR) is refused, unless no row needs to change;
// - a row whose text already decodes to the translation keeps its bytes, even where encoding
//   the translation would give other bytes (CP1258's combining marks, or bytes the code page
//   does not define, which decode as U+FFFD): an export and import of an untouched pair
//   changes nothing.
ImportResult ImportTranslations(const TranslationTable& table, int destinationCharset,
                                const TranslationUnits& units, const ImportOptions& options);
// The same with the table's rows made already; `rows` must be of `table`.
ImportResult ImportTranslations(const TranslationTable& table, const ImportRows& rows, int destinationCharset,
                                const TranslationUnits& units, const ImportOptions& options);

// ReadTranslationUnits of `path`, the format by its extension (see FormatForPath); `error`
// and `errorLine` as ImportResult's.
struct ImportFile {
    IoResult error;
    std::size_t errorLine = 0;
    TranslationUnits units;
};
// `besideRead`, when given, is called once as soon as the caller may run other threads beside
// the read (a large PO file is read by forked children, which for some files only a process of
// one thread may fork); no call means the read ended first. `poReading` as
// ReadTranslationUnits's.
ImportFile ReadImportFile(const std::string& path, const std::function<void()>& besideRead = {},
                          PoReading poReading = PoReading::InPieces);

// ReadImportFile and ImportTranslations of what it holds; a read failure is `error`, with
// nothing else set.
ImportResult ImportTranslationFile(const TranslationTable& table, int destinationCharset,
                                   const std::string& path, const ImportOptions& options);

}  // namespace parlex::exchange
