#pragma once
// Every colour a grid cell or its editor shows comes from here, worked out from the palette in
// force so that its text stays readable under a light and a dark theme alike: at least
// kMinimumContrast between text and background, by the WCAG relative-luminance formula.

#include <QColor>
#include <QPalette>

inline constexpr double kMinimumContrast = 4.5;

// WCAG contrast ratio of two colours, from 1 (alike) to 21 (black on white).
double ContrastRatio(const QColor& one, const QColor& other);

struct CellColour {
    QColor background;
    QColor text;
};

// The colours of each kind of cell under one palette.
struct CellColours {
    CellColour normal;    // a text cell, and the editor on its row
    CellColour key;       // a key cell, marked or not
    CellColour intlRow;   // a text cell of an INTL_ row, and the editor on it
    CellColour problem;   // a destination cell with problems
    CellColour selected;  // any cell inside the selection, the current and found cell among them
};

// The light green of INTL_ rows, kept on a light palette; a dark one gets a darker green.
inline const QColor kIntlRowColor{0x80, 0xFF, 0x80};
// The tint of a destination cell with problems, under its warning triangle.
inline const QColor kProblemColor{0xFF, 0xE0, 0xA8};

// Worked out once for each palette met; the last one is kept.
const CellColours& CellColoursFor(const QPalette& palette);

// A palette that sets only the selection's colours, from `palette`'s, readable in every colour
// group: a widget given it inherits every other role, and follows their changes.
QPalette ReadableSelection(const QPalette& palette);
