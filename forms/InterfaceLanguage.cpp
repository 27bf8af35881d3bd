#include "InterfaceLanguage.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// The window's own catalog, once installed; CountText asks it directly so that a count with no
// translation keeps English's one-or-many rule.
QTranslator* ownCatalog = nullptr;

QString CatalogPath(const QString& language)
{
    return QStringLiteral(":/i18n/parlex_%1.qm").arg(language);
}

// "de_DE.UTF-8@euro" -> "de"; "C" and "POSIX" name no language.
QString LanguageOfLocale(const QString& locale)
{
    QString language = locale.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    language = language.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0).toLower();
    return language == QLatin1String("c") || language == QLatin1String("posix") ? QString() : language;
}

}  // namespace

QString InterfaceLanguageFor(const std::function<QString(const char*)>& variable,
                             const std::function<bool(const QString&)>& hasCatalog)
{
    QString locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = variable(name);
        if (!locale.isEmpty()) break;
    }
    // LANGUAGE is a list of preferences, honoured only when the locale is not C, as gettext does.
    if (!LanguageOfLocale(locale).isEmpty())
        for (const QString& preferred : variable("LANGUAGE").split(QLatin1Char(':'), Qt::SkipEmptyParts))
            if (const QString language = LanguageOfLocale(preferred); !language.isEmpty() && hasCatalog(language))
                return language;
    const QString language = LanguageOfLocale(locale);
    return hasCatalog(language) ? language : QString();
}

bool HasInterfaceCatalog(const QString& language)
{
    return !language.isEmpty() && QFile::exists(CatalogPath(language));
}

InterfaceLanguage::InterfaceLanguage(QCoreApplication& application, const QString& language)
{
    const QString chosen =
        !language.isEmpty() ? language
                            : InterfaceLanguageFor([](const char* name) { return qEnvironmentVariable(name); },
                                                   HasInterfaceCatalog);
    if (!HasInterfaceCatalog(chosen)) return;
    own_ = std::make_unique<QTranslator>();
    if (!own_->load(CatalogPath(chosen))) {
        own_.reset();
        return;
    }
    language_ = chosen;
    application.installTranslator(own_.get());
    ownCatalog = own_.get();
    qt_ = std::make_unique<QTranslator>();
    if (qt_->load(QStringLiteral("qtbase_") + chosen, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(qt_.get());
    else
        qt_.reset();
}

// A translator removes itself from the application when destroyed.
InterfaceLanguage::~InterfaceLanguage()
{
    if (ownCatalog == own_.get()) ownCatalog = nullptr;
}

QString TranslatedCount(const char* many, qint64 count)
{
    if (ownCatalog == nullptr) return QString();
    return ownCatalog->translate("Count", many, nullptr, static_cast<int>(count));
}
