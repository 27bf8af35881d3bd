/*
 * Times parlex-cli's export and import commands on a generated pair, samples their memory in
 * separate runs, and prints both with verdicts. MeasureExchange works in a fixed order: each
 * format is exported before it is imported, and the later runs read the PO and XLIFF files that
 * the loop left in the folder. Measure handles one command, with a callback that puts its input
 * files back in their starting state. PrintExchange works from the collected figures alone and
 * starts no process.
 */
#include "exchange_figures.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "report.h"

namespace parlex::bench {
namespace {

// The exported files and the destination copies the imports write, removed at the end.
class ExchangeFiles {
public:
    // The folder is taken from the destination, which puts the exchange files beside the pair. As
    // a local object declared first in MeasureExchange, it also removes them when a later run
    // throws.
    explicit ExchangeFiles(const LanguagePairFiles& files) : folder_(files.destination.parent_path()) {}
    ExchangeFiles(const ExchangeFiles&) = delete;
    ExchangeFiles& operator=(const ExchangeFiles&) = delete;
    ~ExchangeFiles() {
        // The overload with an error code reports failures through it instead of throwing out of a
        // destructor. A name that was never created is no error either.
        std::error_code ignored;
        for (const char* name : kNames) std::filesystem::remove(folder_ / name, ignored);
    }
    std::string Path(const char* name) const { return (folder_ / name).string(); }

