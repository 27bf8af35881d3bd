#pragma once
// The main window's place and size and the widths of its grid's columns, as the user left
// them, kept in the settings store under "Window". Reading is lenient, as for the folder: a
// missing value or one of another type reads as nothing remembered.

#include <QList>
#include <QRect>

namespace parlex {

struct WindowLayout {
    QRect geometry;  // the normal (not maximised) geometry, frame excluded; null when none
    bool maximized = false;
    QList<int> columnWidths;  // in pixels, left to right; empty when none
};

WindowLayout ReadWindowLayout();
void WriteWindowLayout(const WindowLayout& layout);

}  // namespace parlex
