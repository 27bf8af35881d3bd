// A first window of a new user on the screen the platform gives. Prints, in logical pixels,
// the screen's available area, the window's frame, the status bar (x y width height each) and
// the window's own width and height, all on one line.

#include <QApplication>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <cstdio>

#include "DialogService.h"
#include "Main.h"

namespace {

void Print(const QRect& rect)
{
    std::printf("%d %d %d %d ", rect.x(), rect.y(), rect.width(), rect.height());
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("parlex"));
    TMainForm form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 3;
    QTest::qWait(50);
    Print(form.screen()->availableGeometry());
    Print(form.frameGeometry());
    Print(QRect(form.StatusBar1->mapToGlobal(QPoint(0, 0)), form.StatusBar1->size()));
    std::printf("%d %d\n", form.width(), form.height());
    form.hide();
    return 0;
}
