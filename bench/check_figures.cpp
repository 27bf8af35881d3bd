/*
 * Times whole runs of the check command and prints them beside a reference time, with verdicts for
 * large inputs. MeasureCheck runs it on the given pair and then on one small source with many
 * destinations; MeasureSpellingCheck runs it on the pair with spelling on. All of them go through
 * BestCheck, which returns the best time and raises the caller's peak. The printing functions turn
 * these figures into ratios and need the time of sync or of the plain check to divide by.
 */
#include "check_figures.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "report.h"

namespace parlex::bench {

namespace {

// The files of the check of many destinations: one generated pair of `entries` and further
// copies of its destination, removed with the object.
class ManyDestinations {
public:
    // The source must come first in paths_, because BestCheck passes the paths on in this order as
    // the command's arguments.
    ManyDestinations(const std::filesystem::path& folder, std::size_t entries) {
        const LanguagePairText pair = GenerateLanguagePair(entries);
        const LanguagePairFiles files = WriteLanguagePairText(folder, "many-" + std::to_string(entries), pair);
        paths_ = {files.source, files.destination};
        // Counting starts at 1 because the generated pair already brings one destination: for 10
        // destinations 9 copies are added.
        for (std::size_t i = 1; i < kManyDestinations; ++i) {
            paths_.push_back(folder / ("destination-many-" + std::to_string(entries) + "-" + std::to_string(i) + ".lang"));
            WriteFile(paths_.back(), pair.destination);
        }
    }
    // Two objects with the same paths would remove the files twice, the first time too early.
    ManyDestinations(const ManyDestinations&) = delete;
    ManyDestinations& operator=(const ManyDestinations&) = delete;
    ~ManyDestinations() {
        std::error_code ignored;
        for (const std::filesystem::path& path : paths_) std::filesystem::remove(path, ignored);
    }
    // SOURCE, then every DEST.
    const std::vector<std::filesystem::path>& paths() const { return paths_; }

private:
    std::vector<std::filesystem::path> paths_;
};

// Best seconds of `repetitions` runs of check with `files` and `options`, and its largest peak.
double BestCheck(const std::vector<std::filesystem::path>& files, const std::vector<std::string>& options,
                 const std::filesystem::path& findings, int repetitions, ChildLauncher& launcher,
                 const std::string& cliPath, std::size_t& peak) {
    // The generated pairs contain problems, so this exit status is the expected one and not a
    // failure.
    constexpr int kProblemsFound = 1;
    std::vector<std::string> argv{cliPath, "check"};
    for (const std::filesystem::path& file : files) argv.push_back(file.string());
    argv.insert(argv.end(), options.begin(), options.end());
    return BestSeconds(repetitions, [] {}, [&] {
        // The peak is raised and not replaced, so it covers all repetitions. The caller must hand
        // it in as zero, as a fresh CheckFigures has it.
        peak = std::max(peak, launcher.RunForPeakResidentBytes(argv, findings.string(), kProblemsFound));
    });
}

}  // namespace

CheckFigures MeasureCheck(const LanguagePairFiles& files, std::size_t entries, int repetitions,
                          ChildLauncher& launcher, const std::string& cliPath) {
    const std::filesystem::path folder = files.destination.parent_path();
    const std::filesystem::path findings = folder / "check-findings.txt";
    CheckFigures figures;
    figures.seconds =
        BestCheck({files.source, files.destination}, {}, findings, repetitions, launcher, cliPath, figures.peakResidentBytes);
    // Must be read before the next BestCheck, whose runs send their findings to the same file.
    figures.outputBytes = std::filesystem::file_size(findings);
    {
        // At least one entry, even when the division gives zero: 25 entries make files of 2, and 5
        // make files of 1. The block around it ends the object's life, and with it the files, as
        // soon as they are measured.
        const ManyDestinations many(folder, std::max<std::size_t>(1, entries / kManyDestinations));
        figures.manySeconds =
            BestCheck(many.paths(), {}, findings, repetitions, launcher, cliPath, figures.manyPeakResidentBytes);
    }
    std::error_code ignored;
    std::filesystem::remove(findings, ignored);
    return figures;
}

// The fields for many destinations stay zero, so the result suits PrintSpellingCheck and not
// PrintCheck, which divides and judges those too.
CheckFigures MeasureSpellingCheck(const LanguagePairFiles& files, int repetitions, ChildLauncher& launcher,
                                  const std::string& cliPath) {
    const std::filesystem::path findings = files.destination.parent_path() / "check-findings.txt";
    CheckFigures figures;
    figures.seconds = BestCheck({files.source, files.destination}, {"--spelling", "ru_RU", "--no-suggestions"}, findings,
                                repetitions, launcher, cliPath, figures.peakResidentBytes);
    figures.outputBytes = std::filesystem::file_size(findings);
    std::error_code ignored;
    std::filesystem::remove(findings, ignored);
    return figures;
}

// The pair's time is set against syncSeconds, which must therefore come from the same pair and be
// above zero.
void PrintCheck(std::FILE* out, const CheckFigures& figures, const LanguagePairFiles& files, std::size_t entries,
                double syncSeconds) {
    std::fprintf(out, "check on %zu entries, against parlex-cli sync (%.2f ms):\n", entries, syncSeconds * 1e3);
    std::fprintf(out, "  %-40s %10.2f ms %8.2fx sync", "parlex-cli check (whole process)", figures.seconds * 1e3,
                 figures.seconds / syncSeconds);
    // Smaller inputs get their ratio printed but no verdict; the same holds for the other targets
    // below.
    if (entries >= kTargetEntries) {
        std::fprintf(out, "   target <= %.0fx  %s", kCheckToSyncTarget,
                     Verdict(figures.seconds <= kCheckToSyncTarget * syncSeconds));
    }
    std::fputc('\n', out);
    // The peak is judged against both files together: 30 MB for a pair of 10 MB prints as 3.00x. A
    // megabyte is a million bytes here.
    const double input = static_cast<double>(files.sourceBytes + files.destinationBytes);
    const double peak = static_cast<double>(figures.peakResidentBytes);
    std::fprintf(out, "  %-40s %10.1f MB %8.2fx input", "  peak resident set", peak / 1e6, peak / input);
    if (entries >= kTargetEntries) {
        std::fprintf(out, "   target <= %.1fx  %s", kPeakToInputTarget, Verdict(peak <= kPeakToInputTarget * input));
    }
    std::fputc('\n', out);
    std::fprintf(out, "  %-40s %10.1f MB\n", "  findings printed", static_cast<double>(figures.outputBytes) / 1e6);
    char many[64];
    // The number of entries is worked out as in MeasureCheck, and the two must stay alike for the
    // label to be true. Even a count of 20 digits fits the buffer.
    std::snprintf(many, sizeof many, "%zu destinations of %zu entries", kManyDestinations,
                  std::max<std::size_t>(1, entries / kManyDestinations));
    // The reference changes here from sync to the check of the whole pair.
    std::fprintf(out, "  %-40s %10.2f ms %8.2fx check", many, figures.manySeconds * 1e3,
                 figures.manySeconds / figures.seconds);
    if (entries >= kTargetEntries) {
        std::fprintf(out, "   target <= %.0fx  %s", kManyToOneTarget,
                     Verdict(figures.manySeconds <= kManyToOneTarget * figures.seconds));
    }
    std::fputc('\n', out);
    std::fprintf(out, "  %-40s %10.1f MB\n", "  peak resident set",
                 static_cast<double>(figures.manyPeakResidentBytes) / 1e6);
}

void PrintSpellingCheck(std::FILE* out, const std::optional<CheckFigures>& spelling, const CheckFigures& check,
                        std::size_t entries) {
    const char* label = "parlex-cli check --spelling ru_RU --no-suggestions";
    // A machine without the dictionary gets a line saying so, and the rest of the report goes on.
    if (!spelling) {
        std::fprintf(out, "  %-40s  not measured: no ru_RU dictionary (hunspell-ru)\n", label);
        return;
    }
    // The label is longer than the column of 40, so it has a line to itself and the numbers follow
    // under an empty column, in line with the others.
    std::fprintf(out, "  %s\n  %-40s %10.2f ms %8.2fx check", label, "", spelling->seconds * 1e3,
                 spelling->seconds / check.seconds);
    if (entries >= kTargetEntries) {
        // The ratio is to the plain check, so both figures must have been taken on the same pair.
        std::fprintf(out, "   target <= %.0fx  %s", kSpellingToCheckTarget,
                     Verdict(spelling->seconds <= kSpellingToCheckTarget * check.seconds));
    }
    std::fputc('\n', out);
    std::fprintf(out, "  %-40s %10.1f MB\n", "  peak resident set", static_cast<double>(spelling->peakResidentBytes) / 1e6);
}

}  // namespace parlex::bench
