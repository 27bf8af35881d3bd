#include "check_figures.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "report.h"

namespace parlex::bench {

CheckFigures MeasureCheck(const LanguagePairFiles& files, int repetitions, ChildLauncher& launcher,
                          const std::string& cliPath, const std::vector<std::string>& options) {
    constexpr int kProblemsFound = 1;
    const std::filesystem::path findings = files.destination.parent_path() / "check-findings.txt";
    CheckFigures figures;
    figures.seconds = BestSeconds(repetitions, [] {}, [&] {
        std::vector<std::string> command{cliPath, "check", files.source.string(), files.destination.string()};
        command.insert(command.end(), options.begin(), options.end());
        const std::size_t peak = launcher.RunForPeakResidentBytes(command, findings.string(), kProblemsFound);
        figures.peakResidentBytes = std::max(figures.peakResidentBytes, peak);
    });
    figures.outputBytes = std::filesystem::file_size(findings);
    std::error_code ignored;
    std::filesystem::remove(findings, ignored);
    return figures;
}

void PrintCheck(std::FILE* out, const CheckFigures& figures, const LanguagePairFiles& files, std::size_t entries,
                double syncSeconds) {
    std::fprintf(out, "check on %zu entries, against parlex-cli sync (%.2f ms):\n", entries, syncSeconds * 1e3);
    std::fprintf(out, "  %-40s %10.2f ms %8.2fx sync", "parlex-cli check (whole process)", figures.seconds * 1e3,
                 figures.seconds / syncSeconds);
    if (entries >= kTargetEntries) {
        std::fprintf(out, "   target <= %.0fx  %s", kCheckToSyncTarget,
                     Verdict(figures.seconds <= kCheckToSyncTarget * syncSeconds));
    }
    std::fputc('\n', out);
    const double input = static_cast<double>(files.sourceBytes + files.destinationBytes);
    const double peak = static_cast<double>(figures.peakResidentBytes);
    std::fprintf(out, "  %-40s %10.1f MB %8.2fx input", "  peak resident set", peak / 1e6, peak / input);
    if (entries >= kTargetEntries) {
        std::fprintf(out, "   target <= %.1fx  %s", kPeakToInputTarget, Verdict(peak <= kPeakToInputTarget * input));
    }
    std::fputc('\n', out);
    std::fprintf(out, "  %-40s %10.1f MB\n", "  findings printed", static_cast<double>(figures.outputBytes) / 1e6);
}

void PrintSpellingCheck(std::FILE* out, const std::optional<CheckFigures>& spelling, const CheckFigures& check,
                        std::size_t entries) {
    const char* label = "parlex-cli check --spelling ru_RU --no-suggestions";
    if (!spelling) {
        std::fprintf(out, "  %-40s  not measured: no ru_RU dictionary (hunspell-ru)\n", label);
        return;
    }
    std::fprintf(out, "  %s\n  %-40s %10.2f ms %8.2fx check", label, "", spelling->seconds * 1e3,
                 spelling->seconds / check.seconds);
    if (entries >= kTargetEntries) {
        std::fprintf(out, "   target <= %.0fx  %s", kSpellingToCheckTarget,
                     Verdict(spelling->seconds <= kSpellingToCheckTarget * check.seconds));
    }
    std::fputc('\n', out);
    std::fprintf(out, "  %-40s %10.1f MB\n", "  peak resident set", static_cast<double>(spelling->peakResidentBytes) / 1e6);
}

}  // namespace parlex::bench
