/*
 * Enter and leave handlers swap the font through the shared hovering_ and fontBeforeHover_, so a
 * leave restores what its enter saved; a press turns the stored text into a QUrl for the opener.
 */
#include "UrlLabel.h"

#include <QDesktopServices>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPalette>

TURLLabel::TURLLabel(QWidget* parent)
    : QLabel(parent), opener_([](const QUrl& url) { QDesktopServices::openUrl(url); })
{
    setCursor(Qt::PointingHandCursor);
    QPalette blue = palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    setPalette(blue);
}

void TURLLabel::enterEvent(QEnterEvent* event)
{
    // A second enter without a leave between must not save the hover font as the normal one.
    if (!hovering_) {
        fontBeforeHover_ = font();
        hovering_ = true;
    }
    setFont(mouseOverFont_);
    QLabel::enterEvent(event);
}

void TURLLabel::leaveEvent(QEvent* event)
{
    if (hovering_) {
        setFont(fontBeforeHover_);
        hovering_ = false;
    }
    QLabel::leaveEvent(event);
}

void TURLLabel::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    // Calling an empty std::function throws, so an opener set to null makes the press do nothing.
    if (opener_)
        opener_(QUrl(url_));
}
