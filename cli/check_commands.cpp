#include "check_commands.h"

#include <algorithm>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "check_findings.h"
#include "check_setup.h"
#include "code_page.h"
#include "file_entries.h"
#include "huge_pages.h"
#include "key_hash.h"
#include "language_file.h"
#include "metadata.h"
#include "parallel.h"
#include "source_changes.h"
#include "translation_checks.h"
#include "translation_progress.h"
#include "translation_table.h"

namespace parlex::cli {
namespace {

// The character-set number that a file's INTL_CHARSET texts give, in file order, by the rules
// of IntlCharsetFor; kDefaultCharset without any. What exchange::CharsetOfFile finds, taken
// from entries already read rather than from another pass over the bytes.
int CharsetOfTexts(const std::vector<std::string_view>& texts) {
    TranslationTable charsets;
    int row = 0;
    for (const std::string_view text : texts) {
        ++row;
        charsets.SetCell(KeyColumn, row, kIntlCharsetKey);
        charsets.SetCell(DestinationColumn, row, text);
    }
    charsets.SetRowCount(row + 1);
    return IntlCharsetFor(charsets).value_or(kDefaultCharset);
}

// SOURCE read into rows 1..N, DEST merged into them and kept as entries, each file with the
// code page of its own INTL_CHARSET (as export reads them).
struct CheckedPair {
    TranslationTable table;
    FileEntries destination;
    std::size_t inputBytes = 0;  // of both files
    int sourceCharset = kDefaultCharset;
    int destinationCharset = kDefaultCharset;
    std::unique_ptr<CodePage> sourcePage;
    std::unique_ptr<CodePage> destinationPage;
};

// DEST is read in the background while SOURCE is, and its entries are gathered there from a
// copy of its bytes while the table merges them.
IoResult ReadCheckedPair(const std::string& sourcePath, const std::string& destPath, CheckedPair& pair) {
    pair.table.SetRowCount(1);
    std::future<FileRead> destRead = InBackground([&destPath] { return ReadFileBytes(destPath); });
    FileRead source = ReadFileBytes(sourcePath);
    FileRead dest = destRead.get();
    if (!source.result.ok()) return source.result;
    if (!dest.result.ok()) return dest.result;
    pair.inputBytes = source.bytes.size() + dest.bytes.size();

    std::future<FileEntries> entries =
        InBackground([copy = detail::AdvisedCopy(dest.bytes)]() mutable { return FileEntries(std::move(copy)); });
    ReadPairEntriesFrom(pair.table, std::move(source.bytes), std::move(dest.bytes));
    std::vector<std::string_view> charsets;
    for (const int row : pair.table.FindRowsByKey(kIntlCharsetKey)) charsets.push_back(pair.table.Cell(SourceColumn, row));
    pair.sourceCharset = CharsetOfTexts(charsets);
    pair.sourcePage = MakeCodePage(pair.sourceCharset);

    pair.destination = entries.get();
    charsets.clear();
    const std::vector<LanguageEntry>& destEntries = pair.destination.Entries();
    for (std::size_t e = pair.destination.FirstWithKey(kIntlCharsetKey); e != FileEntries::npos;
         e = pair.destination.NextWithKey(e))
        charsets.push_back(destEntries[e].text);
    pair.destinationCharset = CharsetOfTexts(charsets);
    pair.destinationPage = MakeCodePage(pair.destinationCharset);
    return {};
}

// Rows checked at once in each round, shared out among the checkers: the text of a round's
// findings is held until the round is printed, a few megabytes in all.
constexpr int kRowsPerRound = 1 << 17;

IoResult RunCheck(const Request& request, StdoutWriter& out, Notices& notices, bool& found) {
    CheckedPair pair;
    if (IoResult read = ReadCheckedPair(request.files[0], request.files[1], pair); !read.ok()) return read;
    CheckSetup setup;
    if (IoResult prepared = setup.Prepare(request, request.files[1], pair.table, *pair.sourcePage, *pair.destinationPage);
        !prepared.ok())
        return prepared;
    const std::size_t workers = WorkerCount(pair.inputBytes);
    std::vector<RowChecker> checkers;
    std::vector<FindingText> texts;
    for (std::size_t i = 0; i < workers; ++i) {
        checkers.emplace_back(*pair.sourcePage, *pair.destinationPage, pair.destinationCharset);
        checkers.back().SetDestinationEntries(&pair.destination);
        texts.emplace_back(request.json, pair.sourceCharset);
    }
    for (RowChecker& checker : checkers) setup.Equip(checker);
    // Found meanwhile: it only reads the table and DEST's entries, as the checks do.
    std::future<std::vector<std::string_view>> obsolete = InBackground([&pair, &setup] {
        return setup.Skips(CheckKind::Obsolete) ? std::vector<std::string_view>() : ObsoleteKeys(pair.table, pair.destination);
    });
    FindingPrinter printer(out, request.json);
    const int rows = pair.table.RowCount();
    for (int first = 1; first < rows; first += std::min(kRowsPerRound, rows - first)) {
        CheckRowsAtOnce(checkers, pair.table, first, first + std::min(kRowsPerRound, rows - first),
                        [&](std::size_t range, int row, const std::vector<Finding>& findings) {
                            const std::string_view key = pair.table.Cell(KeyColumn, row);
                            std::vector<std::string_view> related;
                            for (const Finding& finding : findings) {
                                related.clear();
                                for (const int other : finding.relatedRows) related.push_back(pair.table.Cell(KeyColumn, other));
                                texts[range].Add(key, row, finding.kind, finding.detail, related);
                            }
                        });
        for (FindingText& text : texts) printer.Print(text);
    }
    FindingText obsoleteText(request.json, pair.destinationCharset);
    for (const std::string_view key : obsolete.get())
        obsoleteText.Add(key, 0, CheckKind::Obsolete, "the source has no such key");
    printer.Print(obsoleteText);
    printer.End();
    if (IoResult written = out.Finish(); !written.ok()) return written;
    FindingCounts counts = obsoleteText.Counts();
    for (const FindingText& text : texts) counts += text.Counts();
    notices.lines.push_back(std::to_string(counts.problems) + " problems, " + std::to_string(counts.untranslated) +
                            " untranslated, " + std::to_string(counts.missing) + " missing");
    found = counts.problems > 0 ||
            (request.maxUntranslated && counts.untranslated + counts.missing > *request.maxUntranslated);
    return {};
}

IoResult RunChanged(const Request& request, StdoutWriter& out, bool& found) {
    FileRead earlierRead = ReadFileBytes(request.files[0]);
    if (!earlierRead.result.ok()) return earlierRead.result;
    const FileEntries earlier(std::move(earlierRead.bytes));
    TranslationTable table;
    table.SetRowCount(1);
    if (IoResult read = ReadSourceEntries(table, request.files[1]).result; !read.ok()) return read;
    if (IoResult read = MergeDestinationEntries(table, request.files[2]).result; !read.ok()) return read;
    // A key is printed once, at its first row that changed.
    std::unordered_set<std::string_view, detail::KeyedHash> printed;
    for (const int row : ChangedSourceRows(table, earlier)) {
        if (!IsTranslatedEntry(table, row)) continue;
        const std::string_view key = table.Cell(KeyColumn, row);
        if (!printed.insert(key).second) continue;
        out.Write(key);
        out.Write("\n");
    }
    if (IoResult written = out.Finish(); !written.ok()) return written;
    found = !printed.empty();
    return {};
}

}  // namespace

bool IsCheckCommand(Command command) { return command == Command::Check || command == Command::Changed; }

IoResult RunCheckCommand(const Request& request, StdoutWriter& out, Notices& notices, bool& found) {
    notices = Notices{};
    found = false;
    if (request.command == Command::Check) return RunCheck(request, out, notices, found);
    return RunChanged(request, out, found);
}

}  // namespace parlex::cli
