/*
 * Turns measured figures into aligned text rows: one function sets a single size against its floor
 * time and its input bytes, the other compares neighbouring sizes. Both walk the same table of
 * timed figures, so a row added there shows up in both under the same label. Verdicts are appended
 * only where the sizes are large enough to be judged, and nothing is kept between calls.
 */
#include "report.h"

#include <array>
#include <cstddef>

namespace parlex::bench {
namespace {

constexpr double kMegabyte = 1e6;

struct TimedFigure {
    const char* name;
    // A pointer to the member, not a value, so one constant table can read the same figure from
    // any SizeFigures object.
    double SizeFigures::*seconds;
};

constexpr std::array<TimedFigure, 5> kTimedFigures = {{
    {"floor: wc -l of both files", &SizeFigures::floor},
    {"ReadSourceEntries", &SizeFigures::readSource},
    {"MergeDestinationEntries", &SizeFigures::mergeDestination},
    {"WriteLanguageFile (destination)", &SizeFigures::writeDestination},
    {"parlex-cli sync (whole process)", &SizeFigures::sync},
}};

}  // namespace

void PrintSize(std::FILE* out, const SizeFigures& figures) {
    const double input = static_cast<double>(figures.inputBytes);
    const bool judged = figures.entries >= kTargetEntries;
    std::fprintf(out, "%zu entries: %.1f MB of input (source and destination)\n", figures.entries,
                 input / kMegabyte);
    for (const TimedFigure& figure : kTimedFigures) {
        const double seconds = figures.*figure.seconds;
        std::fprintf(out, "  %-34s %10.2f ms %8.2fx floor", figure.name, seconds * 1e3,
                     seconds / figures.floor);
        // Comparing member pointers picks out the sync row, the only timed one with a target; the
        // others end after their ratio to the floor.
        if (judged && figure.seconds == &SizeFigures::sync) {
            std::fprintf(out, "   target <= %.0fx  %s", kSyncToFloorTarget,
                         Verdict(seconds <= kSyncToFloorTarget * figures.floor));
        }
        std::fputc('\n', out);
    }
    const double peak = static_cast<double>(figures.syncPeakResidentBytes);
    std::fprintf(out, "  %-34s %10.1f MB %8.2fx input", "peak resident set of the sync",
                 peak / kMegabyte, peak / input);
    if (judged) {
        std::fprintf(out, "   target <= %.1fx  %s", kPeakToInputTarget,
                     Verdict(peak <= kPeakToInputTarget * input));
    }
    std::fputc('\n', out);
    const double footprint = static_cast<double>(figures.tableFootprintBytes);
    std::fprintf(out, "  %-34s %10.1f MB %8.2fx input\n", "table after read and merge",
                 footprint / kMegabyte, footprint / input);
}

void PrintGrowth(std::FILE* out, const std::vector<SizeFigures>& sizes) {
    for (std::size_t i = 1; i < sizes.size(); ++i) {
        const SizeFigures& small = sizes[i - 1];
        const SizeFigures& large = sizes[i];
        // A size equal to or below the one before it, such as 1000 after 1000, has no growth to
        // derive a limit from.
        if (large.entries <= small.entries) continue;
        const double entryGrowth =
            static_cast<double>(large.entries) / static_cast<double>(small.entries);
        const double limit = kGrowthSlack * entryGrowth;
        // The smaller size decides: 10000 to 100000 is printed without a verdict, while 100000 to
        // 1000000 is judged against 1.2 * 10 = 12.
        const bool judged = small.entries >= kGrowthFromEntries;
        std::fprintf(out, "growth %zu -> %zu entries (x%.1f entries", small.entries, large.entries,
                     entryGrowth);
        if (judged) std::fprintf(out, "; target <= x%.1f", limit);
        std::fputs(")\n", out);
        for (const TimedFigure& figure : kTimedFigures) {
            const double growth = large.*figure.seconds / (small.*figure.seconds);
            std::fprintf(out, "  %-34s x%-8.2f", figure.name, growth);
            if (judged) std::fprintf(out, " %s", Verdict(growth <= limit));
            std::fputc('\n', out);
        }
    }
}

}  // namespace parlex::bench
