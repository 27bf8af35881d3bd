#pragma once
// The language the window speaks: its own catalog (translations/parlex_LANG.ts, compiled into
// the program) and Qt's for its standard dialogs, chosen from the command line or the locale.

#include <QString>
#include <QTranslator>
#include <functional>
#include <memory>

class QCoreApplication;

// The catalog's language for a locale environment, looked up through `variable`: the first of
// LANGUAGE's colon-separated list that `hasCatalog` accepts, else LC_ALL, LC_MESSAGES and LANG
// in that order (the first one set decides, as for any program). A locale name is cut to its
// language ("de_DE.UTF-8" -> "de"); "C", "POSIX" and languages without a catalog give "", which
// is English, the texts as the program holds them.
QString InterfaceLanguageFor(const std::function<QString(const char*)>& variable,
                             const std::function<bool(const QString&)>& hasCatalog);

// Whether parlex ships a catalog for `language` ("de", "ru").
bool HasInterfaceCatalog(const QString& language);

// The catalogs of one language installed in the application for as long as this lives (the
// window keeps one for the whole run): parlex's own and Qt's for its standard dialogs, which
// stay English where the system lacks them.
class InterfaceLanguage {
public:
    // `language` ("de"; empty: the environment's). English, with nothing installed, when parlex
    // has no catalog for it.
    InterfaceLanguage(QCoreApplication& application, const QString& language);
    ~InterfaceLanguage();
    InterfaceLanguage(const InterfaceLanguage&) = delete;
    InterfaceLanguage& operator=(const InterfaceLanguage&) = delete;

    // The language installed, "" for English.
    const QString& Language() const { return language_; }

private:
    QString language_;
    std::unique_ptr<QTranslator> own_;
    std::unique_ptr<QTranslator> qt_;
};

// The translation of the count message `many` (a "%n" text, one of the catalog's numerus
// forms) for `count`, or an empty string when the window speaks English.
QString TranslatedCount(const char* many, qint64 count);
