// Start-up: the command line, the application, its three forms, the message loop.

#include <QApplication>
#include <csignal>
#include <cstdio>
#include <exception>

#include "About.h"
#include "CommandLine.h"
#include "DialogService.h"
#include "Fill.h"
#include "Main.h"
#include "SmokeCheck.h"

int main(int argc, char* argv[])
{
    // --help and --version are answered before the application exists: they need no display.
    QStringList raw;
    for (int i = 1; i < argc; ++i)
        raw << QString::fromLocal8Bit(argv[i]);
    if (const CommandLine early = ParseCommandLine(raw); early.help || early.version) {
        std::fputs(qPrintable(early.help ? CommandLineUsage() : ProgramTitle() + QLatin1Char('\n')), stdout);
        return 0;
    }

    // A file-size limit (ulimit -f) makes a save fail with EFBIG, reported, not end the window.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("parlex"));
    // Qt has taken its own options (-platform, -style, ...) out by now.
    const CommandLine line = ParseCommandLine(QApplication::arguments().mid(1));
    if (!line.error.isEmpty())
        return RefuseCommandLine(line, *parlex::MakeQtDialogService(), stderr);
    try {
        TMainForm mainForm;
        TAboutForm aboutForm(&mainForm);
        TFillForm fillForm(&mainForm);
        mainForm.SetAboutForm(&aboutForm);
        mainForm.SetFillForm(&fillForm);
        if (!line.memory.isEmpty())
            mainForm.SetMemoryFile(line.memory);
        mainForm.SetStartFiles(line.source, line.destination);
        mainForm.show();
        parlex::ArmSmokeCheck(mainForm);
        QApplication::exec();
    } catch (const std::exception& error) {
        parlex::MakeQtDialogService()->ShowException(nullptr, QString::fromLocal8Bit(error.what()));
    }
    return 0;
}
