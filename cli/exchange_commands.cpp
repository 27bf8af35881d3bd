#include "exchange_commands.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <future>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "code_page.h"
#include "entry_comments.h"
#include "export_units.h"
#include "file_identity.h"
#include "huge_pages.h"
#include "import_translations.h"
#include "language_file.h"
#include "language_writer.h"
#include "metadata.h"
#include "parallel.h"
#include "replace_file.h"
#include "section_entries.h"
#include "translation_table.h"
#include "utf8.h"

namespace parlex::cli {
namespace {

std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "KEY: CP1251 cannot hold "中" U+4E2D, "€" U+20AC"; the key and the characters with their
// control characters escaped, as every key from a file in a message.
std::string RefusalLine(const exchange::ImportRefusal& refusal, std::string_view codePage) {
    if (refusal.lineBreak) return EscapeControlCharacters(refusal.key) + ": the translation holds a line break, which no entry can";
    std::string line = EscapeControlCharacters(refusal.key) + ": " + std::string(codePage) + " cannot hold";
    for (std::size_t i = 0; i < refusal.unencodable.size(); ++i) {
        const char32_t c = refusal.unencodable[i];
        char number[16];
        std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(c));
        line += i == 0 ? " " : ", ";
        if (c == 0xFFFD) {
            line += std::string(number) + " (bytes that are not UTF-8)";
            continue;
        }
        std::string character;
        AppendUtf8(c, character);
        line += '"' + EscapeControlCharacters(character) + "\" " + std::string(number);
    }
    return line;
}

// DEST as an import needs it. Read once: the table, the write's rendering and its check that
// DEST is still the file read all come from these bytes.
struct ImportDest {
    FileRead file;
    int charset = kDefaultCharset;
    TranslationTable table;
    std::optional<exchange::ImportRows> rows;  // of `table`, once it has entries
};

// Fills `dest`, which stays where it is: `rows` refers to its table.
void ReadImportDest(const std::string& path, ImportDest& dest) {
    dest.file = ReadSaveTarget(path);
    if (!dest.file.result.ok() || !dest.file.identity.exists) return;
    dest.charset = CharsetOfFile(dest.file.bytes);
    dest.table = ReadSectionEntriesFrom(detail::AdvisedCopy(dest.file.bytes));
    if (dest.table.RowCount() == 1) return;
    dest.rows.emplace(dest.table);
}

}  // namespace

IoResult RunExport(const Request& request, Notices& notices) {
    const std::string& sourcePath = request.files[0];
    const std::string& destPath = request.files[1];
    // Read as sync reads it: a missing DEST is empty, a FIFO or a device is refused unopened. It
    // is read, and told about, beside the source's read and comments.
    struct DestRead {
        FileRead file;
        int charset = kDefaultCharset;
        bool allInSection = false;  // its bytes can be merged as they are
    };
    std::future<DestRead> destRead = InBackground([&destPath] {
        DestRead read{ReadSaveTarget(destPath)};
        if (read.file.identity.exists) {
            read.charset = CharsetOfFile(read.file.bytes);
            read.allInSection = AllEntriesInSection(read.file.bytes);
        }
        return read;
    });
    FileRead sourceRead = ReadFileBytes(sourcePath);
    if (!sourceRead.result.ok()) return sourceRead.result;
    std::string bytes = std::move(sourceRead.bytes);
    const std::vector<EntryComment> comments = CollectEntryComments(bytes);
    const int sourceCharset = CharsetOfFile(bytes);
    DestRead dest = destRead.get();
    const bool exists = dest.file.result.ok() && dest.file.identity.exists;
    TranslationTable table;
    table.SetRowCount(1);
    if (exists && dest.allInSection) ReadPairEntriesFrom(table, std::move(bytes), std::move(dest.file.bytes));
    else ReadSourceEntriesFrom(table, std::move(bytes));
    if (table.RowCount() == 1) return IoResult::Failure(sourcePath + " holds no entries; nothing written");
    if (!dest.file.result.ok()) return dest.file.result;
    if (exists && !dest.allInSection) MergeSectionEntriesFrom(table, dest.file.bytes);
    const int destCharset = dest.charset;

    const exchange::ExportSource source{table, comments, sourceCharset, destCharset, FileNameOf(sourcePath)};
    exchange::ExportOptions options;
    if (request.sourceLanguage) options.sourceLanguage = *request.sourceLanguage;
    const std::optional<exchange::ExchangeFormat> format = exchange::FormatForPath(request.files[2]);
    if (request.targetLanguage) options.targetLanguage = *request.targetLanguage;
    else if (format) options.targetLanguage = exchange::TargetLanguageOf(destPath, *format);
    exchange::ExportReport report;
    if (IoResult written = exchange::ExportUnits(source, request.files[2], options, &report); !written.ok())
        return written;
    if (report.emptySource > 0)
        notices.lines.push_back("left out " + std::to_string(report.emptySource) + " entries with an empty source text");
    if (report.repeatedKeys > 0)
        notices.lines.push_back("left out " + std::to_string(report.repeatedKeys) + " later entries of keys " +
                                sourcePath + " repeats");
    for (const exchange::LeftOutRow& row : report.leftOut)
        notices.lines.push_back("left out " + EscapeControlCharacters(row.key) + ": " + row.reason);
    return {};
}

