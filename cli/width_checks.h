#pragma once
// The too-wide check of a check run: one WidthCheck (rendering/) for each checker. A build
// without Qt has none (its Make gives nothing, or a failure when the run asks for the check
// by --max-width-ratio).

#include <memory>
#include <optional>
#include <string>

#include "check_limits.h"
#include "io_result.h"
#include "translation_checks.h"

namespace parlex::cli {

// What measuring needs while a run lasts (a font session, rendering/font_session.h). Made
// once a run, on its main thread, before any destination is checked on any thread; null in a
// build without Qt.
class MeasuringSession {
public:
    virtual ~MeasuringSession() = default;
};
std::unique_ptr<MeasuringSession> StartMeasuring();

class WidthChecks {
public:
    virtual ~WidthChecks() = default;
    // A check for one checker, reading `limits` (given to Make), which must outlive it.
    virtual std::unique_ptr<RowCheck> MakeRowCheck() = 0;
};

// `sourceFace` and `destinationFace` in UTF-8, empty for the window's own face, `maxRatio` the
// ratio of --max-width-ratio, if any; only while a MeasuringSession lasts. `made` stays null
// without Qt and without --max-width-ratio.
IoResult MakeWidthChecks(const std::string& sourceFace, const std::string& destinationFace,
                         std::optional<double> maxRatio, const CheckLimits& limits, std::unique_ptr<WidthChecks>& made);

}  // namespace parlex::cli
