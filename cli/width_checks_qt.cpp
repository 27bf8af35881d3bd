/*
 * Puts the Qt text measuring behind the interfaces for sessions and width checks, settling the
 * default face and ratio here.
 */
#include "font_session.h"
#include "width_check.h"
#include "width_checks.h"

namespace parlex::cli {
namespace {

QString FaceOrWindowFace(const std::string& face) {
    return face.empty() ? QString::fromUtf8(rendering::kWindowFace) : QString::fromStdString(face);
}

class QtMeasuringSession : public MeasuringSession {
    // Held as a member, so the font session ends when the caller drops the object.
    rendering::FontSession session_;
};

class QtWidthChecks : public WidthChecks {
public:
    QtWidthChecks(const std::string& sourceFace, const std::string& destinationFace, double maxRatio,
                  const CheckLimits& limits)
        : sourceFace_(FaceOrWindowFace(sourceFace)),
          destinationFace_(FaceOrWindowFace(destinationFace)),
          maxRatio_(maxRatio),
          limits_(limits) {}

    std::unique_ptr<RowCheck> MakeRowCheck() override {
        // Each call makes a new check; it is given the address of the caller's limits, not of a
        // copy.
        return std::make_unique<rendering::WidthCheck>(sourceFace_, destinationFace_, maxRatio_, &limits_);
    }

private:
    QString sourceFace_;
    QString destinationFace_;
    double maxRatio_;
    const CheckLimits& limits_;
};

}  // namespace

std::unique_ptr<MeasuringSession> StartMeasuring() { return std::make_unique<QtMeasuringSession>(); }

IoResult MakeWidthChecks(const std::string& sourceFace, const std::string& destinationFace,
                         std::optional<double> maxRatio, const CheckLimits& limits, std::unique_ptr<WidthChecks>& made) {
    // Without a given ratio the default applies, so `made` is set either way, unlike in the build
    // without Qt.
    made = std::make_unique<QtWidthChecks>(sourceFace, destinationFace,
                                           maxRatio.value_or(rendering::kDefaultMaxWidthRatio), limits);
    return {};
}

}  // namespace parlex::cli
