#include "window_layout.h"

#include <QStringList>
#include <QVariant>

#include "settings_store.h"

namespace parlex {
namespace {

const QString kGeometry = QStringLiteral("Window/Geometry");
const QString kMaximized = QStringLiteral("Window/Maximized");
const QString kColumnWidths = QStringLiteral("Window/ColumnWidths");

// Widths are kept as one text, "349,349,349", the same in every store format. Every width a
// positive number, or none at all.
QList<int> ReadWidths(const QVariant& value) {
    if (value.typeId() != QMetaType::QString) return {};
    QList<int> widths;
    for (const QString& each : value.toString().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool number = false;
        const int width = each.toInt(&number);
        if (!number || width <= 0) return {};
        widths << width;
    }
    return widths;
}

}  // namespace

WindowLayout ReadWindowLayout() {
    const QSettings store = OpenSettings();
    WindowLayout layout;
    const QVariant geometry = store.value(kGeometry);
    if (geometry.typeId() == QMetaType::QRect && geometry.toRect().isValid()) layout.geometry = geometry.toRect();
    // A file store gives back the text "true".
    layout.maximized = store.value(kMaximized).toBool();
    layout.columnWidths = ReadWidths(store.value(kColumnWidths));
    return layout;
}

void WriteWindowLayout(const WindowLayout& layout) {
    QSettings store = OpenSettings();
    store.setValue(kGeometry, layout.geometry);
    store.setValue(kMaximized, layout.maximized);
    QStringList widths;
    for (int width : layout.columnWidths) widths << QString::number(width);
    store.setValue(kColumnWidths, widths.join(QLatin1Char(',')));
}

}  // namespace parlex
