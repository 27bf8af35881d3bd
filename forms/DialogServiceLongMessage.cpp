/*
 * Turns a BoxButtons set into Qt buttons, a default, an escape answer and back into a BoxAnswer,
 * and runs a dialog for text too big for an ordinary message box. FitsOnScreen and the long
 * dialog's sizing share one allowance, two thirds of the screen's free area. ShowLongMessage takes
 * its buttons, default and fallback answer from the same mapping functions that are offered for a
 * QMessageBox, so both kinds of box can answer alike. It blocks until the dialog closes, then
 * translates the remembered button with AnswerOf.
 */
#include "DialogServiceLongMessage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace parlex {

namespace {

// The part of the screen a box may take: a third stays free, so the window behind shows.
QSize Allowance(const QWidget* widget)
{
    // A null widget falls back to the primary screen, so ShowLongMessage can pass its parent on
    // unchecked.
    const QScreen* screen = widget && widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    // On a free area of 1920 by 1080 this gives 1280 by 720.
    return screen->availableGeometry().size() * 2 / 3;
}

QPixmap IconPixmap(QMessageBox::Icon icon, const QWidget* dialog)
{
    const QStyle::StandardPixmap standard = icon == QMessageBox::Question  ? QStyle::SP_MessageBoxQuestion
                                            : icon == QMessageBox::Warning ? QStyle::SP_MessageBoxWarning
                                                                           : QStyle::SP_MessageBoxCritical;
    // The size comes from the style's message box metric, so the symbol is as large as in an
    // ordinary QMessageBox.
    const int side = dialog->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, dialog);
    return dialog->style()->standardIcon(standard, nullptr, dialog).pixmap(side, side);
}

}  // namespace

QMessageBox::StandardButtons StandardButtons(BoxButtons buttons)
{
    switch (buttons) {
    case BoxButtons::Ok: return QMessageBox::Ok;
    case BoxButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case BoxButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case BoxButtons::SaveDiscardCancel: return QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
    case BoxButtons::RestoreLaterDiscard: return QMessageBox::NoButton;  // buttons of its own names
    }
    // Reached just by a value that no case names.
    return QMessageBox::Ok;
}

// For Ok, YesNo, YesNoCancel and SaveDiscardCancel the result is one of the buttons
// StandardButtons gives for the same set. ShowLongMessage looks the button up in its box and
// depends on that.
QMessageBox::StandardButton DefaultButton(BoxButtons buttons, BoxAnswer defaultAnswer)
{
    if (buttons == BoxButtons::Ok)
        return QMessageBox::Ok;
    // A default of Discard becomes Cancel here, so Enter does not throw work away.
    if (buttons == BoxButtons::SaveDiscardCancel)
        return defaultAnswer == BoxAnswer::Save ? QMessageBox::Save : QMessageBox::Cancel;
    if (defaultAnswer == BoxAnswer::No)
        return QMessageBox::No;
    // Cancel counts only where the set has such a button: asked for with YesNo, it gives Yes.
    return defaultAnswer == BoxAnswer::Cancel && buttons == BoxButtons::YesNoCancel ? QMessageBox::Cancel
                                                                                   : QMessageBox::Yes;
}

QMessageBox::StandardButton EscapeButton(BoxButtons buttons)
{
    switch (buttons) {
    case BoxButtons::Ok: return QMessageBox::Ok;
    case BoxButtons::YesNo: return QMessageBox::No;
    case BoxButtons::YesNoCancel:
    case BoxButtons::SaveDiscardCancel: return QMessageBox::Cancel;
    case BoxButtons::RestoreLaterDiscard: return QMessageBox::NoButton;
    }
    return QMessageBox::Ok;
}

BoxAnswer AnswerOf(int button, BoxButtons buttons)
{
    switch (button) {
    case QMessageBox::Ok: return BoxAnswer::Ok;
    case QMessageBox::Yes: return BoxAnswer::Yes;
    case QMessageBox::No: return BoxAnswer::No;
    case QMessageBox::Save: return BoxAnswer::Save;
    case QMessageBox::Discard: return BoxAnswer::Discard;
    // Cancel and NoButton both end here. A YesNo box has no Cancel to report, so its answer is No.
    default: return buttons == BoxButtons::YesNo ? BoxAnswer::No : BoxAnswer::Cancel;
    }
}

