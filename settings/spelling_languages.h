#pragma once
// The spelling dictionary chosen for each destination file, by its canonical path, kept per
// user beside the other settings. Silent: failures read as no choice, or keep the value.

#include <QString>
#include <optional>

namespace parlex {

// The dictionary's name chosen for `path`, "" for spelling switched off; nothing without a choice.
std::optional<QString> ReadSpellingLanguage(const QString& path);
void WriteSpellingLanguage(const QString& path, const QString& dictionary);

}  // namespace parlex
