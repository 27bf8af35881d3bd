#pragma once
// A check's name as the window shows it (the check list, a cell's problems, the status bar):
// the name parlex-cli gives it, in the window's language.

#include <QString>

#include "translation_checks.h"

QString CheckCaption(parlex::CheckKind kind);
