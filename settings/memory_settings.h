#pragma once
// What parlex remembers for the translation memory: which file it is, and the language of
// each destination file (guessed from its name or given once by the translator).

#include <QString>
#include <optional>

namespace parlex {

// The memory file chosen in the settings ("MemoryFile"); empty: the default one.
QString MemoryFileSetting();

// The language tag kept for the destination file at `canonicalPath`: nothing when none was
// kept, an empty tag when the translator was asked and gave none.
std::optional<QString> DestinationLanguageSetting(const QString& canonicalPath);
void SetDestinationLanguage(const QString& canonicalPath, const QString& language);

}  // namespace parlex
