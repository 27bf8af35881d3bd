// parlex-bench: the engine and parlex-cli sync on generated language-file pairs of growing
// size, against the floor of counting the lines of the same files as wc -l does, on 1, 2 and
// all cores; then the adversarial inputs, each judged by its growth.

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "adversarial_figures.h"
#include "check_figures.h"
#include "command_line.h"
#include "core_pinning.h"
#include "dictionaries.h"
#include "exchange_figures.h"
#include "language_pair.h"
#include "measure.h"
#include "report.h"
#include "scratch_folder.h"
#include "size_figures.h"

namespace {

constexpr const char* kUsage =
    "usage: parlex-bench [--sizes N,N,...] [--cores N,N,...] [--adversarial-sizes N,N,...]\n"
    "                    [--repetitions R] [--work-dir DIR]\n"
    "  --sizes        entry counts of the generated pairs (default 10000,100000,1000000)\n"
    "  --cores        core counts to run on, each a pass of its own pinned to that many of the\n"
    "                 cores the benchmark may run on (default 1, 2 and all of them)\n"
    "  --adversarial-sizes\n"
    "                 sizes of the adversarial inputs: entries of their pairs, bytes of their\n"
    "                 texts (default 10000,100000,1000000)\n"
    "  --repetitions  rounds over all sizes; the best of each figure is shown (default 3 on all\n"
    "                 cores, 1 on fewer)\n"
    "  --work-dir     folder for the generated files (default the system's temporary folder);\n"
    "                 a folder of their own is made in it and removed at the end\n";

// Rounds of a pass on fewer cores than all when --repetitions is not given: such a pass takes
// longer, and its figures matter for their ratios, which one round shows.
constexpr int kFewerCoresRepetitions = 1;
constexpr int kAllCoresRepetitions = 3;

struct Options {
    std::vector<std::size_t> sizes = {10'000, 100'000, 1'000'000};
    std::vector<std::size_t> cores;  // empty: 1, 2 and all
    std::vector<std::size_t> adversarialSizes = {10'000, 100'000, 1'000'000};
    int repetitions = 0;  // 0: not given
    std::filesystem::path workDir = std::filesystem::temp_directory_path();
};

bool ParseOptions(int argc, char** argv, Options& options) {
    return parlex::bench::ParseFlags(argc, argv, options.repetitions, options.workDir,
                                     [&](std::string_view flag, std::string_view value) {
                                         if (flag == "--sizes") return parlex::bench::ParseSizes(value, options.sizes);
                                         if (flag == "--cores") return parlex::bench::ParseSizes(value, options.cores);
                                         return flag == "--adversarial-sizes" &&
                                                parlex::bench::ParseSizes(value, options.adversarialSizes);
                                     });
}

// The core counts of the run, ascending and each once; empty when one exceeds `available`.
std::vector<std::size_t> CoreCounts(const Options& options, std::size_t available) {
    std::vector<std::size_t> counts = options.cores;
    if (counts.empty()) counts = {1, std::min<std::size_t>(2, available), available};
    counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
    if (counts.back() > available) counts.clear();
    return counts;
}

int Repetitions(const Options& options, std::size_t cores, std::size_t available) {
    if (options.repetitions != 0) return options.repetitions;
    return cores == available ? kAllCoresRepetitions : kFewerCoresRepetitions;
}

// Every figure of the generated pairs on the cores the run is pinned to now: the sizes in
// rounds, then exchange and check at the largest size.
void RunPass(const std::vector<parlex::bench::LanguagePairFiles>& pairs, const std::vector<std::size_t>& sizes,
             std::size_t cores, std::size_t available, int repetitions, parlex::bench::ChildLauncher& launcher) {
    std::printf("=== on %zu of %zu cores, best of %d ===\n\n", cores, available, repetitions);
    // Rounds over all sizes rather than all repetitions of one size in a row: a slow spell
    // of a shared machine then costs every size a round, not one size all of its runs,
    // and the growth from size to size stays honest.
    std::vector<parlex::bench::SizeFigures> results(pairs.size());
    for (int round = 0; round < repetitions; ++round) {
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const parlex::bench::SizeFigures figures =
                parlex::bench::MeasureSize(pairs[i], sizes[i], launcher, PARLEX_CLI);
            if (round == 0)
                results[i] = figures;
            else
                parlex::bench::KeepBest(results[i], figures);
        }
    }
    for (const parlex::bench::SizeFigures& figures : results) parlex::bench::PrintSize(stdout, figures);
    std::putchar('\n');
    parlex::bench::PrintGrowth(stdout, results);
    std::putchar('\n');
    // libgettextpo reads on one thread, so its time is the PO import's yardstick only where
    // the import has few cores.
    const std::string poReader = cores <= parlex::bench::kPoLibraryBoundCores ? PARLEX_PO_READ : "";
    parlex::bench::PrintExchange(
        stdout, parlex::bench::MeasureExchange(pairs.back(), repetitions, launcher, PARLEX_CLI, poReader),
        sizes.back(), cores, results.back().sync);
    std::putchar('\n');
    const parlex::bench::CheckFigures check =
        parlex::bench::MeasureCheck(pairs.back(), sizes.back(), repetitions, launcher, PARLEX_CLI);
    parlex::bench::PrintCheck(stdout, check, pairs.back(), sizes.back(), results.back().sync);
    std::optional<parlex::bench::CheckFigures> spelling;
    const std::vector<parlex::spelling::Dictionary> dictionaries =
        parlex::spelling::InstalledDictionaries(parlex::spelling::DictionaryFolders(std::getenv("DICPATH")));
    if (parlex::spelling::FindDictionary(dictionaries, "ru_RU"))
        spelling = parlex::bench::MeasureSpellingCheck(pairs.back(), repetitions, launcher, PARLEX_CLI);
    parlex::bench::PrintSpellingCheck(stdout, spelling, check, sizes.back());
    std::putchar('\n');
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!ParseOptions(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    // glibc raises its mmap threshold when a large block is freed, so a repeated run would
    // reuse warm memory that a fresh process such as parlex-cli never has; a fixed threshold
    // gives every repetition and every size the same fresh pages.
    ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);

