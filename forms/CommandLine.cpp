/*
 * Reads the program's arguments into a CommandLine and reports one that cannot be used. Parsing
 * does not stop at an error: it records it in `error` and goes on, and the caller is to look there
 * before using the files. RefuseCommandLine then tells the user and supplies the exit status.
 */
#include "CommandLine.h"

#include <QCoreApplication>

#include "DialogService.h"

CommandLine ParseCommandLine(const QStringList& arguments)
{
    CommandLine line;
    QStringList files;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (!optionsEnded && argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (!optionsEnded && (argument == QLatin1String("--help") || argument == QLatin1String("-h"))) {
            line.help = true;
        } else if (!optionsEnded && argument == QLatin1String("--version")) {
            line.version = true;
        } else if (!optionsEnded && argument.startsWith(QLatin1String("--language="))) {
            // "--language=" is 11 characters long; with nothing after it the language stays empty,
            // which means the locale's.
            line.language = argument.mid(11);
        } else if (!optionsEnded && argument == QLatin1String("--language")) {
            // The next argument is taken as the language whatever it looks like, and ++i keeps the
            // loop from reading it again as a file.
            if (i + 1 < arguments.size())
                line.language = arguments[++i];
            else
                line.error = QCoreApplication::translate("CommandLine", "--language needs a language, such as de");
        } else if (!optionsEnded && argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            // A lone "-" is too short to get here and counts as a file, as does anything after
            // "--", so "-- -x.rc" names the file "-x.rc".
            line.error = QCoreApplication::translate("CommandLine", "unknown option %1").arg(argument);
        } else {
            files << argument;
        }
    }
    // An error found earlier is kept, as the count of files may only follow from it.
    if (files.size() > 2 && line.error.isEmpty())
        line.error = QCoreApplication::translate("CommandLine", "at most two files can be opened, SOURCE and DESTINATION; %1 were given").arg(files.size());
    // value() gives an empty string where the list is too short.
    line.source = files.value(0);
    line.destination = files.value(1);
    return line;
}

QString CommandLineUsage()
{
    return QStringLiteral(
        "usage: parlex [SOURCE [DESTINATION]]\n"
        "  Starts the window with the source and the destination language file loaded, as the\n"
        "  path boxes and their reload commands would load them.\n"
        "  --help     this text\n"
        "  --version  the program's name and version\n"
        "  --language LANG  the window's language (de, ru; en for English); by default the\n"
        "             locale's (LANGUAGE, LC_ALL, LC_MESSAGES, LANG)\n");
}

int RefuseCommandLine(const CommandLine& line, parlex::DialogService& dialogs, std::FILE* err)
{
    std::fprintf(err, "parlex: %s\n%s", qPrintable(line.error), qPrintable(CommandLineUsage()));
    // Flushed before the error box opens, which blocks until it is closed; a terminal then has the
    // text at once.
    std::fflush(err);
    QString message = line.error;
    // Needs a non-empty error, as there must be a first character. "unknown option --foo" appears
    // in the box as "Unknown option --foo."
    message[0] = message[0].toUpper();
    dialogs.ShowException(nullptr, message);
    return 2;
}

QString ProgramTitle()
{
    return QStringLiteral("parlex " PARLEX_VERSION);
}
