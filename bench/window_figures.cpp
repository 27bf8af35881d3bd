#include "window_figures.h"

#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

#include "DialogService.h"
#include "Main.h"
#include "TranslationGrid.h"
#include "report.h"

namespace parlex::bench {
namespace {

// Nothing in the run should ask or report anything; every message is kept as a failure.
class RecordingDialogs : public DialogService {
public:
    explicit RecordingDialogs(QStringList& messages) : messages_(messages) {}

    BoxAnswer MessageBox(QWidget*, const QString& text, const QString&, BoxIcon, BoxButtons) override {
        messages_.push_back(text);
        return BoxAnswer::No;
    }
    std::optional<QString> ChooseFileToOpen(QWidget*, const FileDialogSetup&) override { return {}; }
    std::optional<QString> ChooseFileToSave(QWidget*, const FileDialogSetup&) override { return {}; }
    std::optional<QFont> ChooseFont(QWidget*) override { return {}; }
    void OpenDocument(const QString&) override {}

private:
    QStringList& messages_;
};

// Seconds from the start of `action` until the window has handled what it posted and
// painted itself again.
template <class Action>
double TimeAnswer(QWidget& window, Action&& action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    QCoreApplication::processEvents();
    window.repaint();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count();
}

template <class Action>
double WorstAnswer(QWidget& window, int times, Action&& action) {
    double worst = 0;
    for (int i = 0; i < times; ++i) worst = std::max(worst, TimeAnswer(window, action));
    return worst;
}

void PrintAnswer(std::FILE* out, const char* name, double seconds, bool judged) {
    std::fprintf(out, "  %-40s %10.2f ms", name, seconds * 1e3);
    if (judged) {
        std::fprintf(out, "   target <= %.0f ms  %s", kWindowAnswerTargetSeconds * 1e3,
                     Verdict(seconds <= kWindowAnswerTargetSeconds));
    }
    std::fputc('\n', out);
}

}  // namespace

bool MeasureWindow(const WindowRun& run, std::FILE* out) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "parlex-window-bench";
    static char* argv[] = {name, nullptr};
    QApplication application(argc, argv);

    QStringList messages;
    // Hidden before it is destroyed, as the application's own close leaves it: a window
    // destroyed while shown lays out its grid again after its table is gone.
    TMainForm form(std::make_unique<RecordingDialogs>(messages));
    form.resize(1280, 900);
    form.show();
    QCoreApplication::processEvents();

    const double load = TimeAnswer(form, [&] {
        form.Edit1->setText(QString::fromLocal8Bit(run.source.c_str()));
        form.SpeedButton7Click();
        form.Edit2->setText(QString::fromLocal8Bit(run.destination.c_str()));
        form.SpeedButton8Click();
    });
    if (!messages.empty() || form.Table().RowCount() <= static_cast<int>(run.entries)) {
        std::fprintf(stderr, "parlex-window-bench: the window did not load the files: %s\n",
                     qPrintable(messages.join(QStringLiteral("; "))));
        form.hide();
        return false;
    }

    TranslationGrid* grid = form.XStringGrid1;
    grid->setFocus();
    grid->SetCurrentRow(1);
    grid->SetCurrentColumn(DestinationColumn);
    QCoreApplication::processEvents();
    const double pageDown = WorstAnswer(form, 20, [&] { QTest::keyClick(grid, Qt::Key_PageDown); });
    double controlEnd = 0;
    for (int i = 0; i < 3; ++i) {
        TimeAnswer(form, [&] { QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier); });
        controlEnd = std::max(controlEnd, TimeAnswer(form, [&] {
            QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        }));
    }
    // The first character opens the editor on the current destination text; the others go
    // into it.
    const double opening = TimeAnswer(form, [&] { QTest::keyClick(grid, Qt::Key_A); });
    const double typing = WorstAnswer(form, 10, [&] { QTest::keyClick(grid->Editor(), Qt::Key_B); });
    grid->DiscardEdit();

    const bool judged = run.entries >= kTargetEntries;
    std::fprintf(out, "window on %zu entries (%s platform):\n", run.entries,
                 qPrintable(QGuiApplication::platformName()));
    std::fprintf(out, "  %-40s %10.2f ms %8.2fx sync", "load both files and paint the grid",
                 load * 1e3, load / run.syncSeconds);
    if (judged) {
        std::fprintf(out, "   target <= %.0fx  %s", kWindowLoadToSyncTarget,
                     Verdict(load <= kWindowLoadToSyncTarget * run.syncSeconds));
    }
    std::fputc('\n', out);
    PrintAnswer(out, "PageDown (worst of 20)", pageDown, judged);
    PrintAnswer(out, "Ctrl+End (worst of 3)", controlEnd, judged);
    PrintAnswer(out, "keystroke opening the editor", opening, judged);
    PrintAnswer(out, "keystroke in the editor (worst of 10)", typing, judged);
    std::fflush(out);
    form.hide();
    return true;
}

}  // namespace parlex::bench
