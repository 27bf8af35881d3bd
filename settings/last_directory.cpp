#include "last_directory.h"

#include <QSettings>
#include <QVariant>

namespace parlex {
namespace {

QSettings OpenStore() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vennik"),
                     QStringLiteral("parlex"));
}

}  // namespace

QString ReadLastDirectory(const QString& name) {
    const QVariant value = OpenStore().value(name);
    // Only a real string counts: a number or a list left by something else means no folder.
    if (value.typeId() != QMetaType::QString) return {};
    return value.toString();
}

void WriteLastDirectory(const QString& name, const QString& value) {
    OpenStore().setValue(name, value);
}

}  // namespace parlex
