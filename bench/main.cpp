// parlex-bench: the engine and parlex-cli sync on generated language-file pairs of growing
// size, against the floor of counting the lines of the same files as wc -l does; then the
// adversarial inputs, each judged by its growth.

#include <malloc.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "adversarial_figures.h"
#include "check_figures.h"
#include "command_line.h"
#include "exchange_figures.h"
#include "language_pair.h"
#include "measure.h"
#include "report.h"
#include "scratch_folder.h"
#include "size_figures.h"

namespace {

constexpr const char* kUsage =
    "usage: parlex-bench [--sizes N,N,...] [--adversarial-sizes N,N,...] [--repetitions R]\n"
    "                    [--work-dir DIR]\n"
    "  --sizes        entry counts of the generated pairs (default 10000,100000,1000000)\n"
    "  --adversarial-sizes\n"
    "                 sizes of the adversarial inputs: entries of their pairs, bytes of their\n"
    "                 texts (default 10000,100000,1000000)\n"
    "  --repetitions  rounds over all sizes; the best of each figure is shown (default 3)\n"
    "  --work-dir     folder for the generated files (default the system's temporary folder);\n"
    "                 a folder of their own is made in it and removed at the end\n";

struct Options {
    std::vector<std::size_t> sizes = {10'000, 100'000, 1'000'000};
    std::vector<std::size_t> adversarialSizes = {10'000, 100'000, 1'000'000};
    int repetitions = 3;
    std::filesystem::path workDir = std::filesystem::temp_directory_path();
};

bool ParseOptions(int argc, char** argv, Options& options) {
    return parlex::bench::ParseFlags(argc, argv, options.repetitions, options.workDir,
                                     [&](std::string_view flag, std::string_view value) {
                                         if (flag == "--sizes") return parlex::bench::ParseSizes(value, options.sizes);
                                         return flag == "--adversarial-sizes" &&
                                                parlex::bench::ParseSizes(value, options.adversarialSizes);
                                     });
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
        parlex::bench::ChildLauncher launcher;
        const parlex::bench::ScratchFolder folder(options.workDir);
        std::printf("parlex-bench: %s build, best of %d, files in %s\n", PARLEX_BUILD_TYPE,
                    options.repetitions, folder.path().c_str());
        std::printf("targets judged from %zu entries, growth from %zu entries\n\n",
                    parlex::bench::kTargetEntries, parlex::bench::kGrowthFromEntries);
        std::vector<parlex::bench::LanguagePairFiles> pairs;
        for (const std::size_t entries : options.sizes)
            pairs.push_back(parlex::bench::WriteLanguagePair(folder.path(), entries));
        // Rounds over all sizes rather than all repetitions of one size in a row: a slow spell
        // of a shared machine then costs every size a round, not one size all of its runs,
        // and the growth from size to size stays honest.
        std::vector<parlex::bench::SizeFigures> results(pairs.size());
        for (int round = 0; round < options.repetitions; ++round) {
            for (std::size_t i = 0; i < pairs.size(); ++i) {
                const parlex::bench::SizeFigures figures =
                    parlex::bench::MeasureSize(pairs[i], options.sizes[i], launcher, PARLEX_CLI);
                if (round == 0)
                    results[i] = figures;
                else
                    parlex::bench::KeepBest(results[i], figures);
            }
        }
        for (const parlex::bench::SizeFigures& figures : results)
            parlex::bench::PrintSize(stdout, figures);
        std::putchar('\n');
        parlex::bench::PrintGrowth(stdout, results);
        std::putchar('\n');
        parlex::bench::PrintExchange(
            stdout, parlex::bench::MeasureExchange(pairs.back(), options.repetitions, launcher, PARLEX_CLI),
            options.sizes.back(), results.back().sync);
        std::putchar('\n');
        parlex::bench::PrintCheck(stdout, parlex::bench::MeasureCheck(pairs.back(), options.repetitions, launcher, PARLEX_CLI),
                                  pairs.back(), options.sizes.back(), results.back().sync);
        std::putchar('\n');
        parlex::bench::PrintAdversarial(
            stdout, parlex::bench::MeasureAdversarial(folder.path(), options.adversarialSizes, options.repetitions,
                                                      launcher, PARLEX_CLI));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "parlex-bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
