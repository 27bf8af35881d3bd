/*
 * Computes window rectangles that keep a window and its frame within a screen area. Both public
 * functions end in FitInto, which adds the frame, limits the size, moves the outer rectangle
 * inside and takes the frame off again.
 */
#include "WindowPlacement.h"

#include <algorithm>

namespace {

QRect Outer(const QRect& client, const QMargins& frame)
{
    return client.marginsAdded(frame);
}

qint64 Overlap(const QRect& one, const QRect& other)
{
    const QRect common = one.intersected(other);
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

qint64 Distance(const QRect& one, const QRect& other)
{
    const QPoint apart = one.center() - other.center();
    return qint64(apart.x()) * apart.x() + qint64(apart.y()) * apart.y();
}

// The left (or top) edge that keeps [start, start + length) inside [low, high); the low edge
// when the length does not fit, so that the title bar stays reachable.
int Inside(int start, int length, int low, int high)
{
    // In the range 0 to 1000, start 900 with length 300 gives 700; length 1200 gives min(900,
    // -200), raised to 0.
    return std::max(low, std::min(start, high - length));
}

QRect FitInto(const QRect& client, const QRect& area, QSize minimum, const QMargins& frame)
{
    const QSize room(area.width() - frame.left() - frame.right(), area.height() - frame.top() - frame.bottom());
    // The minimum is applied last, so it wins over the room even where the window then sticks out
    // of the area.
    const QSize size = client.size().boundedTo(room).expandedTo(minimum);
    QRect outer = Outer(QRect(client.topLeft(), size), frame);
    outer.moveTo(Inside(outer.left(), outer.width(), area.left(), area.left() + area.width()),
                 Inside(outer.top(), outer.height(), area.top(), area.top() + area.height()));
    return outer.marginsRemoved(frame);
}

}  // namespace

QRect FirstGeometry(const QRect& area, QSize designed, QSize minimum, const QMargins& frame)
{
    QRect placed = FitInto(QRect(area.topLeft(), designed), area, minimum, frame);
    QRect outer = Outer(placed, frame);
    // Centring can push a window larger than the area past its top left edge; the second FitInto
    // brings that corner back.
    outer.moveCenter(area.center());
    return FitInto(outer.marginsRemoved(frame), area, minimum, frame);
}

QRect GeometryOnScreens(const QRect& stored, const QList<QRect>& areas, QSize minimum, const QMargins& frame)
{
    const QRect outer = Outer(stored, frame);
    // Less overlap ranks lower; at equal overlap, such as 0 everywhere, the farther centre does,
    // so the nearest area wins.
    const QRect area = *std::max_element(areas.begin(), areas.end(), [&](const QRect& one, const QRect& other) {
        const qint64 oneOverlap = Overlap(outer, one), otherOverlap = Overlap(outer, other);
        if (oneOverlap != otherOverlap)
            return oneOverlap < otherOverlap;
        return Distance(outer, one) > Distance(outer, other);
    });
    return FitInto(stored, area, minimum, frame);
}
