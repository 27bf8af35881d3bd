/*
 * Works out cell colours from a palette so that text and background contrast enough. Work takes a
 * wanted background and text for each kind of cell and passes them through Readable, which judges
 * them by ContrastRatio and changes the background, the text or both when they fall short.
 * CellColoursFor keeps the last result in statics, and ReadableSelection builds on it for widgets
 * that draw their own selection.
 */
#include "CellColours.h"

#include <algorithm>
#include <cmath>

namespace {

// Undoes the sRGB gamma, from 0..255 to 0..1. Channels up to 10 (10 / 255 = 0.039) take the
// straight piece, 11 and above the power curve.
double Linear(int channel)
{
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    // The weights add up to 1, so black gives 0 and white 1.
    return 0.2126 * Linear(rgb.red()) + 0.7152 * Linear(rgb.green()) + 0.0722 * Linear(rgb.blue());
}

// `share` runs from 0 (all `from`) to 1 (all `to`), which keeps each channel within 0..255. The
// result is opaque, whatever the alpha of the two.
QColor Mixed(const QColor& from, const QColor& to, double share)
{
    const auto channel = [share](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
    const QColor one = from.toRgb();
    const QColor other = to.toRgb();
    return {channel(one.red(), other.red()), channel(one.green(), other.green()), channel(one.blue(), other.blue())};
}

// `wanted` behind `text` when the two are readable. Otherwise a background lighter than its
// text keeps its colour and gets black text; one darker than its text is darkened (a lighter
// one whose black text is still too faint is lightened) step by step until the text reads.
CellColour Readable(const QColor& wanted, const QColor& text)
{
    if (ContrastRatio(wanted, text) >= kMinimumContrast)
        return {wanted, text};
    // Colours of equal luminance count as light text, so their background is darkened.
    const bool darkText = Luminance(text) < Luminance(wanted);
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    if (darkText && ContrastRatio(wanted, black) >= kMinimumContrast)
        return {wanted, black};
    const QColor shownText = darkText ? black : text;
    const QColor away = darkText ? white : black;
    constexpr int kSteps = 64;
    // Starts at the smallest change, so the colour stays as near to the wanted one as the contrast
    // allows. White text on the INTL_ green 80FF80 has a ratio of about 1.3; at step 32 the green
    // is 408040 and the ratio about 4.8, so the loop ends there at the latest.
    for (int step = 1; step < kSteps; ++step) {
        const QColor mixed = Mixed(wanted, away, static_cast<double>(step) / kSteps);
        if (ContrastRatio(mixed, shownText) >= kMinimumContrast)
            return {mixed, shownText};
    }
    // Reached when even the far end is not enough for the text: 404040 on 202020 gets only about 2
    // on pure black, so the text becomes white.
    return {away, darkText ? black : white};
}

CellColours Work(const QPalette& palette)
{
    const QColor text = palette.color(QPalette::Active, QPalette::Text);
    CellColours colours;
    colours.normal = Readable(palette.color(QPalette::Active, QPalette::Base), text);
    colours.key = Readable(palette.color(QPalette::Active, QPalette::Button),
                           palette.color(QPalette::Active, QPalette::ButtonText));
    colours.intlRow = Readable(kIntlRowColor, text);
    colours.problem = Readable(kProblemColor, text);
    colours.selected = Readable(palette.color(QPalette::Active, QPalette::Highlight),
                                palette.color(QPalette::Active, QPalette::HighlightedText));
    return colours;
}

} // namespace

double ContrastRatio(const QColor& one, const QColor& other)
{
    const double a = Luminance(one);
    const double b = Luminance(other);
    // The 0.05 keeps the divisor above zero for black; black and white give 1.05 / 0.05 = 21.
    // Larger over smaller makes the order of the arguments irrelevant.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The reference names one static object that a call with another palette overwrites; copy the
// colours to keep them beyond that.
const CellColours& CellColoursFor(const QPalette& palette)
{
    static qint64 key = -1;
    static CellColours colours;
    if (palette.cacheKey() != key) {
        colours = Work(palette);
        key = palette.cacheKey();
    }
    return colours;
}

QPalette ReadableSelection(const QPalette& palette)
{
    const CellColour selected = CellColoursFor(palette).selected;
    QPalette selection;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        // Both groups get the pair worked out from the active one, so the selection looks the same
        // when the window loses the focus.
        selection.setColor(group, QPalette::Highlight, selected.background);
        selection.setColor(group, QPalette::HighlightedText, selected.text);
    }
    return selection;
}
