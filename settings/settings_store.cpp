/*
 * Builds a fresh QSettings on the same per-user native store at each call.
 */
#include "settings_store.h"

namespace parlex {

QSettings OpenSettings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vennik"),
                     QStringLiteral("parlex"));
}

}  // namespace parlex
