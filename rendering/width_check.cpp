/*
 * Compares the drawn width of a translation with what its row allows and adds one finding when it
 * is too wide. Check picks the limit, measures the translation and, where the limit is a ratio,
 * the source too. Each TextWidths keeps its own face and font from row to row.
 */
#include "width_check.h"

#include <cmath>
#include <cstdio>

namespace parlex::rendering {
namespace {

std::string Number(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

WidthCheck::WidthCheck(QString sourceFace, QString destinationFace, double maxRatio, const CheckLimits* limits)
    : source_(std::move(sourceFace)), destination_(std::move(destinationFace)), maxRatio_(maxRatio), limits_(limits) {}

// "Liberation Sans" or "DejaVu Sans (Tahoma is not installed)"
std::string WidthCheck::FaceText(TextWidths& widths) {
    std::string text = widths.Used().toStdString();
    if (widths.Substituted()) text += " (" + widths.Asked().toStdString() + " is not installed)";
    return text;
}

void WidthCheck::Check(const RowTexts& texts, std::vector<Finding>& findings) {
    WidthLimit limit{maxRatio_, std::nullopt};
    // An entry for the key replaces the default limit whole, so maxRatio_ has no say beside it.
    if (limits_)
        if (const auto own = limits_->widths.find(texts.key); own != limits_->widths.end()) limit = own->second;
    const double translation = std::ceil(destination_.Width(texts.translationCharacters));
    if (limit.pixels) {
        // A pixel width settles the row without measuring the source; exactly the allowed width
        // passes.
        if (translation <= *limit.pixels) return;
        findings.push_back({CheckKind::TooWide, Number(translation, 0) + " px in " + FaceText(destination_) +
                                                    ", more than the " + Number(*limit.pixels, 0) + " px allowed"});
        return;
    }
    const double source = std::ceil(source_.Width(texts.sourceCharacters));
    // The zero test also guards the division below. With a ratio of 1.5, a source of 100 px allows
    // 150; 151 is reported as 1.51 times.
    if (source <= 0 || translation <= *limit.ratio * source) return;
    findings.push_back({CheckKind::TooWide, Number(translation, 0) + " px in " + FaceText(destination_) + " against " +
                                                Number(source, 0) + " px of the source in " + FaceText(source_) + ": " +
                                                Number(translation / source, 2) + " times, more than " +
                                                Number(*limit.ratio, 2)});
}

}  // namespace parlex::rendering
