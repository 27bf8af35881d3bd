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

struct CheckFigures {
    double seconds = 0;  // best wall-clock time of the whole process
    std::size_t peakResidentBytes = 0;
    std::size_t outputBytes = 0;  // the findings it printed
};

// check --spelling without suggestions within this many times check without it, on all cores.
inline constexpr double kSpellingToCheckTarget = 3.0;

// Runs `cliPath check SOURCE DEST` and `options` `repetitions` times, its findings written to a file beside
// the pair (removed at the end), as a CI job keeps them. The generated pair has problems, so
// check must exit with 1. Throws std::runtime_error otherwise.
CheckFigures MeasureCheck(const LanguagePairFiles& files, int repetitions, ChildLauncher& launcher,
                          const std::string& cliPath, const std::vector<std::string>& options = {});

// The figure of check --spelling ru_RU --no-suggestions against check's: each worker spells
// with a dictionary of its own. `spelling` nothing when Debian's ru_RU is not installed.
void PrintSpellingCheck(std::FILE* out, const std::optional<CheckFigures>& spelling, const CheckFigures& check,
                        std::size_t entries);

// Verdict from kTargetEntries entries on.
void PrintCheck(std::FILE* out, const CheckFigures& figures, const LanguagePairFiles& files, std::size_t entries,
                double syncSeconds);

}  // namespace parlex::bench
