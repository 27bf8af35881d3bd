#include "splitter_sizes.h"

#include <QSettings>
#include <QStringList>
#include <QVariant>

namespace parlex {
namespace {

QSettings OpenStore() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vennik"),
                     QStringLiteral("parlex"));
}

}  // namespace

QList<int> ReadSplitterSizes(const QString& name) {
    QList<int> sizes;
    for (const QString& item : OpenStore().value(name).toStringList()) {
        bool number = false;
        const int size = item.toInt(&number);
        if (!number || size < 0) return {};
        sizes.push_back(size);
    }
    return sizes;
}

void WriteSplitterSizes(const QString& name, const QList<int>& sizes) {
    QStringList items;
    for (const int size : sizes) items.push_back(QString::number(size));
    OpenStore().setValue(name, items);
}

}  // namespace parlex