    try {
        const parlex::bench::CorePinning pinning;
        const std::size_t available = pinning.available();
        const std::vector<std::size_t> coreCounts = CoreCounts(options, available);
        if (coreCounts.empty()) {
            std::fprintf(stderr, "parlex-bench: --cores: this process may run on %zu cores\n", available);
            return 2;
        }
        parlex::bench::ChildLauncher launcher;
        const parlex::bench::ScratchFolder folder(options.workDir);
        std::printf("parlex-bench: %s build, files in %s\n", PARLEX_BUILD_TYPE, folder.path().c_str());
        std::printf("targets judged from %zu entries, growth from %zu entries\n\n",
                    parlex::bench::kTargetEntries, parlex::bench::kGrowthFromEntries);
        std::vector<parlex::bench::LanguagePairFiles> pairs;
        for (const std::size_t entries : options.sizes)
            pairs.push_back(parlex::bench::WriteLanguagePair(folder.path(), entries));
        // One core count at a time: the pinning holds for the engine's threads and, through
        // the launcher's helper, for every parlex-cli run of the pass.
        for (const std::size_t cores : coreCounts) {
            pinning.PinTo(cores, launcher);
            RunPass(pairs, options.sizes, cores, available, Repetitions(options, cores, available), launcher);
        }
        pinning.PinTo(available, launcher);
        const int repetitions = Repetitions(options, available, available);
        std::printf("=== adversarial inputs on %zu cores, best of %d ===\n\n", available, repetitions);
        parlex::bench::PrintAdversarial(
            stdout, parlex::bench::MeasureAdversarial(folder.path(), options.adversarialSizes, repetitions, launcher,
                                                      PARLEX_CLI));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "parlex-bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
