#pragma once
// Printing the figures, each as a ratio to its yardstick, with PASS or MISS against the
// targets. Whether a target is met never changes the program's exit status.

#include <cstddef>
#include <cstdio>
#include <vector>

#include "size_figures.h"

namespace parlex::bench {

// A whole sync within this many times the floor.
inline constexpr double kSyncToFloorTarget = 10.0;
// The resident-set peak of a sync within this many times the bytes of its two files.
inline constexpr double kPeakToInputTarget = 2.5;
// Time may grow this much faster than the entry count (1M within 12 times the 100k figure).
inline constexpr double kGrowthSlack = 1.2;
// The targets hold for large files. Below these sizes a pair fits the processor's caches and
// the fixed cost of starting a process weighs in, so figures are shown without a verdict.
inline constexpr std::size_t kTargetEntries = 1'000'000;
inline constexpr std::size_t kGrowthFromEntries = 100'000;

inline const char* Verdict(bool met) { return met ? "PASS" : "MISS"; }

void PrintSize(std::FILE* out, const SizeFigures& figures);

// Compares each consecutive pair of sizes (ascending) figure by figure.
void PrintGrowth(std::FILE* out, const std::vector<SizeFigures>& sizes);

}  // namespace parlex::bench
