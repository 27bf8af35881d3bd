/*
 * Paints a grid cell through the base delegate, then draws a dashed line under each glossary term
 * found in the cell's text.
 */
#include "TermUnderlines.h"

#include <QApplication>
#include <QPainter>

#include "CheckNotes.h"
#include "ProblemMarks.h"

TermUnderlines::TermUnderlines(const ProblemMarks& problems, QObject* parent)
    : QStyledItemDelegate(parent), problems_(problems)
{
}

// Under the text as the style lays it out: left-aligned in the text's rectangle, inside its
// margin, centred from top to bottom; what an elided text does not show is clipped.
void TermUnderlines::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    if (problems_.Glossary().Empty())
        return;
    QStyleOptionViewItem shown = option;
    // The view's option carries no cell text yet; this fills in the text, font and icon from the
    // index, and the text rectangle below depends on them.
    initStyleOption(&shown, index);
    const std::vector<TermSpan> terms = GlossaryTermsIn(problems_.Glossary(), shown.text);
    if (terms.empty())
        return;
    const QStyle* style = shown.widget ? shown.widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, shown.widget) + 1;
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &shown, shown.widget).adjusted(margin, 0, -margin, 0);
    const QFontMetricsF metrics(shown.font);
    // With top 0, height 20, font height 16 and ascent 12, the line lies at 0 + 2 + 12 + 1.5 =
    // 15.5, just below the letters' baseline.
    const double baseline = text.top() + (text.height() - metrics.height()) / 2 + metrics.ascent() + 1.5;
    // The view paints its other cells with this painter, so the clip and pen must not outlast the
    // call.
    painter->save();
    painter->setClipRect(text);
    painter->setPen(QPen(shown.palette.color(QPalette::Link), 1, Qt::DashLine));
    for (const TermSpan& term : terms) {
        const double left = text.left() + metrics.horizontalAdvance(shown.text.left(term.start));
        const double width = metrics.horizontalAdvance(shown.text.mid(term.start, term.length));
        painter->drawLine(QPointF(left, baseline), QPointF(left + width, baseline));
    }
    painter->restore();
}
