#include "destination_checks.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "check_findings.h"
#include "check_report.h"
#include "check_spelling.h"
#include "checked_pair.h"
#include "input_file.h"
#include "pair_check.h"
#include "parallel.h"
#include "report_files.h"

namespace parlex::cli {

IoResult ShareDestinations(const Request& request, DestinationShare& share) {
    std::size_t bytes = 0, largestPair = 0;
    std::uintmax_t sourceBytes = 0;
    for (std::size_t i = 0; i < request.files.size(); ++i) {
        if (IoResult input = CheckInputFile(request.files[i]); !input.ok()) return input;
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(request.files[i], error);
        if (error) continue;
        if (i == 0) sourceBytes = size;
        bytes += static_cast<std::size_t>(size);
        largestPair = std::max(largestPair, static_cast<std::size_t>(sourceBytes + (i == 0 ? 0 : size)));
    }
    // Each destination takes the workers a pair of its size takes alone, and as many work at
    // once as the run's workers hold of those, rounded up (cores left idle cost more than
    // pairs sharing one): more at once would only hold more pairs in memory while their
    // threads wait for cores. A chosen count is shared out over the destinations
    // whatever their size, as it makes any input take the parallel paths (the reads of each
    // pair then take that count too).
    const std::size_t destinations = request.files.size() - 1;
    const std::size_t workers = WorkerCount(bytes);
    const std::size_t pairWorkers = WorkerCountChosen() ? 1 : WorkerCount(largestPair);
    const std::size_t each = std::min(pairWorkers, workers);
    share.atOnce = std::clamp<std::size_t>((workers + each - 1) / each, 1, destinations);
    share.workersEach = std::max<std::size_t>(1, workers / share.atOnce);
    return {};
}

void ForEachDestination(const Request& request, const DestinationShare& share,
                        const std::function<void(std::size_t destination, std::size_t slot)>& produce,
                        const std::function<void(std::size_t destination, std::size_t slot)>& take) {
    ProduceAndTakeInOrder(request.files.size() - 1, share.atOnce, produce, take);
}

namespace {

// What one destination's check leaves for its turn to be told.
struct CheckedDestination {
    IoResult result;
    std::optional<FindingText> text;
    DestinationReport report;
};

}  // namespace

IoResult RunDestinationChecks(const Request& request, const CheckRun& run, StdoutWriter& out, Notices& notices,
                              bool& found) {
    DestinationShare share;
    if (IoResult inputs = ShareDestinations(request, share); !inputs.ok()) return inputs;
    CheckReport report{request.files[0], UtcTimestamp(), {}};
    std::vector<CheckedDestination> slots(2 * share.atOnce);
    std::atomic<bool> failed{false};  // no more destinations are checked once one fails
    const auto produce = [&](std::size_t destination, std::size_t slot) {
        CheckedDestination& checked = slots[slot];
        checked = CheckedDestination{};
        checked.report.file = request.files[destination + 1];
        if (failed.load()) return;
        const auto start = std::chrono::steady_clock::now();
        CheckedPair pair;
        checked.result = ReadCheckedPair(request.files[0], checked.report.file, pair);
        if (!checked.result.ok()) {
            failed.store(true);
            return;
        }
        CheckSetup setup;
        checked.result = setup.Prepare(run, checked.report.file, pair);
        if (!checked.result.ok()) {
            failed.store(true);
            return;
        }
        PairCheckOptions options;
        options.json = request.json;
        options.file = checked.report.file;
        options.workers = share.workersEach;
        options.report = WantsReports(request);
        // Each destination is spelt with the dictionary of its own language.
        CheckSpelling spelling;
        if (!setup.Skips(CheckKind::Spelling))
            checked.result = spelling.SetUp(request, checked.report.file, pair, options.workers);
        if (!checked.result.ok()) {
            failed.store(true);
            return;
        }
        options.more = spelling.RowChecks(pair.table);
        checked.text.emplace(request.json, pair.sourceCharset, checked.report.file);
        checked.report.checks = setup.CheckNames();
        checked.report.counts = CheckPair(
            pair, setup, options, [&checked](FindingText& text) { checked.text->Take(text); }, checked.report.findings);
        checked.report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    FindingPrinter printer(out, request.json);
    const bool spelt = request.spelling.has_value() && !run.Skipped().Has(CheckKind::Spelling);
    IoResult failure;
    bool stopped = false;  // a destination was not checked: nothing more is told
    FindingCounts total;
    const auto take = [&](std::size_t, std::size_t slot) {
        CheckedDestination& checked = slots[slot];
        if (!checked.result.ok() && failure.ok()) failure = checked.result;
        stopped = stopped || !checked.text;
        if (stopped) return;
        printer.Print(*checked.text);
        const FindingCounts& counts = checked.report.counts;
        notices.lines.push_back(checked.report.file + ": " + CountsText(counts, spelt));
        found = found || FailsCheck(counts, request.maxUntranslated, request.spellingFails);
        total += counts;
        report.destinations.push_back(std::move(checked.report));
    };
    ForEachDestination(request, share, produce, take);
    if (stopped) {  // only ever for a destination that could not be read or spelt
        notices.lines.clear();
        found = false;
        return failure.ok() ? IoResult::Failure("a destination was not checked") : failure;
    }
    printer.End();
    if (IoResult written = out.Finish(); !written.ok()) {
        notices.lines.clear();
        return written;
    }
    if (IoResult written = WriteReports(request, report); !written.ok()) {
        notices.lines.clear();
        return written;
    }
    notices.lines.push_back(std::to_string(report.destinations.size()) + " destinations: " +
                            CountsText(total, spelt));
    return {};
}

}  // namespace parlex::cli
