// The long-text editor's view: the piece of text laid out around the view's first character,
// scrolling that keeps the caret in view, and painting. The text before the piece is never
// laid out, so the cost of a keystroke with its painting does not grow with the text
// (LongCellTest.LongCellsOpenAndCommitWithin100Milliseconds holds it to its budget).

#include <QGuiApplication>
#include <QInputMethod>
#include <QPainter>
#include <QStyleHints>
#include <algorithm>
#include <cmath>
#include <memory>

#include "LongTextEditor.h"

namespace {

// Text 2 pixels in from the left and top edges and nothing drawn in the top row, as the cell
// editor (a line edit with a top text margin of 1) draws.
constexpr int kMargin = 2;
constexpr int kClipTop = 1;
constexpr int kCaretWidth = 1;
// Right-to-left text ends this far before the right margin, where the line edit ends it (give
// or take a pixel of its rounding): room for the caret in front of the first character.
constexpr int kRightToLeftInset = 2;
// Characters laid out before the view's first one and searched around a position for its
// grapheme and word boundaries: shaping and boundaries depend on the characters nearby.
constexpr int kContext = 64;

// The characters the line edit draws as spaces: control characters (CR and LF among them),
// which have no glyph, and the separators that would break the one line. A tab is drawn as a
// space too, where the line edit moves on to a tab stop: a piece starts at no fixed place in
// the text, so its tab stops would move as the view scrolls.
bool ShownAsSpace(QChar character)
{
    return character.unicode() < 0x20 || character == QChar::LineSeparator ||
           character == QChar::ParagraphSeparator || character == QChar::ObjectReplacementCharacter;
}

}  // namespace

int LongTextEditor::NotInsidePair(const QString& text, int position)
{
    if (position > 0 && position < text.size() && text[position].isLowSurrogate() &&
        text[position - 1].isHighSurrogate())
        return position - 1;
    return position;
}

// A laid-out piece of the text: text_[start, end), with the preedit inserted at the caret when
// the caret lies in the piece. Positions in the layout count the preedit's characters.
struct LongTextEditor::Piece {
    int start = 0;
    int end = 0;
    int preeditAt = -1;  // the text position the preedit is shown at, or -1
    int preeditLength = 0;
    bool rightToLeft = false;  // read from right to left, the first character at the right end
    std::unique_ptr<QTextLayout> layout;

    int LayoutPosition(int position) const
    {
        const int inPiece = position - start;
        return preeditAt >= 0 && position > preeditAt ? inPiece + preeditLength : inPiece;
    }

    // A position inside the preedit is the caret's.
    int TextPosition(int layoutPosition) const
    {
        const int preeditStart = preeditAt - start;
        if (preeditAt < 0 || layoutPosition <= preeditStart)
            return start + layoutPosition;
        if (layoutPosition < preeditStart + preeditLength)
            return preeditAt;
        return start + layoutPosition - preeditLength;
    }

    QTextLine Line() const { return layout->lineAt(0); }
    qreal X(int position) const { return Line().cursorToX(LayoutPosition(position)); }
    qreal Width() const { return Line().naturalTextWidth(); }
    // How far `to` lies beyond `from` in the reading direction.
    qreal Ahead(qreal from, qreal to) const { return rightToLeft ? from - to : to - from; }
    // How far the piece reaches beyond `x` in the reading direction.
    qreal ExtentAfter(qreal x) const { return rightToLeft ? x : Width() - x; }
};

