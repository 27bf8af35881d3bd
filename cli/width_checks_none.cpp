/*
 * Without Qt there is nothing to measure with, so only an explicit ratio is answered with a
 * failure.
 */
#include "width_checks.h"

namespace parlex::cli {

std::unique_ptr<MeasuringSession> StartMeasuring() { return nullptr; }

IoResult MakeWidthChecks(const std::string&, const std::string&, std::optional<double> maxRatio, const CheckLimits&,
                         std::unique_ptr<WidthChecks>& made) {
    // Cleared first, so `made` is null on both returns.
    made.reset();
    if (maxRatio) return IoResult::Failure("--max-width-ratio: this parlex-cli was built without Qt, which measures the texts");
    return {};
}

}  // namespace parlex::cli
