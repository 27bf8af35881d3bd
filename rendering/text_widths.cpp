/*
 * Measures how wide a text is drawn, as the widest of its lines. Width strips the accelerator
 * marks, cuts the text at "\n" sequences and either adds up cached character advances or has Qt
 * measure the line as a whole. The font, its metrics and the cache are made together on first use,
 * so the QGuiApplication and the registered substitutes must be there before the first Width, Used
 * or Substituted.
 */
#include "text_widths.h"

#include <QFontInfo>
#include <QStringList>
#include <algorithm>

#include "accelerator_marks.h"

namespace parlex::rendering {

void RegisterWindowFaceSubstitutes() {
    // A local static runs its initialiser once, so later calls do nothing.
    static const bool registered = [] {
        QFont::insertSubstitutions(QString::fromUtf8(kWindowFace),
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("Arimo"),
                                    QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans Condensed")});
        return true;
    }();
    (void)registered;
}

TextWidths::TextWidths(QString face) : asked_(std::move(face)) {}

namespace {

// Characters drawn as one glyph of their own, whatever their neighbours: no joining, no
// reordering, no combining marks.
bool StandsAlone(char32_t c) {
    // A character let in here must lie below kAdvancesKept, since Advance uses it as an index
    // without a check; the highest now is 0xFFEE.
    return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c < 0x0300) || (c >= 0x0370 && c < 0x0483) ||
           (c >= 0x048A && c < 0x0530) || (c >= 0x1E00 && c < 0x2000) || (c >= 0x2010 && c < 0x2028) ||
           (c >= 0x2030 && c < 0x2060) || (c >= 0x20A0 && c < 0x20C0) || (c >= 0x2100 && c < 0x2190) ||
           (c >= 0x3000 && c < 0x302A) || (c >= 0x3030 && c < 0x3099) || (c >= 0x309B && c < 0x3100) ||
           (c >= 0x4E00 && c < 0xA000) || (c >= 0xAC00 && c < 0xD7A4) || (c >= 0xFF01 && c < 0xFFEF);
}

constexpr std::size_t kAdvancesKept = 0x10000;

}  // namespace

void TextWidths::MakeFont() {
    if (metrics_) return;
    QFont font(asked_);
    font.setPixelSize(kWindowFontPixelSize);
    font.setKerning(false);
    used_ = QFontInfo(font).family();
    metrics_.emplace(font);
    advances_.assign(kAdvancesKept, -1.0f);
}

double TextWidths::Advance(char32_t c) {
    float& advance = advances_[c];
    // A negative entry means not yet asked for; a real advance of 0 is kept like the others.
    if (advance < 0) advance = static_cast<float>(metrics_->horizontalAdvance(QString(QChar(static_cast<char16_t>(c)))));
    return advance;
}

const QString& TextWidths::Used() {
    MakeFont();
    return used_;
}

bool TextWidths::Substituted() { return Used().compare(asked_, Qt::CaseInsensitive) != 0; }

double TextWidths::Width(std::u32string_view text) {
    MakeFont();
    const ShownText shown = ShowAccelerators(text);
    const std::u32string_view characters = shown.characters;
    const std::size_t size = characters.size();
    double widest = 0;
    std::size_t start = 0;
    for (std::size_t at = 0; at <= size; ++at) {
        const bool lineEnds = at == size || (characters[at] == '\\' && at + 1 < size && characters[at + 1] == 'n');
        if (!lineEnds) {
            if (characters[at] == '\\') ++at;  // "\\" is one backslash, never the start of "\n"
            continue;
        }
        const std::u32string_view line = characters.substr(start, at - start);
        double width = 0;
        // An empty line passes this test too and measures 0.
        if (std::all_of(line.begin(), line.end(), StandsAlone))
            for (const char32_t c : line) width += Advance(c);
        else
            width = metrics_->horizontalAdvance(QString::fromUcs4(line.data(), static_cast<qsizetype>(line.size())));
        widest = std::max(widest, width);
        // Steps over both characters of the break: in "ab\ncd" it is found at 2 and the next line
        // starts at 4, where the two increments of `at` arrive as well.
        start = at + 2;
        ++at;
    }
    return widest;
}

}  // namespace parlex::rendering