LongTextEditor::Piece LongTextEditor::LayOut(int start, int end) const
{
    Piece piece;
    piece.start = start;
    piece.end = end;
    QString shown = text_.mid(start, end - start);
    if (!preedit_.isEmpty() && cursor_ >= start && cursor_ <= end) {
        piece.preeditAt = cursor_;
        piece.preeditLength = static_cast<int>(preedit_.size());
        shown.insert(cursor_ - start, preedit_);
    }
    for (QChar& character : shown)
        if (ShownAsSpace(character))
            character = u' ';
    piece.rightToLeft = rightToLeft_;
    piece.layout = std::make_unique<QTextLayout>(shown, font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    // Laid out from x = 0 whatever the direction; the editor places it.
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setTextDirection(rightToLeft_ ? Qt::RightToLeft : Qt::LeftToRight);
    piece.layout->setTextOption(option);
    if (piece.preeditAt >= 0) {
        QList<QTextLayout::FormatRange> formats = preeditFormats_;
        for (QTextLayout::FormatRange& format : formats)
            format.start += piece.preeditAt - start;
        piece.layout->setFormats(formats);
    } else if (Spelt()) {
        QTextCharFormat underlined;
        underlined.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
        underlined.setUnderlineColor(Qt::red);
        QList<QTextLayout::FormatRange> formats;
        for (const auto& [at, length] : MisspeltIn(start, end))
            formats.push_back({at - start, length, underlined});
        piece.layout->setFormats(formats);
    }
    piece.layout->beginLayout();
    piece.layout->createLine();
    piece.layout->endLayout();
    return piece;
}

// The piece from a little before the view's first character to a little beyond the far edge.
LongTextEditor::Piece LongTextEditor::LayOutView() const
{
    const int start = NotInsidePair(text_, std::max(0, viewStart_ - kContext));
    const qreal wanted = ContentWidth() + 2 * fontMetrics().height();
    for (int span = InitialSpan();; span *= 2) {
        const int end = NotInsidePair(text_, std::min(static_cast<int>(text_.size()), viewStart_ + span));
        Piece piece = LayOut(start, end);
        if (end == text_.size() || piece.ExtentAfter(piece.X(viewStart_)) - viewShift_ >= wanted)
            return piece;
    }
}

// Where `position` is in the piece, the caret's place in the preedit counted.
qreal LongTextEditor::XOf(const Piece& piece, int position) const
{
    if (position == cursor_ && piece.preeditAt >= 0)
        return piece.Line().cursorToX(piece.LayoutPosition(position) + preeditCursor_);
    return piece.X(position);
}

int LongTextEditor::ContentWidth() const
{
    return std::max(0, width() - 2 * kMargin);
}

// Characters enough to fill the width in any but the narrowest glyphs; a piece that falls
// short is laid out again, longer.
int LongTextEditor::InitialSpan() const
{
    return ContentWidth() / 2 + kContext;
}

// The position one step away, found in the text around it; the search widens while the step
// would end at the edge of what was searched.
int LongTextEditor::StepFrom(int position, Step step) const
{
    const int size = static_cast<int>(text_.size());
    if (step == Step::Start)
        return 0;
    if (step == Step::End)
        return size;
    const bool forward = step == Step::NextCharacter || step == Step::NextWord;
    const QTextLayout::CursorMode mode =
        step == Step::NextWord || step == Step::PreviousWord ? QTextLayout::SkipWords : QTextLayout::SkipCharacters;
    for (int span = kContext;; span *= 4) {
        const int start = NotInsidePair(text_, std::max(0, position - span));
        const int end = NotInsidePair(text_, std::min(size, position + span));
        const QTextLayout around(text_.mid(start, end - start), font());
        const int at = forward ? around.nextCursorPosition(position - start, mode)
                               : around.previousCursorPosition(position - start, mode);
        const bool cut = forward ? start + at == end && end < size : at == 0 && start > 0;
        if (!cut)
            return start + at;
    }
}

// The view start that shows `position` at the far edge (the right one in left-to-right text),
// or 0 when the text before it takes less than the editor's width.
int LongTextEditor::ViewStartShowingUpTo(int position) const
{
    const int end = NotInsidePair(text_, std::min(static_cast<int>(text_.size()), position + kContext));
    const qreal reach = ContentWidth() - kCaretWidth;
    for (int span = InitialSpan();; span *= 2) {
        const int start = NotInsidePair(text_, std::max(0, position - span));
        const Piece piece = LayOut(start, end);
        const qreal edge = XOf(piece, position) + (piece.rightToLeft ? reach : -reach);
        if (piece.ExtentAfter(edge) >= piece.Width()) {
            if (start == 0)
                return 0;
            continue;
        }
        int at = piece.Line().xToCursor(edge, QTextLine::CursorBetweenCharacters);
        if (piece.Ahead(edge, piece.Line().cursorToX(at)) < 0)
            at = piece.layout->nextCursorPosition(at);
        return std::min(piece.TextPosition(at), position);
    }
}

int LongTextEditor::PositionAt(qreal x) const
{
    const Piece view = LayOutView();
    return view.TextPosition(view.Line().xToCursor(x - OriginX(view), QTextLine::CursorBetweenCharacters));
}

QRect LongTextEditor::CaretRect() const
{
    const Piece view = LayOutView();
    const int x = qRound(OriginX(view) + XOf(view, cursor_));
    return QRect(x, kMargin, kCaretWidth, qCeil(view.Line().height()));
}

void LongTextEditor::CaretChanged()
{
    EnsureCaretVisible();
    caretShown_ = true;
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && flashTime >= 2)
        blink_.start(flashTime / 2, this);
    update();
    if (hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
}

// Scrolls as the line edit does: the caret always in view, and no room left at the far edge
// while text is hidden at the near one.
void LongTextEditor::EnsureCaretVisible()
{
    viewStart_ = std::clamp(viewStart_, 0, static_cast<int>(text_.size()));
    viewShift_ = 0;
    const qreal reach = ContentWidth() - kCaretWidth;
    if (cursor_ < viewStart_) {
        viewStart_ = cursor_;
    } else {
        const Piece view = LayOutView();
        const qreal first = view.X(viewStart_);
        if (cursor_ > view.end || view.Ahead(first, XOf(view, cursor_)) > reach)
            viewStart_ = ViewStartShowingUpTo(cursor_);
        else if (viewStart_ > 0 && view.end == text_.size() && view.ExtentAfter(first) < reach)
            viewStart_ = ViewStartShowingUpTo(static_cast<int>(text_.size()));
    }
    // A preedit wider than the editor holds no text position to start the view at, so the
    // view moves on by pixels to show the caret in it.
    if (!preedit_.isEmpty()) {
        const Piece view = LayOutView();
        viewShift_ = std::max<qreal>(0, view.Ahead(view.X(viewStart_), XOf(view, cursor_)) - reach);
    }
}

// The view's first character at the near edge: the left one in left-to-right text, the right
// one in right-to-left text, as the line edit aligns it.
qreal LongTextEditor::OriginX(const Piece& view) const
{
    // On whole pixels, so that glyphs are drawn alike wherever the view starts.
    if (view.rightToLeft)
        return std::round(kMargin + ContentWidth() - kRightToLeftInset - view.X(viewStart_) + viewShift_);
    return std::round(kMargin - view.X(viewStart_) - viewShift_);
}

void LongTextEditor::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const Piece view = LayOutView();
    // The baseline where the font's own is, as in the line edit, however high a fallback font
    // for another script makes the line.
    const QPointF origin(OriginX(view), kMargin + fontMetrics().ascent() - qRound(view.Line().ascent()));
    QList<QTextLayout::FormatRange> selections;
    const int from = std::clamp(std::min(anchor_, cursor_), view.start, view.end);
    const int to = std::clamp(std::max(anchor_, cursor_), view.start, view.end);
    if (from < to) {
        QTextLayout::FormatRange selection;
        selection.start = view.LayoutPosition(from);
        selection.length = view.LayoutPosition(to) - selection.start;
        selection.format.setBackground(palette().brush(QPalette::Highlight));
        selection.format.setForeground(palette().brush(QPalette::HighlightedText));
        selections.push_back(selection);
    }
    painter.setPen(palette().color(QPalette::Text));
    painter.setClipRect(QRect(0, kClipTop, width(), height() - kClipTop));
    view.layout->draw(&painter, origin, selections);
    const bool caretInView = cursor_ >= view.start && cursor_ <= view.end;
    if (hasFocus() && caretShown_ && caretInView && (preedit_.isEmpty() || preeditCursorShown_)) {
        const int caret = view.LayoutPosition(cursor_) + (view.preeditAt >= 0 ? preeditCursor_ : 0);
        view.layout->drawCursor(&painter, origin, caret, kCaretWidth);
    }
}

void LongTextEditor::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    CaretChanged();
}

void LongTextEditor::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    blink_.stop();
    update();
}

void LongTextEditor::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    EnsureCaretVisible();
}

void LongTextEditor::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        EnsureCaretVisible();
        update();
    }
}

void LongTextEditor::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != blink_.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    caretShown_ = !caretShown_;
    update(CaretRect().adjusted(-1, 0, 1, 0));
}