    static constexpr const char* kNames[] = {"exchange.po", "exchange.xlf", "imported.lang", "emptied.lang"};

private:
    std::filesystem::path folder_;
};

// `prepare` is needed again before the memory run because an import writes into a file it also
// reads, so the timed runs leave that file changed.
template <class Prepare>
ExchangeRun Measure(const char* name, std::vector<std::string> argv, std::size_t inputBytes, int repetitions,
                    ChildLauncher& launcher, Prepare&& prepare) {
    // The name is copied into a std::string here, which lets callers pass c_str() of a temporary.
    // readsPo keeps its default of false until the caller sets it.
    ExchangeRun run{name, 0, 0, inputBytes};
    run.seconds = BestSeconds(repetitions, prepare, [&] { launcher.RunForPeakResidentBytes(argv); });
    // One more run for the memory, untimed: sampling the process tree slows it.
    prepare();
    run.peakTreeBytes = launcher.RunForPeakTreeBytes(argv);
    return run;
}

}  // namespace

ExchangeFigures MeasureExchange(const LanguagePairFiles& files, int repetitions, ChildLauncher& launcher,
                                const std::string& cliPath, const std::string& poReaderPath) {
    const ExchangeFiles exchange(files);
    const std::string source = files.source.string();
    const std::string destination = files.destination.string();
    const std::string copy = exchange.Path("imported.lang");
    // The exports only read the pair, so they have nothing to restore between runs.
    const auto nothing = [] {};
    const auto freshCopy = [&] {
        std::filesystem::copy_file(files.destination, copy, std::filesystem::copy_options::overwrite_existing);
    };
    ExchangeFigures figures;
    std::vector<ExchangeRun>& runs = figures.runs;
    const std::size_t pairBytes = files.sourceBytes + files.destinationBytes;
    for (const auto& [name, exported] : {std::pair{"PO", exchange.Path("exchange.po")},
                                         std::pair{"XLIFF", exchange.Path("exchange.xlf")}}) {
        runs.push_back(Measure((std::string("export ") + name).c_str(), {cliPath, "export", source, destination, exported},
                               pairBytes, repetitions, launcher, nothing));
        // The size can be read only now, after the export has written the file. The copy that is
        // imported into has the destination's size, so destinationBytes stands for it.
        const std::size_t importBytes = files.destinationBytes + std::filesystem::file_size(exported);
        runs.push_back(Measure((std::string("import ") + name).c_str(),
                               {cliPath, "import", copy, exported, "--output", copy}, importBytes, repetitions,
                               launcher, freshCopy));
        // PrintExchange uses this mark to pick the run that may be judged against the library's
        // time.
        runs.back().readsPo = exported.ends_with(".po");
    }
    // Without a reader path poLibrarySeconds stays 0, which PrintExchange takes as not measured.
    if (!poReaderPath.empty()) {
        const std::vector<std::string> read = {poReaderPath, exchange.Path("exchange.po")};
        figures.poLibrarySeconds = BestSeconds(repetitions, nothing, [&] { launcher.RunForPeakResidentBytes(read); });
    }
    // The source's keys with empty texts, in the code page of the generated destination: sync
    // keeps the INTL_CHARSET text of the file it writes into and empties every other.
    const std::string emptied = exchange.Path("emptied.lang");
    // Starting again from the two-line head matters: a file that already holds imported texts
    // would no longer make every translation new.
    const auto freshEmptied = [&] {
        WriteFile(emptied, "[Quillon]\r\nINTL_CHARSET=RUSSIAN_CHARSET\r\n");
        launcher.RunForPeakResidentBytes({cliPath, "sync", source, emptied});
    };
    // Run once ahead of Measure, because the input size below needs the file to exist in its
    // emptied state.
    freshEmptied();
    const std::size_t emptiedBytes = std::filesystem::file_size(emptied) + std::filesystem::file_size(exchange.Path("exchange.xlf"));
    runs.push_back(Measure("import XLIFF, every text new", {cliPath, "import", emptied, exchange.Path("exchange.xlf")},
                           emptiedBytes, repetitions, launcher, freshEmptied));
    return figures;
}

// syncSeconds is used as a divisor and has to be above 0.
void PrintExchange(std::FILE* out, const ExchangeFigures& figures, std::size_t entries, std::size_t cores,
                   double syncSeconds) {
    const bool judged = entries >= kTargetEntries;
    const double library = figures.poLibrarySeconds;
    // Requiring a library time above 0 also guards the division by it below.
    const bool libraryBound = cores <= kPoLibraryBoundCores && library > 0;
    std::fprintf(out, "exchange on %zu entries, against parlex-cli sync (%.2f ms):\n", entries, syncSeconds * 1e3);
    for (const ExchangeRun& run : figures.runs) {
        std::fprintf(out, "  %-40s %10.2f ms %8.2fx sync", ("parlex-cli " + run.name).c_str(), run.seconds * 1e3,
                     run.seconds / syncSeconds);
        // For example, on 2 cores a PO import of 48 ms against 40 ms for the library shows 1.20x
        // and meets the 1.25x target. On 4 cores the same run falls to the next branch and is held
        // to 3x the sync. Below kTargetEntries the figures are printed without a verdict.
        if (judged && run.readsPo && libraryBound) {
            std::fprintf(out, "   %.2fx po_file_read, target <= %.2fx  %s", run.seconds / library,
                         kPoImportToLibraryTarget, Verdict(run.seconds <= kPoImportToLibraryTarget * library));
        } else if (judged) {
            std::fprintf(out, "   target <= %.0fx  %s", kExchangeToSyncTarget,
                         Verdict(run.seconds <= kExchangeToSyncTarget * syncSeconds));
        }
        std::fputc('\n', out);
        const double peak = static_cast<double>(run.peakTreeBytes);
        const double input = static_cast<double>(run.inputBytes);
        std::fprintf(out, "  %-40s %10.1f MB %8.2fx its %.1f MB of input", "  peak memory (process tree)", peak / 1e6,
                     peak / input, input / 1e6);
        if (judged) {
            std::fprintf(out, "   target <= %.0fx  %s", kExchangePeakToInputTarget,
                         Verdict(peak <= kExchangePeakToInputTarget * input));
        }
        std::fputc('\n', out);
    }
    if (library > 0) {
        std::fprintf(out, "  %-40s %10.2f ms %8.2fx sync\n", "libgettextpo po_file_read of the PO file", library * 1e3,
                     library / syncSeconds);
    }
}

}  // namespace parlex::bench
