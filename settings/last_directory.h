#pragma once
// The folder of the language file chosen last, kept in the settings store (settings_store.h).
// Both operations are silent: failures read as the empty text or leave the value as it was.

#include <QString>

namespace parlex {

// The string value `name`, or the empty text when it is missing, empty or not a string.
QString ReadLastDirectory(const QString& name);
// Stores `value` as the string value `name`, creating the key when missing.
void WriteLastDirectory(const QString& name, const QString& value);

}  // namespace parlex
