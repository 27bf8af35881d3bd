// Start-up: the application, its three forms, the message loop.

#include <QApplication>
#include <exception>

#include "About.h"
#include "DialogService.h"
#include "Fill.h"
#include "Main.h"
#include "SmokeCheck.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    try {
        QApplication::setApplicationName(QStringLiteral("parlex"));
        TMainForm mainForm;
        TAboutForm aboutForm(&mainForm);
        TFillForm fillForm(&mainForm);
        mainForm.SetAboutForm(&aboutForm);
        mainForm.SetFillForm(&fillForm);
        mainForm.show();
        parlex::ArmSmokeCheck(mainForm);
        QApplication::exec();
    } catch (const std::exception& error) {
        parlex::MakeQtDialogService()->ShowException(nullptr, QString::fromLocal8Bit(error.what()));
    }
    return 0;
}
