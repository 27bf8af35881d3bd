/*
 * Waits for a window to be exposed by polling it with single-shot timers, then writes its title
 * and whether it drew to the file that the environment variable names, and ends the event loop.
 * Without the variable nothing is armed and the program runs as usual.
 */
#include "SmokeCheck.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace parlex {

namespace {

constexpr int kPollMilliseconds = 100;
// With the first wait, 101 times 100 ms: a window that is never exposed is still reported on after
// about ten seconds.
constexpr int kMaxPolls = 100;

// A window that drew shows more than one colour.
bool Drew(const QImage& image)
{
    // Two colours settle the answer, so both loops stop there; an image without pixels counts as
    // not drawn.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height() && colours.size() < 2; y += 7)
        for (int x = 0; x < image.width() && colours.size() < 2; x += 7)
            colours.insert(image.pixel(x, y));
    return colours.size() > 1;
}

void Report(QWidget& window, const QString& reportPath)
{
    QFile report(reportPath);
    if (report.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        const bool drew = Drew(window.grab().toImage());
        // The title as the desktop shows it, the unsaved-changes placeholder resolved.
        const QString title = window.windowHandle() ? window.windowHandle()->title() : window.windowTitle();
        report.write(QStringLiteral("title: %1\ndrew: %2\n")
                         .arg(title, drew ? QStringLiteral("yes") : QStringLiteral("no"))
                         .toUtf8());
    }
    QCoreApplication::exit(0);
}

void Poll(QWidget& window, const QString& reportPath, int pollsLeft)
{
    const bool exposed = window.windowHandle() && window.windowHandle()->isExposed();
    if (exposed || pollsLeft == 0) {
        Report(window, reportPath);
        return;
    }
    // The window is the timer's context: if it is destroyed first, the call is dropped and the
    // captured reference is not used.
    QTimer::singleShot(kPollMilliseconds, &window,
                       [&window, reportPath, pollsLeft] { Poll(window, reportPath, pollsLeft - 1); });
}

}  // namespace

void ArmSmokeCheck(QWidget& mainWindow)
{
    const QString reportPath = qEnvironmentVariable("PARLEX_SMOKE_TEST_FILE");
    if (reportPath.isEmpty())
        return;
    QTimer::singleShot(kPollMilliseconds, &mainWindow,
                       [&mainWindow, reportPath] { Poll(mainWindow, reportPath, kMaxPolls); });
}

}  // namespace parlex