namespace {

// Save and Discard reachable by Alt and a letter, as Yes and No are; for a message box and for
// the long message's button box alike (their button enums share their values).
template <typename Buttons>
void NameSaveAndDiscardOf(Buttons& box, BoxButtons buttons)
{
    using Button = typename Buttons::StandardButton;
    if (buttons != BoxButtons::SaveDiscardCancel)
        return;
    // The buttons are used without a null check, so the box must already hold its Save and
    // Discard. The translation context is written out because a free function has no tr() of its
    // own.
    box.button(Button(QMessageBox::Save))->setText(QCoreApplication::translate("DialogService", "&Save"));
    box.button(Button(QMessageBox::Discard))->setText(QCoreApplication::translate("DialogService", "&Discard"));
}

}  // namespace

void NameSaveAndDiscard(QMessageBox& box, BoxButtons buttons)
{
    NameSaveAndDiscardOf(box, buttons);
}

// Both sides must fit, and a hint exactly as large as the allowance still does.
bool FitsOnScreen(QMessageBox& box)
{
    const QSize allowed = Allowance(&box);
    const QSize wanted = box.sizeHint();
    return wanted.height() <= allowed.height() && wanted.width() <= allowed.width();
}

BoxAnswer ShowLongMessage(QWidget* parent, const QString& text, const QString& title, QMessageBox::Icon icon,
                          BoxButtons buttons, BoxAnswer defaultAnswer)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(title);
    // For "A\nB\nC" the break is at 1: the heading gets "A" and the scrolled text "B\nC". Without
    // a break the heading is hidden and the whole text scrolls.
    const qsizetype firstBreak = text.indexOf(QLatin1Char('\n'));

    auto* symbol = new QLabel(&dialog);
    symbol->setPixmap(IconPixmap(icon, &dialog));
    symbol->setAlignment(Qt::AlignTop);
    auto* heading = new QLabel(firstBreak < 0 ? QString() : text.left(firstBreak), &dialog);
    heading->setWordWrap(true);
    heading->setTextInteractionFlags(Qt::TextSelectableByMouse);
    heading->setVisible(firstBreak >= 0);
    auto* rest = new QPlainTextEdit(firstBreak < 0 ? text : text.mid(firstBreak + 1), &dialog);
    rest->setReadOnly(true);
    rest->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    auto* box = new QDialogButtonBox(QDialogButtonBox::StandardButtons(int(StandardButtons(buttons))), &dialog);
    // Preset to the escape answer, because Escape and the close box end the dialog without a
    // click.
    QMessageBox::StandardButton pressed = EscapeButton(buttons);
    QObject::connect(box, &QDialogButtonBox::clicked, &dialog, [&](QAbstractButton* button) {
        pressed = static_cast<QMessageBox::StandardButton>(box->standardButton(button));
        // Every button ends the dialog by accept(), Cancel too: the answer travels in `pressed`,
        // and the result of exec() is not read.
        dialog.accept();
    });
    NameSaveAndDiscardOf(*box, buttons);
    QPushButton* preferred = box->button(QDialogButtonBox::StandardButton(int(DefaultButton(buttons, defaultAnswer))));
    preferred->setDefault(true);

    auto* texts = new QVBoxLayout;
    texts->addWidget(heading);
    texts->addWidget(rest, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(symbol);
    body->addLayout(texts, 1);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(body, 1);
    layout->addWidget(box);

    // As wide as the longest line wants and as tall as all lines, within the allowance; the
    // text scrolls inside.
    const QSize allowed = Allowance(parent);
    const QFontMetrics metrics(rest->font());
    int widest = 0;
    for (const QString& line : rest->toPlainText().split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // Room for frame and margin on both sides plus a scroll bar: with a frame of 1, a margin of 4
    // and a bar of 16 this is 2 * (1 + 4) + 16 = 26.
    const int textFrame = 2 * (rest->frameWidth() + static_cast<int>(rest->document()->documentMargin())) +
                          rest->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, rest);
    // What the dialog needs besides the text: its whole hint less the text box's own, which says
    // nothing about the real text.
    const QSize around = dialog.sizeHint() - rest->sizeHint() + QSize(textFrame, textFrame);
    const int lines = rest->document()->blockCount();
    const int narrowest = dialog.sizeHint().width();
    // The upper bound is raised to `narrowest` because std::clamp needs its low bound not above
    // its high one. For the height, 200 lines of 16 with 150 around them want 3350 and are cut to
    // an allowance of 720.
    dialog.resize(std::clamp(widest + around.width(), narrowest, std::max(allowed.width(), narrowest)),
                  std::min(allowed.height(), lines * metrics.lineSpacing() + around.height()));
    // The user may enlarge the dialog past the two thirds, up to the whole free area.
    dialog.setMaximumSize(dialog.screen()->availableGeometry().size());
    preferred->setFocus();
    dialog.exec();
    return AnswerOf(pressed, buttons);
}

}  // namespace parlex
