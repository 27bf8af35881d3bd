#pragma once
// The adversarial inputs (adversarial_inputs.h) at growing sizes: each step's time at each
// size, and its growth from size to size against the growth of the input.

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "measure.h"

namespace parlex::bench {

struct AdversarialFigure {
    std::string input;             // e.g. "one key repeated"
    std::string step;              // e.g. "read + merge"
    std::vector<double> seconds;   // best time at each size
};

struct AdversarialRun {
    std::vector<std::size_t> sizes;  // entries of the pairs, bytes of the undecodable texts
    std::vector<AdversarialFigure> figures;
};

// Every input at every size (ascending), best of `repetitions`; the files are written into
// `folder` and removed again. Throws std::runtime_error when a step fails.
AdversarialRun MeasureAdversarial(const std::filesystem::path& folder, const std::vector<std::size_t>& sizes,
                                  int repetitions, ChildLauncher& launcher, const std::string& cliPath);

// Judges every growth from one size to the next, as the main figures' growth is judged.
void PrintAdversarial(std::FILE* out, const AdversarialRun& run);

}  // namespace parlex::bench
