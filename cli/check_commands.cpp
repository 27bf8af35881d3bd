#include "check_commands.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "code_page.h"
#include "file_entries.h"
#include "language_file.h"
#include "metadata.h"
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
    std::unique_ptr<CodePage> sourcePage;
    std::unique_ptr<CodePage> destinationPage;
};

IoResult ReadCheckedPair(const std::string& sourcePath, const std::string& destPath, CheckedPair& pair) {
    pair.table.SetRowCount(1);
    if (IoResult read = ReadSourceEntries(pair.table, sourcePath).result; !read.ok()) return read;
    std::vector<std::string_view> charsets;
    for (const int row : pair.table.FindRowsByKey(kIntlCharsetKey)) charsets.push_back(pair.table.Cell(SourceColumn, row));
    pair.sourcePage = MakeCodePage(CharsetOfTexts(charsets));

    FileRead dest = ReadFileBytes(destPath);
    if (!dest.result.ok()) return dest.result;
    std::string destBytes = std::move(dest.bytes);
    pair.destination = FileEntries(destBytes);
    charsets.clear();
    const std::vector<LanguageEntry>& entries = pair.destination.Entries();
    for (std::size_t e = pair.destination.FirstWithKey(kIntlCharsetKey); e != FileEntries::npos;
         e = pair.destination.NextWithKey(e))
        charsets.push_back(entries[e].text);
    pair.destinationPage = MakeCodePage(CharsetOfTexts(charsets));
    MergeDestinationEntriesFrom(pair.table, std::move(destBytes));
    return {};
}

// Standard output of check: tab-separated lines, or one JSON array written an element at a
// time, so a million findings need no document of them all in memory.
class FindingPrinter {
public:
    FindingPrinter(StdoutWriter& out, bool json) : out_(out), json_(json) {
        if (json_) out_.Write("[");
    }

    // `row` 0 for a finding of no row (obsolete); `keyPage` reads the key for JSON, which is
    // UTF-8, while the lines give the key's bytes as the file holds them.
    void Print(std::string_view key, const CodePage& keyPage, int row, CheckKind kind, std::string_view detail) {
        if (!json_) {
            out_.Write(key);
            out_.Write("\t");
            out_.Write(CheckName(kind));
            out_.Write("\t");
            out_.Write(detail);
            out_.Write("\n");
            return;
        }
        nlohmann::ordered_json element;
        element["key"] = keyPage.DecodeToUtf8(key);
        element["check"] = CheckName(kind);
        element["detail"] = detail;
        element["row"] = row > 0 ? nlohmann::ordered_json(row) : nlohmann::ordered_json(nullptr);
        out_.Write(printed_ ? ",\n" : "\n");
        out_.Write(element.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
        printed_ = true;
    }

    void End() {
        if (json_) out_.Write(printed_ ? "\n]\n" : "]\n");
    }

private:
    StdoutWriter& out_;
    bool json_;
    bool printed_ = false;
};

IoResult RunCheck(const Request& request, StdoutWriter& out, Notices& notices, bool& found) {
    CheckedPair pair;
    if (IoResult read = ReadCheckedPair(request.files[0], request.files[1], pair); !read.ok()) return read;
    RowChecker checker(*pair.sourcePage, *pair.destinationPage);
    checker.SetDestinationEntries(&pair.destination);
    FindingPrinter printer(out, request.json);
    std::size_t problems = 0, untranslated = 0, missing = 0;
    std::vector<Finding> findings;
    for (int row = 1; row < pair.table.RowCount(); ++row) {
        findings.clear();
        checker.Check(pair.table, row, findings);
        for (const Finding& finding : findings) {
            if (finding.kind == CheckKind::Untranslated) ++untranslated;
            else if (finding.kind == CheckKind::Missing) ++missing;
            else ++problems;
            printer.Print(pair.table.Cell(KeyColumn, row), *pair.sourcePage, row, finding.kind, finding.detail);
        }
    }
    for (const std::string_view key : ObsoleteKeys(pair.table, pair.destination)) {
        ++problems;
        printer.Print(key, *pair.destinationPage, 0, CheckKind::Obsolete, "the source has no such key");
    }
    printer.End();
    if (IoResult written = out.Finish(); !written.ok()) return written;
    notices.lines.push_back(std::to_string(problems) + " problems, " + std::to_string(untranslated) + " untranslated, " +
                            std::to_string(missing) + " missing");
    found = problems > 0 || (request.maxUntranslated && untranslated + missing > *request.maxUntranslated);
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
    std::unordered_set<std::string_view> printed;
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
