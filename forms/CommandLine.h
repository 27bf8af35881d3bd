#pragma once
// The program's command line: parlex [SOURCE [DESTINATION]], --help, --version.

#include <QString>
#include <QStringList>

struct CommandLine {
    QString source;       // empty: none given
    QString destination;
    bool help = false;
    bool version = false;
    QString error;        // a usage error, for standard error; empty when the line is good
};

// `arguments` without the program's own name. Options may stand anywhere; "--" ends them.
CommandLine ParseCommandLine(const QStringList& arguments);
QString CommandLineUsage();
// "parlex 1.5", the program's name and its version from the build.
QString ProgramTitle();
