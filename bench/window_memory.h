#pragma once
// The translation memory in the window: rows moved to while the memory holds every translated
// entry of the pair, each move timed until painted (it only asks for the suggestions) and the
// suggestions timed until the entry pane has them.

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>

class TMainForm;

namespace parlex::bench {

// The suggestions of a row in the pane within these times, median and worst.
inline constexpr double kSuggestionsMedianTargetSeconds = 0.050;
inline constexpr double kSuggestionsWorstTargetSeconds = 0.150;

struct WindowMemoryFigures {
    double move = 0;  // worst row move, painted
    double suggestionsMedian = 0, suggestionsWorst = 0;
    std::size_t rows = 0, rowsWithSuggestions = 0;
};

// Gives the window the memory at `memoryPath`, made from the loaded pair, and moves to rows
// spread over the table. Nothing when no row got a suggestion.
std::optional<WindowMemoryFigures> MeasureWindowMemory(TMainForm& form, const std::string& memoryPath);

void PrintWindowMemory(std::FILE* out, const WindowMemoryFigures& figures, bool judged);

}  // namespace parlex::bench
