#pragma once
// parlex-cli check on a generated pair against a parlex-cli sync of the same pair: the batch
// check a build runs must not cost much more than keeping the files in step.

#include <cstddef>
#include <cstdio>
#include <string>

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

// Runs `cliPath check SOURCE DEST` `repetitions` times, its findings written to a file beside
// the pair (removed at the end), as a CI job keeps them. The generated pair has problems, so
// check must exit with 1. Throws std::runtime_error otherwise.
CheckFigures MeasureCheck(const LanguagePairFiles& files, int repetitions, ChildLauncher& launcher,
                          const std::string& cliPath);

// Verdict from kTargetEntries entries on.
void PrintCheck(std::FILE* out, const CheckFigures& figures, const LanguagePairFiles& files, std::size_t entries,
                double syncSeconds);

}  // namespace parlex::bench
