// Start-up: the command line, the application, its three forms, the message loop.

#include <QApplication>
#include <cstdio>
#include <exception>

#include "About.h"
#include "CommandLine.h"
#include "DialogService.h"
#include "FilePaths.h"
#include "Fill.h"
#include "InterfaceLanguage.h"
#include "Main.h"
#include "SmokeCheck.h"
#include "process_setup.h"

int main(int argc, char* argv[])
{
    parlex::PrepareProcess();
    // --help and --version are answered before the application exists: they need no display.
    QStringList raw;
    for (int i = 1; i < argc; ++i)
        raw << QString::fromLocal8Bit(argv[i]);
    if (const CommandLine early = ParseCommandLine(raw); early.help || early.version) {
        std::fputs(qPrintable(early.help ? CommandLineUsage() : ProgramTitle() + QLatin1Char('\n')), stdout);
        return 0;
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("parlex"));
    // Qt has taken its own options (-platform, -style, ...) out by now.
    // The language first, so that a refused command line is said in it too.
    const InterfaceLanguage language(application, ParseCommandLine(QApplication::arguments().mid(1)).language);
    const CommandLine line = ParseCommandLine(QApplication::arguments().mid(1));
    if (!line.error.isEmpty())
        return RefuseCommandLine(line, *parlex::MakeQtDialogService(), stderr);
    try {
        TMainForm mainForm;
        TAboutForm aboutForm(&mainForm);
        TFillForm fillForm(&mainForm);
        mainForm.SetAboutForm(&aboutForm);
        mainForm.SetFillForm(&fillForm);
        mainForm.SetStartFiles(line.source, line.destination);
        mainForm.show();
        parlex::ArmSmokeCheck(mainForm);
        QApplication::exec();
    } catch (const std::exception& error) {
        parlex::MakeQtDialogService()->ShowException(nullptr, FromEngineText(error.what()));
    }
    return 0;
}
