/*
 * Keeps splitter sizes as a list of decimal texts under the caller's key, and reads them back all
 * or nothing.
 */
#include "splitter_sizes.h"

#include <QStringList>
#include <QVariant>

#include "settings_store.h"

namespace parlex {

QList<int> ReadSplitterSizes(const QString& name) {
    QList<int> sizes;
    for (const QString& item : OpenSettings().value(name).toStringList()) {
        bool number = false;
        const int size = item.toInt(&number);
        // One bad item discards the whole list: "300", "x" gives no sizes, not 300 alone.
        if (!number || size < 0) return {};
        sizes.push_back(size);
    }
    return sizes;
}

void WriteSplitterSizes(const QString& name, const QList<int>& sizes) {
    QStringList items;
    for (const int size : sizes) items.push_back(QString::number(size));
    OpenSettings().setValue(name, items);
}

}  // namespace parlex
