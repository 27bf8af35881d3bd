#pragma once
// Where a top-level window goes on the screens there are: the rules, free of any widget.
// Geometries are client rectangles (frame excluded), as QWidget::geometry gives them; `frame`
// is what the window manager adds around one, and it too must stay inside the area.

#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>

// The designed size where `area` holds it with its frame, else as much of it as fits, never
// below `minimum`; the whole centred in `area`.
QRect FirstGeometry(const QRect& area, QSize designed, QSize minimum, const QMargins& frame);

// `stored` brought onto the area of `areas` that holds most of it (the nearest when none
// does): shrunk to fit it with its frame, never below `minimum`, and moved in. A geometry
// that fits stays as it is. `areas` must not be empty.
QRect GeometryOnScreens(const QRect& stored, const QList<QRect>& areas, QSize minimum, const QMargins& frame);
