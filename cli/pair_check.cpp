/*
 * Turns one source and destination pair into printed findings and, when reports are wanted, into
 * UTF-8 copies of them. Rows are checked in rounds: each worker fills a text and a collector for
 * its own share, and between rounds the calling thread prints the texts and moves the collected
 * findings on in share order. The search for obsolete keys overlaps the rounds, but its result is
 * taken only after the last one. The pair and the setup are shared by reference, so both must
 * outlive the whole run.
 */
#include "pair_check.h"

#include <algorithm>
#include <future>
#include <iterator>
#include <memory>
#include <string_view>
#include <utility>

#include "parallel.h"
#include "translation_checks.h"

namespace parlex::cli {
namespace {

// Rows checked at once in each round, shared out among the checkers: the text of a round's
// findings is held until the round is printed, a few megabytes in all.
constexpr int kRowsPerRound = 1 << 17;

// The findings of one range of rows as the reports show them, read with code pages of its own
// (one collector serves one thread).
class ReportCollector {
public:
    explicit ReportCollector(const CheckedPair& pair)
        : sourcePage_(MakeCodePage(pair.sourceCharset)), destinationPage_(MakeCodePage(pair.destinationCharset)) {}

    void Add(const TranslationTable& table, int row, const Finding& finding) {
        ReportFinding& added = findings_.emplace_back();
        added.key = sourcePage_->DecodeToUtf8(table.Cell(KeyColumn, row));
        added.check = CheckName(finding.kind);
        added.detail = finding.detail;
        added.source = sourcePage_->DecodeToUtf8(table.Cell(SourceColumn, row));
        added.translation = destinationPage_->DecodeToUtf8(table.Cell(DestinationColumn, row));
        added.row = row;
        for (const int other : finding.relatedRows)
            added.relatedKeys.push_back(sourcePage_->DecodeToUtf8(table.Cell(KeyColumn, other)));
    }
    // Here the key is decoded with the destination's page, since it comes from that file; source
    // and row keep their defaults because no source row exists.
    void AddObsolete(std::string_view key, std::string_view text, std::string_view detail) {
        ReportFinding& added = findings_.emplace_back();
        added.key = destinationPage_->DecodeToUtf8(key);
        added.check = CheckName(CheckKind::Obsolete);
        added.detail = detail;
        added.translation = destinationPage_->DecodeToUtf8(text);
    }
    void MoveInto(std::vector<ReportFinding>& report) {
        std::move(findings_.begin(), findings_.end(), std::back_inserter(report));
        // Cleared because the collector serves the next round too: otherwise its moved-from
        // entries would be appended again.
        findings_.clear();
    }

private:
    std::unique_ptr<CodePage> sourcePage_;
    std::unique_ptr<CodePage> destinationPage_;
    std::vector<ReportFinding> findings_;
};

// The text of a key's last entry in the destination: the one the merge gave its rows.
std::string_view LastText(const FileEntries& entries, std::string_view key) {
    std::string_view text;
    // With "a" given as x and then as y, the loop ends on y; a key without entries leaves the view
    // empty.
    for (std::size_t e = entries.FirstWithKey(key); e != FileEntries::npos; e = entries.NextWithKey(e))
        text = entries.Entries()[e].text;
    return text;
}

}  // namespace

FindingCounts CheckPair(const CheckedPair& pair, CheckSetup& setup, const PairCheckOptions& options,
                        const std::function<void(FindingText&)>& print, std::vector<ReportFinding>& report) {
    const std::size_t workers = std::max<std::size_t>(1, options.workers);
    std::vector<RowChecker> checkers;
    std::vector<FindingText> texts;
    std::vector<ReportCollector> collectors;
    // Slot i of each vector belongs to share i; without a report there are no collectors and the
    // loops over them do nothing.
    for (std::size_t i = 0; i < workers; ++i) {
        checkers.emplace_back(*pair.sourcePage, *pair.destinationPage, pair.destinationCharset);
        checkers.back().SetDestinationEntries(&pair.destination);
        texts.emplace_back(options.json, pair.sourceCharset, options.file);
        if (options.report) collectors.emplace_back(pair);
    }
    for (RowChecker& checker : checkers) setup.Equip(checker);
    // Found meanwhile: it only reads the table and DEST's entries, as the checks do.
    std::future<std::vector<std::string_view>> obsolete = InBackground([&pair, &setup] {
        // A skipped kind gives an empty list, so the code that waits for it needs no case of its
        // own.
        return setup.Skips(CheckKind::Obsolete) ? std::vector<std::string_view>() : ObsoleteKeys(pair.table, pair.destination);
    });
    const int rows = pair.table.RowCount();
    // With 300001 rows the rounds are 1 to 131072, 131073 to 262144 and 262145 to 300000. Stepping
    // by the smaller of round size and rows left ends `first` exactly at `rows`.
    for (int first = 1; first < rows; first += std::min(kRowsPerRound, rows - first)) {
        // The callback writes only to slot `share`, so shares running at once need no lock here.
        CheckRowsAtOnce(checkers, pair.table, first, first + std::min(kRowsPerRound, rows - first),
                        [&](std::size_t share, int row, const std::vector<Finding>& findings) {
                            const std::string_view key = pair.table.Cell(KeyColumn, row);
                            std::vector<std::string_view> related;
                            for (const Finding& finding : findings) {
                                related.clear();
                                for (const int other : finding.relatedRows) related.push_back(pair.table.Cell(KeyColumn, other));
                                texts[share].Add(key, row, finding.kind, finding.detail, related);
                                if (options.report) collectors[share].Add(pair.table, row, finding);
                            }
                        },
                        options.more);
        for (FindingText& text : texts) print(text);
        for (ReportCollector& collector : collectors) collector.MoveInto(report);
    }
    constexpr std::string_view kObsoleteDetail = "the source has no such key";
    FindingText obsoleteText(options.json, pair.destinationCharset, options.file);
    ReportCollector obsoleteReport(pair);
    for (const std::string_view key : obsolete.get()) {
        // Row 0 stands for no source row, as the checked rows begin at 1.
        obsoleteText.Add(key, 0, CheckKind::Obsolete, kObsoleteDetail);
        if (options.report) obsoleteReport.AddObsolete(key, LastText(pair.destination, key), kObsoleteDetail);
    }
    print(obsoleteText);
    obsoleteReport.MoveInto(report);
    FindingCounts counts = obsoleteText.Counts();
    // Read after the last round, so a text's counts must span all its rounds, even when `print`
    // has taken the text.
    for (const FindingText& text : texts) counts += text.Counts();
    return counts;
}

}  // namespace parlex::cli
