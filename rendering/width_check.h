#pragma once
// TooWide: a translation wider on screen than its source allows. Each text is measured in its
// column's INTL_FONT face (TextWidths); the translation may be up to `maxRatio` times as wide
// as its source, unless the limits file (check_limits.h) gives the key a ratio of its own or a
// width in pixels. A row whose source measures nothing is judged only by a width in pixels.

#include <QString>
#include <string>
#include <vector>

#include "check_limits.h"
#include "text_widths.h"
#include "translation_checks.h"

namespace parlex::rendering {

inline constexpr double kDefaultMaxWidthRatio = 1.5;

class WidthCheck : public RowCheck {
public:
    // `limits` may be null; it must outlive the check.
    WidthCheck(QString sourceFace, QString destinationFace, double maxRatio, const CheckLimits* limits);
    void Check(const RowTexts& texts, std::vector<Finding>& findings) override;

private:
    std::string FaceText(TextWidths& widths);

    TextWidths source_;
    TextWidths destination_;
    double maxRatio_;
    const CheckLimits* limits_;
};

}  // namespace parlex::rendering
