#include "text_widths.h"

#include <QFontInfo>
#include <algorithm>

#include "accelerator_marks.h"

namespace parlex::rendering {

TextWidths::TextWidths(QString face) : asked_(std::move(face)) {}

void TextWidths::MakeFont() {
    if (metrics_) return;
    QFont font(asked_);
    font.setPixelSize(kWindowFontPixelSize);
    used_ = QFontInfo(font).family();
    metrics_.emplace(font);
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
        widest = std::max(widest, metrics_->horizontalAdvance(QString::fromUcs4(line.data(), static_cast<qsizetype>(line.size()))));
        start = at + 2;
        ++at;
    }
    return widest;
}

}  // namespace parlex::rendering
