#pragma once
#include <QFont>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include "text_widths.h"

// The face the forms were laid out for, at the pixel height their positions assume. The face is
// rarely installed; its substitutes (RegisterWindowFaceSubstitutes), registered with the first
// call so every form gets them whenever it is made, keep its narrow widths at that pixel
// height, so no caption outgrows its place.
inline QFont formFont()
{
    parlex::rendering::RegisterWindowFaceSubstitutes();
    QFont font(QString::fromUtf8(parlex::rendering::kWindowFace));
    font.setPixelSize(parlex::rendering::kWindowFontPixelSize);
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
