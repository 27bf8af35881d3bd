#include "spelling_languages.h"

#include <QVariant>

#include "settings_store.h"

namespace parlex {
namespace {

// Paths hold '/', which QSettings reads as groups: the path is kept as a value of a list.
constexpr const char* kKey = "SpellingLanguages";

}  // namespace

std::optional<QString> ReadSpellingLanguage(const QString& path) {
    const QVariantMap chosen = OpenSettings().value(kKey).toMap();
    const auto it = chosen.constFind(path);
    if (it == chosen.constEnd()) return std::nullopt;
    return it->toString();
}

void WriteSpellingLanguage(const QString& path, const QString& dictionary) {
    auto settings = OpenSettings();
    QVariantMap chosen = settings.value(kKey).toMap();
    chosen.insert(path, dictionary);
    settings.setValue(kKey, chosen);
}

}  // namespace parlex
