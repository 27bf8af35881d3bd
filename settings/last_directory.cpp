#include "last_directory.h"

#include <QVariant>

#include "settings_store.h"

namespace parlex {

QString ReadLastDirectory(const QString& name) {
    const QVariant value = OpenSettings().value(name);
    // Only a real string counts: a number or a list left by something else means no folder.
    if (value.typeId() != QMetaType::QString) return {};
    return value.toString();
}

void WriteLastDirectory(const QString& name, const QString& value) {
    OpenSettings().setValue(name, value);
}

}  // namespace parlex
