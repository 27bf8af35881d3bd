#include "memory_settings.h"

#include <QCryptographicHash>

#include "settings_store.h"

namespace parlex {
namespace {

// A path as a settings key: hashed, since a key may not hold every character a path may.
QString LanguageKey(const QString& canonicalPath)
{
    const QByteArray hash = QCryptographicHash::hash(canonicalPath.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QStringLiteral("MemoryLanguages/") + QString::fromLatin1(hash);
}

}  // namespace

QString MemoryFileSetting()
{
    return OpenSettings().value(QStringLiteral("MemoryFile")).toString();
}

std::optional<QString> DestinationLanguageSetting(const QString& canonicalPath)
{
    const QVariant value = OpenSettings().value(LanguageKey(canonicalPath));
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

void SetDestinationLanguage(const QString& canonicalPath, const QString& language)
{
    OpenSettings().setValue(LanguageKey(canonicalPath), language);
}

}  // namespace parlex