IoResult RunImport(const Request& request, Notices& notices) {
    const std::string& destPath = request.files[0];
    // DEST is read, and made ready, in the background beside the read of INPUT as soon as
    // that read forks no more: the PO reader's children copy the smaller process, and the
    // table waits for the children rather than they for it.
    ImportDest dest;
    std::future<void> destMade;
    const auto makeDest = [&destMade, &dest, &destPath] {
        destMade = InBackground([&dest, &destPath] { ReadImportDest(destPath, dest); });
    };
    exchange::ImportFile input = exchange::ReadImportFile(request.files[1], makeDest);
    if (!destMade.valid()) makeDest();
    destMade.get();
    if (!dest.file.result.ok()) return dest.file.result;
    if (!dest.file.identity.exists) return IoResult::Failure("cannot read " + destPath, ENOENT, std::strerror(ENOENT));
    TranslationTable& table = dest.table;
    const int charset = dest.charset;
    // Writing a table without rows would remove the section of the file written.
    if (!dest.rows) return IoResult::Failure(destPath + " has no entries in a \"Quillon\" section to import into");
    if (!input.error.ok()) return input.error;
    exchange::ImportResult result = exchange::ImportTranslations(table, *dest.rows, charset, input.units,
                                                                 exchange::ImportOptions{request.fuzzy});
    // The units are freed beside the write; the import changed no key, so the index still holds.
    std::future<void> freed = InBackground([units = std::move(input.units)]() mutable { units = {}; });
    KeepRowKeyIndex(table, dest.rows->TakeKeyIndex());
    for (const std::string& key : result.unknownKeys) notices.lines.push_back("unknown key " + EscapeControlCharacters(key));
    for (const std::string& key : result.metadataKeys)
        notices.lines.push_back("left " + EscapeControlCharacters(key) + " alone: INTL_ entries are not imported");
    if (result.keyless > 0)
        notices.lines.push_back("left out " + std::to_string(result.keyless) + " units without msgctxt, which have no key");
    if (result.fuzzySkipped > 0)
        notices.lines.push_back("skipped " + std::to_string(result.fuzzySkipped) +
                                (result.fuzzySkipped == 1 ? " fuzzy entry" : " fuzzy entries") + " (--fuzzy takes them)");
    if (result.refused()) {
        const std::string codePage(CodePageNameFor(charset));
        for (const exchange::ImportRefusal& refusal : result.refusals)
            notices.lines.push_back(RefusalLine(refusal, codePage));
        notices.refused = true;
        return IoResult::Failure("nothing written: " + std::to_string(result.refusals.size()) +
                                 " translations cannot be stored in " + destPath);
    }
    if (result.change.empty() && !request.output) return {};
    result.change.Apply(table);
    // --output naming DEST itself writes from the bytes read, as a write to DEST does: they
    // are the file's as long as it is unchanged, which the write makes sure of.
    FileStatus output;
    if (request.output && !(detail::StatusOf(request.output->c_str(), &output) == 0 &&
                            StatusMatches(output, dest.file.identity)))
        return WriteLanguageFile(table, DestinationColumn, *request.output);
    return WriteLanguageFile(table, DestinationColumn, request.output ? *request.output : destPath, dest.file);
}

}  // namespace parlex::cli
