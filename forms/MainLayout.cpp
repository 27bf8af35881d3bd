// The main window's place and size and its columns' widths: a first window that fits the
// screen it opens on, and the layout the user left restored, brought onto the screens there
// are now.

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <numeric>

#include "Main.h"
#include "TranslationGrid.h"
#include "WindowPlacement.h"
#include "window_layout.h"

namespace {

constexpr QSize kDesignedSize{1080, 878};
constexpr QSize kMinimumSize{666, 200};
// What a window manager adds around the window before it says: a title bar and borders.
constexpr QMargins kFrameAllowance{8, 32, 8, 8};
// The frame and scroll bar's share of the window width that the three columns leave free.
constexpr int kColumnWidthAllowance = 33;

QList<QRect> AvailableAreas()
{
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return areas;
}

}  // namespace

void TMainForm::PlaceWindow()
{
    setMinimumSize(kMinimumSize);
    const parlex::WindowLayout layout = parlex::ReadWindowLayout();
    const QList<QRect> areas = AvailableAreas();
    if (areas.isEmpty())
        resize(kDesignedSize);
    else if (layout.geometry.isValid())
        setGeometry(GeometryOnScreens(layout.geometry, areas, kMinimumSize, kFrameAllowance));
    else
        PlaceFirstWindow(kFrameAllowance);
    if (layout.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    if (layout.columnWidths.size() == parlex::TranslationTable::kColumnCount) {
        std::copy(layout.columnWidths.begin(), layout.columnWidths.end(), columnParts_);
        columnWhole_ = layout.geometry.isValid() ? layout.geometry.width() - kColumnWidthAllowance
                                                 : std::accumulate(columnParts_, std::end(columnParts_), 0);
    }
    connect(XStringGrid1->horizontalHeader(), &QHeaderView::sectionResized, this, &TMainForm::FollowColumnResize);
}

void TMainForm::PlaceFirstWindow(const QMargins& frame)
{
    firstWindow_ = true;
    setGeometry(FirstGeometry(screen()->availableGeometry(), kDesignedSize, kMinimumSize, frame));
}

// Once shown, the frame is known (where the window manager tells it): a first window is laid
// out again with it, so it takes the room the allowance kept free; any other that still
// reaches past its screen is brought in.
void TMainForm::KeepOnScreen()
{
    const QList<QRect> areas = AvailableAreas();
    if (areas.isEmpty() || isMaximized() || isFullScreen())
        return;
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    if (firstWindow_ && !margins.isNull()) {
        PlaceFirstWindow(margins);
        return;
    }
    const QRect placed = GeometryOnScreens(client, areas, minimumSize(), margins);
    if (placed != client)
        setGeometry(placed);
}

void TMainForm::SaveLayout() const
{
    parlex::WindowLayout layout{isMaximized() || isFullScreen() ? normalGeometry() : geometry(), isMaximized(), {}};
    for (int column = 0; column < parlex::TranslationTable::kColumnCount; ++column)
        layout.columnWidths << XStringGrid1->columnWidth(column);
    parlex::WriteWindowLayout(layout);
}

// The columns share the width the window leaves them in the parts the user gave them by
// dragging their edges, at first in equal parts: (width - 33) div 3 each.
void TMainForm::AdjustColumnWidths()
{
    const int width = this->width() - kColumnWidthAllowance;
    adjustingColumns_ = true;
    for (int column = 0; column < parlex::TranslationTable::kColumnCount; ++column)
        XStringGrid1->horizontalHeader()->resizeSection(column, static_cast<int>(qint64(width) * columnParts_[column] / columnWhole_));
    adjustingColumns_ = false;
    if (isVisible())
        XStringGrid1->PlaceEditor();
}

// A column resized by the user: the widths as they are now become the parts of the width.
void TMainForm::FollowColumnResize()
{
    if (adjustingColumns_)
        return;
    for (int column = 0; column < parlex::TranslationTable::kColumnCount; ++column)
        columnParts_[column] = XStringGrid1->columnWidth(column);
    columnWhole_ = std::max(1, width() - kColumnWidthAllowance);
    if (isVisible())
        XStringGrid1->PlaceEditor();
}
