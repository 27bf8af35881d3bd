#pragma once
#include <QFont>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include "text_widths.h"

// The face the forms were laid out for, at the pixel height their positions assume. The face is
// rarely installed; its substitutes, registered with the first call so every form gets them
// whenever it is made, keep its narrow widths at that pixel height, so no caption outgrows its
// place.
inline QFont formFont()
{
    static const bool substitutesRegistered = [] {
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                    QStringLiteral("Arimo"), QStringLiteral("Nimbus Sans"),
                                    QStringLiteral("DejaVu Sans Condensed")});
        return true;
    }();
    (void)substitutesRegistered;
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
