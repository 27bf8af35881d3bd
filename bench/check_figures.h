#pragma once
// parlex-cli check on a generated pair against a parlex-cli sync of the same pair: the batch
// check a build runs must not cost much more than keeping the files in step.

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "language_pair.h"
#include "measure.h"

namespace parlex::bench {

// check within this many times a sync of the same pair.
inline constexpr double kCheckToSyncTarget = 2.0;
// A check of one source against this many destinations of a tenth of the entries each ...
inline constexpr std::size_t kManyDestinations = 10;
// ... within this many times the check of the whole pair.
inline constexpr double kManyToOneTarget = 2.0;

struct CheckFigures {
    double seconds = 0;  // best wall-clock time of the whole process
    std::size_t peakResidentBytes = 0;
    std::size_t outputBytes = 0;  // the findings it printed
    double manySeconds = 0;       // the same for kManyDestinations destinations of a tenth each
    std::size_t manyPeakResidentBytes = 0;
};

// check --spelling without suggestions within this many times check without it, on all cores.
inline constexpr double kSpellingToCheckTarget = 3.0;

// Runs `cliPath check SOURCE DEST` `repetitions` times, its findings written to a file beside
// the pair (removed at the end), as a CI job keeps them; then `cliPath check SOURCE' DEST'...`
// with kManyDestinations copies of the destination of a generated pair of a tenth of the
// entries (made beside the pair and removed at the end), the work of the whole pair cut into
// files. The generated pairs have problems, so check must exit with 1. Throws
// std::runtime_error otherwise.
CheckFigures MeasureCheck(const LanguagePairFiles& files, std::size_t entries, int repetitions,
                          ChildLauncher& launcher, const std::string& cliPath);

// Runs `cliPath check SOURCE DEST --spelling ru_RU --no-suggestions` `repetitions` times, its
// findings written beside the pair as MeasureCheck does; each worker spells with a dictionary
// of its own. The figures of the one pair only (no several destinations).
CheckFigures MeasureSpellingCheck(const LanguagePairFiles& files, int repetitions, ChildLauncher& launcher,
                                  const std::string& cliPath);

// The figure of check --spelling ru_RU --no-suggestions against check's. `spelling` nothing
// when Debian's ru_RU is not installed.
void PrintSpellingCheck(std::FILE* out, const std::optional<CheckFigures>& spelling, const CheckFigures& check,
                        std::size_t entries);

// Verdict from kTargetEntries entries on.
void PrintCheck(std::FILE* out, const CheckFigures& figures, const LanguagePairFiles& files, std::size_t entries,
                double syncSeconds);

}  // namespace parlex::bench
