/*
 * Compares source and translated texts and turns the outcome into a verdict for the caller.
 * RunCheckCommand clears `notices` and `found`, then takes one of two paths. Checking a single
 * destination reads the pair, prepares its checks, prints the findings while they are also
 * gathered for the report files, and judges their counts. The other path lists the translated keys
 * whose source text changed. Both finish standard output before they set `found`, so a failed
 * write returns with it still false.
 */
#include "check_commands.h"

#include <chrono>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "check_findings.h"
#include "check_setup.h"
#include "check_spelling.h"
#include "checked_pair.h"
#include "destination_checks.h"
#include "file_entries.h"
#include "key_hash.h"
#include "language_file.h"
#include "pair_check.h"
#include "parallel.h"
#include "report_files.h"
#include "source_changes.h"
#include "translation_progress.h"
#include "translation_table.h"

namespace parlex::cli {
namespace {

// One destination: its findings printed round by round as they are found.
IoResult RunCheck(const Request& request, StdoutWriter& out, Notices& notices, bool& found) {
    CheckRun run;
    if (IoResult started = run.Start(request); !started.ok()) return started;
    // The first operand is the source, so two operands are one destination and go on below, while
    // three or more go to RunDestinationChecks with the same started run.
    if (request.files.size() > 2) return RunDestinationChecks(request, run, out, notices, found);
    CheckReport report{request.files[0], UtcTimestamp(), {}};
    // Taken before the files are read, so the reported seconds cover reading too; a steady clock
    // ignores changes to the system time.
    const auto start = std::chrono::steady_clock::now();
    CheckedPair pair;
    if (IoResult read = ReadCheckedPair(request.files[0], request.files[1], pair); !read.ok()) return read;
    CheckSetup setup;
    if (IoResult prepared = setup.Prepare(run, request.files[1], pair); !prepared.ok()) return prepared;
    DestinationReport& destination = report.destinations.emplace_back();
    destination.file = request.files[1];
    destination.checks = setup.CheckNames();
    PairCheckOptions options;
    options.json = request.json;
    options.workers = WorkerCount(pair.inputBytes);
    options.report = WantsReports(request);
    CheckSpelling spelling;
    if (!setup.Skips(CheckKind::Spelling))
        if (IoResult set = spelling.SetUp(request, destination.file, pair, options.workers); !set.ok()) return set;
    options.more = spelling.RowChecks(pair.table);
    FindingPrinter printer(out, request.json);
    destination.counts =
        CheckPair(pair, setup, options, [&printer](FindingText& text) { printer.Print(text); }, destination.findings);
    destination.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The closing bracket has to be written before Finish, and after the last finding.
    printer.End();
    if (IoResult written = out.Finish(); !written.ok()) return written;
    if (IoResult written = WriteReports(request, report); !written.ok()) return written;
    // Added only once the output and the reports are written, so a failure leaves `notices` empty.
    notices.lines.push_back(CountsText(destination.counts, spelling.On()));
    found = FailsCheck(destination.counts, request.maxUntranslated, request.spellingFails);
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
        // This test comes before the key is recorded: if a key changed in rows 3 and 7 and only
        // row 7 is translated, row 7 still prints it.
        if (!IsTranslatedEntry(table, row)) continue;
        // `printed` keeps views, not copies, so the table must stay unchanged during the loop.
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
