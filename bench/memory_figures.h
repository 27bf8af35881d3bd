#pragma once
// The translation memory at the size of the largest pair: parlex-cli memory add of the pair
// and again unchanged, the memory topped up to a million units, the suggestions for random
// rows (in this process, as the window asks for them), a pretranslate of the pair, and the
// memory file's size.

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>

#include "language_pair.h"
#include "measure.h"

namespace parlex::bench {

inline constexpr double kMemoryAddTarget = 20.0;      // seconds, the million-entry pair
inline constexpr double kMemoryReAddTarget = 5.0;     // the same pair again, unchanged
inline constexpr double kSuggestMedianTarget = 0.050;  // a row's suggestions
inline constexpr double kSuggestWorstTarget = 0.150;
inline constexpr double kPretranslateTarget = 30.0;
inline constexpr std::size_t kMemoryUnits = 1'000'000;
inline constexpr std::size_t kSuggestedRows = 1000;

struct MemoryFigures {
    double addSeconds = 0, reAddSeconds = 0, pretranslateSeconds = 0;
    double suggestMedian = 0, suggestWorst = 0;
    std::size_t units = 0, fileBytes = 0, rowsWithSuggestions = 0;
};

// The memory is made in `folder` and removed at the end. Throws std::runtime_error on failure.
MemoryFigures MeasureMemory(const LanguagePairFiles& pair, const std::filesystem::path& folder, ChildLauncher& launcher,
                            const std::string& cliPath);

// Verdicts from kTargetEntries entries on.
void PrintMemory(std::FILE* out, const MemoryFigures& figures, std::size_t entries);

}  // namespace parlex::bench
