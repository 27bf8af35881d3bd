#pragma once
#include <QFont>
#include <QRect>
#include <QScreen>
#include <QWidget>

// The face the forms were laid out for, at the pixel height their positions assume. Where the
// face is missing the substitute keeps that pixel height, so no caption outgrows its place.
inline QFont formFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    return font;
}

// Places a window in the middle of the desktop it is about to appear on.
inline void centreOnDesktop(QWidget* window)
{
    if (QScreen* screen = window->screen()) {
        QRect placed(QPoint(), window->size());
        placed.moveCenter(screen->availableGeometry().center());
        window->move(placed.topLeft());
    }
}
