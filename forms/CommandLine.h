#pragma once
// The program's command line: parlex [SOURCE [DESTINATION]], --help, --version, --language.

#include <QString>
#include <QStringList>
#include <cstdio>

namespace parlex {
class DialogService;
}

struct CommandLine {
    QString source;       // empty: none given
    QString destination;
    bool help = false;
    bool version = false;
    QString language;     // --language LANG: the window's language; empty: the locale's
    QString error;        // a usage error, for standard error; empty when the line is good
};

// `arguments` without the program's own name. Options may stand anywhere; "--" ends them.
CommandLine ParseCommandLine(const QStringList& arguments);
QString CommandLineUsage();
// A command line the window cannot start with, said where its giver looks: on `err` with the
// usage for a terminal, and in an error box for a desktop, which shows no standard error (three
// files handed over by a file manager). Returns the exit status, 2.
int RefuseCommandLine(const CommandLine& line, parlex::DialogService& dialogs, std::FILE* err);
// "parlex 1.5", the program's name and its version from the build.
QString ProgramTitle();
