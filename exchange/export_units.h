#pragma once
// Export of a source/destination pair as translation units for other tools: gettext PO
// (UTF-8) or XLIFF 1.2.
//
// One unit per row of the table other than the IntlEntry rows, in row order: the key
// (msgctxt; trans-unit id and resname), the source text decoded from the source's code page
// (msgid; <source>; flagged "c-format" in PO when it holds printf conversions, so that
// msgfmt --check checks the translation's), the destination text decoded from the
// destination's code page (msgstr, empty when untranslated; <target state="translated">, or an empty <target
// state="needs-translation"/> when untranslated, since XLIFF 1.2 keeps a state on a target
// only) and the comment lines above the entry in the source (one "#." line each; one <note>).
// Left out, and counted: rows with an empty source text (PO keeps the empty msgid for its
// header, and there is nothing to translate), a key's rows after its first (a destination file
// holds one text per key), keys whose bytes do not decode exactly in the source's code page
// (the import could not find them again) and, in XLIFF, rows whose key or texts hold control
// characters XML 1.0 cannot carry.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "byte_sink.h"
#include "entry_comments.h"
#include "exchange_format.h"
#include "io_result.h"
#include "metadata.h"
#include "translation_table.h"

namespace parlex::exchange {

struct ExportSource {
    // Rows 1..RowCount()-1: the source's entries (key and source text) with the destination's
    // texts merged (the batch tool merges those of the "Quillon" section alone, see
    // MergeSectionEntriesFrom).
    const TranslationTable& table;
    std::span<const EntryComment> comments = {};  // CollectEntryComments of the source file
    int sourceCharset = kDefaultCharset;            // CharsetOfFile of each file
    int destinationCharset = kDefaultCharset;
    std::string sourceName;  // the source file's name: PO Project-Id-Version, XLIFF "original"
};

struct ExportOptions {
    std::string sourceLanguage = "en";  // each must pass IsLanguageTag
    std::string targetLanguage = "und";
    // PO-Revision-Date as "YYYY-MM-DD HH:MM+ZZZZ"; empty: the current time, in UTC.
    std::string revisionDate;
};

struct LeftOutRow {
    int row = 0;
    std::string key;     // decoded as far as it goes, for messages
    std::string reason;  // e.g. "its key does not decode exactly in WINDOWS-1252"
};

struct ExportReport {
    std::size_t units = 0;       // written
    std::size_t translated = 0;  // of them, units with a translation
    std::size_t emptySource = 0;   // rows left out for an empty source text
    std::size_t repeatedKeys = 0;  // rows left out as a key's later rows
    std::vector<LeftOutRow> leftOut;  // rows left out because the format cannot carry them
};

// The target language of an export to `format` of the destination file at `destinationPath`,
// guessed from a language code in its name (LanguageOfFileName) and written as the format
// writes it ("pt_BR" in PO, "pt-BR" in XLIFF); "und" when the name tells none.
std::string TargetLanguageOf(std::string_view destinationPath, ExchangeFormat format);

// Letters, digits, '-' and '_', 1 to 35 of them: what a PO Language field and an XLIFF
// language attribute can hold without escaping or reinterpretation ("en", "pt-BR", "und").
bool IsLanguageTag(std::string_view tag);

// Writes the units to `out`. The languages must pass IsLanguageTag. With `workers` above 1 the
// rows are laid out as units by that many further workers, in shares, while this thread
// appends what they laid out to `out` in row order: the bytes and the report are the same
// whatever `workers` is.
ExportReport WriteUnits(const ExportSource& source, ExchangeFormat format, const ExportOptions& options,
                        ByteSink& out, std::size_t workers = 1);

// Writes the units into the file at `path`, whole or not at all (the format by its
// extension, see FormatForPath); a large table is laid out by every worker
// (WorkerCount) but the one that writes. `report` (when given) is filled on
// success.
IoResult ExportUnits(const ExportSource& source, const std::string& path, const ExportOptions& options,
                     ExportReport* report = nullptr);

}  // namespace parlex::exchange
