#pragma once
// The one store of what parlex remembers per user: organisation "Vennik", application
// "parlex" (on Windows HKCU\Software\Vennik\parlex, elsewhere the user's config file).

#include <QSettings>

namespace parlex {

QSettings OpenSettings();

}  // namespace parlex
