// parlex-window-bench: the main window on a generated pair, against the floor of the pair
// (what wc -l does) and parlex-cli sync of it. The window runs in a child process of its own
// so that its memory peak is its own.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "command_line.h"
#include "language_pair.h"
#include "measure.h"
#include "report.h"
#include "scratch_folder.h"
#include "size_figures.h"
#include "window_figures.h"

namespace {

// The defaults quoted here repeat the initial values in Options, so the two have to change
// together.
constexpr const char* kUsage =
    "usage: parlex-window-bench [--entries N] [--repetitions R] [--work-dir DIR]\n"
    "  --entries      entry count of the generated pair (default 1000000)\n"
    "  --repetitions  runs of parlex-cli sync; the best is the yardstick (default 3)\n"
    "  --work-dir     folder for the generated files (default the system's temporary folder)\n";

// How the benchmark starts its own window process: the flag, then SOURCE DEST ENTRIES
// SYNC_SECONDS FLOOR_SECONDS.
constexpr std::string_view kWindowFlag = "--window-process";

struct Options {
    std::size_t entries = 1'000'000;
    int repetitions = 3;
    std::filesystem::path workDir = std::filesystem::temp_directory_path();
};

// The repetitions and the work folder are handed to ParseFlags by reference. The lambda accepts
// only --entries with a positive count and answers false for another flag or a bad number.
bool ParseOptions(int argc, char** argv, Options& options) {
    return parlex::bench::ParseFlags(argc, argv, options.repetitions, options.workDir,
                                     [&](std::string_view flag, std::string_view value) {
                                         return flag == "--entries" &&
                                                parlex::bench::ParsePositive(value, options.entries);
                                     });
}

// `args` starts after the program name and the flag, so args[0] is main's argv[2]. Six values are
// read: the four figures and paths named at kWindowFlag plus, last, the path of the translation
// memory. Returns 2 for a malformed number, 1 when the measurement fails, 0 otherwise.
int RunWindowProcess(char** args) {
    parlex::bench::WindowRun run;
    run.source = args[0];
    run.destination = args[1];
    char* syncEnd = nullptr;
    char* floorEnd = nullptr;
    // strtod leaves its end pointer at the first character it cannot use, so "0.5x" is refused
    // because the pointer is not at the terminator. An empty argument does end at the terminator,
    // but yields 0 and is refused by the check for a positive value.
    run.syncSeconds = std::strtod(args[3], &syncEnd);
    run.floorSeconds = std::strtod(args[4], &floorEnd);
    run.memory = args[5];
    if (!parlex::bench::ParsePositive(args[2], run.entries) || *syncEnd != '\0' || run.syncSeconds <= 0 ||
        *floorEnd != '\0' || run.floorSeconds <= 0)
        return 2;
    try {
        return parlex::bench::MeasureWindow(run, stdout) ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "parlex-window-bench: %s\n", error.what());
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Eight is the program name, the flag and the six values RunWindowProcess reads; a value added
    // there changes this count too.
    if (argc == 8 && argv[1] == kWindowFlag) return RunWindowProcess(argv + 2);
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    try {
        parlex::bench::ChildLauncher launcher;
        // On Linux this link names the running executable, so the child is this same program
        // whatever the current folder or argv[0].
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        // Lives until the end of the try block, since the sync, the memory and the window process
        // all use files inside it.
        const parlex::bench::ScratchFolder folder(options.workDir);
        const parlex::bench::LanguagePairFiles files =
            parlex::bench::WriteLanguagePair(folder.path(), options.entries);
        const double input = static_cast<double>(files.sourceBytes + files.destinationBytes);
        const parlex::bench::SyncFigures sync =
            parlex::bench::MeasureSync(files, options.repetitions, launcher, PARLEX_CLI);
        std::printf("parlex-window-bench: %s build, files in %s\n", PARLEX_BUILD_TYPE,
                    folder.path().c_str());
        const double floor = parlex::bench::FloorSeconds(files, options.repetitions);
        std::printf("%zu entries: %.1f MB of input; floor (wc -l of both files) %.2f ms, parlex-cli sync %.2f ms "
                    "(best of %d)\n",
                    options.entries, input / 1e6, floor * 1e3, sync.seconds * 1e3, options.repetitions);
        // The window's translation memory, filled from the pair by the batch tool before the
        // window starts, so that the window's peak is its own.
        const std::string memory = (folder.path() / "memory.sqlite").string();
        const auto adding = std::chrono::steady_clock::now();
        launcher.RunForPeakResidentBytes({PARLEX_CLI, "memory", "add", files.source.string(), files.destination.string(),
                                          "--language", "ru", "--memory", memory});
        const std::chrono::duration<double> added = std::chrono::steady_clock::now() - adding;
        std::printf("translation memory of the pair: parlex-cli memory add %.2f s\n", added.count());
        // Into a pipe or a file stdout is buffered, and the lines above could otherwise come out
        // after those the child prints.
        std::fflush(stdout);

        // The order must match the indexes in RunWindowProcess. std::to_string keeps six decimals,
        // so 0.0123456 s arrives as 0.012346.
        const double peak = static_cast<double>(launcher.RunForPeakResidentBytes(
            {self, std::string(kWindowFlag), files.source.string(), files.destination.string(),
             std::to_string(options.entries), std::to_string(sync.seconds), std::to_string(floor), memory}));
        // The line is left open for the verdict and ended by the putchar below. With 200 MB of
        // input, a peak of 500 MB shows as 2.50x.
        std::printf("  %-40s %10.1f MB %8.2fx input", "peak resident set of the window", peak / 1e6,
                    peak / input);
        if (options.entries >= parlex::bench::kTargetEntries) {
            std::printf("   target <= %.1fx  %s", parlex::bench::kWindowPeakToInputTarget,
                        parlex::bench::Verdict(peak <= parlex::bench::kWindowPeakToInputTarget * input));
        }
        std::putchar('\n');
    } catch (const std::exception& error) {
        // Unwinding has already destroyed the scratch folder when this message is printed.
        std::fprintf(stderr, "parlex-window-bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
