#include "window_figures.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "DialogService.h"
#include "EntryPane.h"
#include "window_memory.h"
#include "FilePaths.h"
#include "Fill.h"
#include "FindBar.h"
#include "GoToKeyDialog.h"
#include "Main.h"
#include "ProblemChecks.h"
#include "ProblemMarks.h"
#include "RecoveryJournal.h"
#include "TableDoor.h"
#include "TableModel.h"
#include "WindowSpelling.h"
#include "background_speller.h"
#include "TranslationGrid.h"
#include "report.h"
#include "scratch_folder.h"
#include "table_change.h"
#include "translation_checks.h"
#include "translation_progress.h"

namespace parlex::bench {
namespace {

// Nothing in the run should ask or report anything; every message is kept as a failure.
class RecordingDialogs : public DialogService {
public:
    explicit RecordingDialogs(QStringList& messages) : messages_(messages) {}

    BoxAnswer MessageBox(QWidget*, const QString& text, const QString&, BoxIcon, BoxButtons, BoxAnswer) override {
        messages_.push_back(text);
        return BoxAnswer::No;
    }
    std::optional<QString> ChooseFileToOpen(QWidget*, const FileDialogSetup&) override { return {}; }
    std::optional<QString> ChooseFileToSave(QWidget*, const FileDialogSetup&) override { return {}; }
    std::optional<QFont> ChooseFont(QWidget*, const QFont&) override { return {}; }
    bool OpenDocument(const QString&) override { return true; }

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

void PrintTime(std::FILE* out, const char* name, double seconds, double targetSeconds, bool judged) {
    std::fprintf(out, "  %-40s %10.2f ms", name, seconds * 1e3);
    if (judged) {
        std::fprintf(out, "   target <= %.0f ms  %s", targetSeconds * 1e3, Verdict(seconds <= targetSeconds));
    }
    std::fputc('\n', out);
}

int CountEmptyDestinationTexts(const TranslationTable& table) {
    int empty = 0;
    for (int row = 1; row < table.RowCount(); ++row)
        if (table.Cell(DestinationColumn, row).empty()) ++empty;
    return empty;
}

// Bytes of the destination parts of the crash journal in `folder`.
std::uintmax_t DestinationJournalBytes(const std::filesystem::path& folder) {
    std::uintmax_t bytes = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".destination") bytes += entry.file_size(error);
    return bytes;
}

constexpr int kFillSteps = 3;  // each an undo and a redo

struct FillFigures {
    int filled = 0;
    double fill = 0;  // F12, the dialog's text and "Do it!", until painted
    double undo = 0;  // worst of kFillSteps
    double redo = 0;
    std::size_t historyBytes = 0;
};

// F12 through the fill dialog, then Ctrl+Z and Ctrl+Y of that one step in turn. Each key is
// checked to have moved the history and the table, so a shortcut that did nothing cannot
// pass as a fast one. Leaves the fill done and the only step of the history.
std::optional<FillFigures> MeasureFillHistory(TMainForm& form, TFillForm& fillForm) {
    TableDoor& editor = *form.Editor();
    TranslationGrid* grid = form.XStringGrid1;
    FillFigures figures;
    figures.filled = CountEmptyDestinationTexts(form.Table());
    if (editor.History()->count() != 0 || figures.filled == 0) {
        std::fprintf(stderr, "parlex-window-bench: before the fill %d steps were done and %d texts empty\n",
                     editor.History()->count(), figures.filled);
        return std::nullopt;
    }

    grid->setFocus();
    bool dialogShown = false;
    QTimer::singleShot(0, &fillForm, [&] {
        dialogShown = fillForm.isVisible();
        fillForm.Edit1->setText(QStringLiteral("to be translated"));
        QTest::mouseClick(fillForm.Button1, Qt::LeftButton);
    });
    figures.fill = TimeAnswer(form, [&] { QTest::keyClick(grid, Qt::Key_F12); });
    if (!dialogShown || editor.History()->count() != 1 || CountEmptyDestinationTexts(form.Table()) != 0) {
        std::fprintf(stderr, "parlex-window-bench: F12 did not fill the empty texts through the dialog\n");
        return std::nullopt;
    }
    figures.historyBytes = editor.HistoryFootprint();

    for (int i = 0; i < kFillSteps; ++i) {
        grid->setFocus();
        figures.undo = std::max(figures.undo, TimeAnswer(form, [&] {
            QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
        }));
        const bool undone =
            editor.History()->index() == 0 && CountEmptyDestinationTexts(form.Table()) == figures.filled;
        grid->setFocus();
        figures.redo = std::max(figures.redo, TimeAnswer(form, [&] {
            QTest::keyClick(grid, Qt::Key_Y, Qt::ControlModifier);
        }));
        const bool redone = editor.History()->index() == 1 && CountEmptyDestinationTexts(form.Table()) == 0;
        if (!undone || !redone) {
            std::fprintf(stderr, "parlex-window-bench: Ctrl+Z or Ctrl+Y did not undo or redo the fill\n");
            return std::nullopt;
        }
    }
    return figures;
}

// Worst seconds of each choice in Edit > Show, by filter.
struct FilterFigures {
    double empty = 0;
    double translated = 0;
    double changed = 0;
    double all = 0;
};

// Each state filter chosen from the menu, All entries last. Each choice is checked to show
// as many rows as the table has of its kind, so a choice that did nothing cannot pass.
bool MeasureFilters(TMainForm& form, FilterFigures& figures) {
    const TranslationTable& table = form.Table();
    const int entries = table.RowCount() - 1;
    const int empty = CountEmptyDestinationTexts(table);
    int changed = 0;
    for (int row = 1; row < table.RowCount(); ++row) changed += form.Editor()->Marks().IsRowMarked(row);
    struct Choice {
        QAction* item;
        int rows;
        double& worst;
    };
    const Choice choices[] = {
        {form.Emptytranslations1, empty, figures.empty},
        {form.Translated1, entries - empty, figures.translated},
        {form.Changedsinceloadorsave1, changed, figures.changed},
        {form.Allentries1, entries, figures.all},
    };
    for (const Choice& choice : choices) {
        choice.worst = std::max(choice.worst, TimeAnswer(form, [&] { choice.item->trigger(); }));
        if (!choice.item->isChecked() || form.Model()->rowCount() != choice.rows) {
            std::fprintf(stderr, "parlex-window-bench: %s showed %d rows, not %d\n",
                         qPrintable(choice.item->text()), form.Model()->rowCount(), choice.rows);
            return false;
        }
    }
    return true;
}

struct ProgressFigures {
    double recount = 0;  // every row counted, as after a load
    double update = 0;   // around a one-cell change, and the status bar's text; worst
};

constexpr int kProgressEdits = 10;

// The window's own progress text is checked against a count of the whole table; then a
// counter of the window's table does what the window does around an edit, timed: the visit
// of the change's cell before and after it, and the text for the status bar.
std::optional<ProgressFigures> MeasureProgress(TMainForm& form) {
    const TranslationTable& table = form.Table();
    ProgressFigures figures;
    TranslationProgress counter;
    const auto start = std::chrono::steady_clock::now();
    counter.Recount(table);
    figures.recount = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (form.StatusText(2).toStdString() != counter.Text()) {
        std::fprintf(stderr, "parlex-window-bench: the status bar said \"%s\", the table holds \"%s\"\n",
                     qPrintable(form.StatusText(2)), counter.Text().c_str());
        return std::nullopt;
    }
    for (int i = 0; i < kProgressEdits; ++i) {
        TableChange change;
        change.AddCell(table, DestinationColumn, table.RowCount() / (kProgressEdits + 1) * (i + 1), "");
        const auto before = std::chrono::steady_clock::now();
        counter.BeforeChange(table, change);
        counter.AfterChange(table, change);
        const QString text = QString::fromStdString(counter.Text());
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - before;
        figures.update = std::max(figures.update, elapsed.count());
    }
    return figures;
}

struct EditFigures {
    double commit = 0;        // Enter on a typed text, the window's journal recording it; worst
    double journalWrite = 0;  // RecoveryJournal::Record of a one-cell change; worst
};

constexpr int kEdits = 10;

// Edits of destination cells spread over the table, each typed and committed with Enter as
// its own step while the window's journal records it; then the journal's share alone: a
// journal of its own in `probeFolder` recording one-cell changes of the same table, the
// first of them creating its parts as an edit after a load does.
std::optional<EditFigures> MeasureJournalledEdits(TMainForm& form, const QString& probeFolder) {
    TableDoor& editor = *form.Editor();
    TranslationGrid* grid = form.XStringGrid1;
    const std::filesystem::path windowJournal =
        FileSystemPath(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)) + "/journal";
    const std::uintmax_t journalledBefore = DestinationJournalBytes(windowJournal);
    const int stepsBefore = editor.History()->count();
    const auto editedRow = [rows = form.Table().RowCount()](int edit) {
        return rows / (kEdits + 1) * (edit + 1);
    };
    // The journal makes what the fill, its undos and redos appended durable within a second
    // of them; that sync is let pass first, so that it does not land in an edit's commit.
    QTest::qWait(1500);
    EditFigures figures;
    for (int i = 0; i < kEdits; ++i) {
        grid->setFocus();
        grid->SetCurrentColumn(DestinationColumn);
        grid->SetCurrentRow(editedRow(i));
        QCoreApplication::processEvents();
        QTest::keyClick(grid, Qt::Key_E);  // opens the editor on the cell's text
        QTest::keyClicks(grid->Editor(), "dited");
        figures.commit = std::max(figures.commit, TimeAnswer(form, [&] {
            QTest::keyClick(grid->Editor(), Qt::Key_Return);
        }));
    }
    if (editor.History()->count() != stepsBefore + kEdits || grid->IsEditing() ||
        DestinationJournalBytes(windowJournal) <= journalledBefore) {
        std::fprintf(stderr, "parlex-window-bench: the edits were not committed and journalled as steps\n");
        return std::nullopt;
    }

    RecoveryJournal probe(form.Table(), probeFolder);
    const FileIdentity identity{};
    probe.SetFile(SourceColumn, form.Edit1->text(), identity);
    probe.SetFile(DestinationColumn, form.Edit2->text(), identity);
    for (int i = 0; i < kEdits; ++i) {
        TableChange change;
        change.AddCell(form.Table(), DestinationColumn, editedRow(i), "edited");
        const auto start = std::chrono::steady_clock::now();
        probe.Record(change);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        figures.journalWrite = std::max(figures.journalWrite, elapsed.count());
    }
    if (!probe.Problem().isEmpty()) {
        std::fprintf(stderr, "parlex-window-bench: the journal could not be written: %s\n",
                     qPrintable(probe.Problem()));
        return std::nullopt;
    }
    probe.RemoveAll();
    return figures;
}

struct FindFigures {
    double keystroke = 0;  // a character typed into the find box; worst
    double notFound = 0;   // Enter on a word no text holds: every row of the three columns read
};

// A word that none of the generated texts holds, in any case.
constexpr const char* kAbsentWord = "quokka";

// Ctrl+F, kAbsentWord typed into the find box key by key, Enter, Escape. The find is checked
// to have said "Not found" without moving the current cell, and Escape to have closed the bar.
std::optional<FindFigures> MeasureFind(TMainForm& form) {
    TranslationGrid* grid = form.XStringGrid1;
    FindBar* bar = form.FindBar1;
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F, Qt::ControlModifier);
    if (!bar->isVisible() || QApplication::focusWidget() != bar->FindBox) {
        std::fprintf(stderr, "parlex-window-bench: Ctrl+F did not open the find bar\n");
        return std::nullopt;
    }
    const int row = grid->CurrentRow();
    FindFigures figures;
    for (const char* key = kAbsentWord; *key; ++key)
        figures.keystroke = std::max(figures.keystroke, TimeAnswer(form, [&] { QTest::keyClick(bar->FindBox, *key); }));
    figures.notFound = TimeAnswer(form, [&] { QTest::keyClick(bar->FindBox, Qt::Key_Return); });
    const bool notFound = form.StatusText(0) == QStringLiteral("Not found: ") + QLatin1String(kAbsentWord);
    QTest::keyClick(bar->FindBox, Qt::Key_Escape);
    if (!notFound || grid->CurrentRow() != row || bar->isVisible()) {
        std::fprintf(stderr, "parlex-window-bench: the find of an absent word said \"%s\"\n",
                     qPrintable(form.StatusText(0)));
        return std::nullopt;
    }
    return figures;
}

struct PaneFigures {
    double row = 0;      // another row shown; worst
    double longRow = 0;  // a row with a megabyte translation, shown through the long-text editor
};

// The pane shows rows spread over the table, then one whose translation is a megabyte, set
// as a step and taken back, the history left empty as it was.
std::optional<PaneFigures> MeasurePane(TMainForm& form) {
    EntryPane& pane = *form.EntryPane1;
    const int rows = form.Table().RowCount();
    PaneFigures figures;
    for (int i = 1; i <= 20; ++i) {
        const int row = static_cast<int>(static_cast<long long>(rows - 1) * i / 21) + 1;
        figures.row = std::max(figures.row, TimeAnswer(pane, [&] { pane.ShowRow(row); }));
    }
    const int longRow = rows / 2;
    TableChange change;
    change.AddCell(form.Table(), DestinationColumn, longRow, std::string(1 << 20, 'x'));
    form.Editor()->Push(std::move(change), QStringLiteral("edit"));
    pane.ShowRow(1);
    figures.longRow = TimeAnswer(pane, [&] { pane.ShowRow(longRow); });
    const bool whole = pane.TranslationText().size() == (1 << 20);
    form.Editor()->History()->undo();
    form.Editor()->History()->clear();  // the fill's figures start from an empty history
    if (!whole) {
        std::fprintf(stderr, "parlex-window-bench: the pane did not show the megabyte translation whole\n");
        return std::nullopt;
    }
    return figures;
}

// Ctrl+L and kAbsentWord typed into the Go to key box key by key: each keystroke reads every
// key for the list, which stays empty. Nothing when the dialog did not open or listed a key.
std::optional<double> MeasureGoToKey(TMainForm& form) {
    double worst = -1;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<GoToKeyDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        worst = 0;
        for (const char* key = kAbsentWord; *key; ++key)
            worst = std::max(worst, TimeAnswer(form, [&] { QTest::keyClick(dialog->KeyBox, *key); }));
        if (dialog->MatchList->count() != 0) worst = -1;
        dialog->reject();
    });
    QTest::keyClick(form.XStringGrid1, Qt::Key_L, Qt::ControlModifier);
    if (worst < 0) {
        std::fprintf(stderr, "parlex-window-bench: Go to key did not list the keys as the text was typed\n");
        return std::nullopt;
    }
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form)) {
        std::fprintf(stderr, "parlex-window-bench: the window did not become active again after Go to key\n");
        return std::nullopt;
    }
    form.XStringGrid1->setFocus();
    return worst;
}

struct CheckFigures {
    double keystroke = 0;  // in the editor while the load's rows are checked; worst
    int keystrokes = 0;
    double background = 0;  // from the end of the load until every row is checked
    double bare = 0;        // a RowChecker over every row, in one go
    int problems = 0;
};

constexpr int kKeystrokesWhileChecking = 20;

// The rows with misspelt translations, as the window's spelling marks them, by a speller of
// its own; none without a dictionary (an empty DICPATH).
int CountMisspeltRows(TMainForm& form) {
    const WindowSpelling* spelling = form.findChild<WindowSpelling*>();
    const spelling::Dictionary* dictionary = spelling ? spelling->CurrentDictionary() : nullptr;
    if (!dictionary) return 0;
    const TranslationTable& table = form.Table();
    spelling::BackgroundSpeller speller(*dictionary, CodePageCharacters::Of(*form.Model()->Column(SourceColumn).codePage),
                                        CodePageCharacters::Of(*form.Model()->Column(DestinationColumn).codePage),
                                        spelling->Accepted());
    // In batches, so that the copies of the texts do not count in the window's peak.
    constexpr int kRowsPerBatch = 1 << 16;
    int misspelt = 0;
    for (int first = 1; first < table.RowCount(); first += kRowsPerBatch) {
        std::vector<spelling::CopiedRow> rows;
        for (int row = first; row < std::min(table.RowCount(), first + kRowsPerBatch); ++row) {
            const std::string_view translation = table.Cell(DestinationColumn, row);
            if (!table.IsIntlEntry(row) && !translation.empty() && translation.size() < 10000)
                rows.push_back({row, std::string(translation), std::string(table.Cell(SourceColumn, row))});
        }
        speller.Start(std::move(rows));
        misspelt += static_cast<int>(speller.TakeIfDone(true)->size());
    }
    return misspelt;
}

// The problems of the table as the window's checks count them, by a checker of its own.
int CountProblems(TMainForm& form, double& seconds) {
    const TranslationTable& table = form.Table();
    const auto start = std::chrono::steady_clock::now();
    ProblemChecks checks;
    checks.SetSkipped(form.Problems()->Skipped());
    checks.SetLimits(form.Problems()->Limits());
    checks.Make(*form.Model());
    checks.Build(table);
    RowChecker& checker = checks.Checker();
    std::vector<Finding> findings;
    int problems = 0;
    for (int row = 1; row < table.RowCount(); ++row) {
        findings.clear();
        checker.Check(table, row, findings);
        problems += static_cast<int>(std::count_if(findings.begin(), findings.end(),
                                                   [](const Finding& finding) { return IsProblem(finding.kind); }));
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return problems + CountMisspeltRows(form);  // not in `seconds`: the figure is of the checks
}

// Keys typed into a destination cell while the window checks the rows of the load, then the
// event loop let run until the checks end. Their count is checked against a checker's own.
std::optional<CheckFigures> MeasureChecks(TMainForm& form, std::chrono::steady_clock::time_point loaded) {
    const ProblemMarks& marks = *form.Problems();
    TranslationGrid* grid = form.XStringGrid1;
    // A small pair may be checked whole before this first look: then no keystroke meets the
    // checks, and only their count is held to the checker's.
    CheckFigures figures;
    grid->setFocus();
    grid->SetCurrentColumn(DestinationColumn);
    grid->SetCurrentRow(2);
    QTest::keyClick(grid, Qt::Key_A);  // opens the editor
    while (marks.Checking() && figures.keystrokes < kKeystrokesWhileChecking) {
        figures.keystroke = std::max(figures.keystroke, TimeAnswer(form, [&] { QTest::keyClick(grid->Editor(), Qt::Key_B); }));
        ++figures.keystrokes;
    }
    grid->DiscardEdit();
    const auto giveUp = loaded + std::chrono::seconds(60);
    while (marks.Checking() && std::chrono::steady_clock::now() < giveUp) QCoreApplication::processEvents();
    figures.background = std::chrono::duration<double>(std::chrono::steady_clock::now() - loaded).count();
    figures.problems = CountProblems(form, figures.bare);
    if (marks.Checking() || marks.ProblemCount() != figures.problems) {
        std::fprintf(stderr, "parlex-window-bench: the window counted %d problems, a checker %d\n",
                     marks.ProblemCount(), figures.problems);
        return std::nullopt;
    }
    return figures;
}

}  // namespace

bool MeasureWindow(const WindowRun& run, std::FILE* out) {
    const ScratchFolder dataHome(std::filesystem::absolute(std::filesystem::path(run.source).parent_path()));
    qputenv("XDG_DATA_HOME", dataHome.path().c_str());
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "parlex-window-bench";
    static char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (!dataFolder.startsWith(FromFileSystemPath(dataHome.path().string()) + QLatin1Char('/'))) {
        std::fprintf(stderr, "parlex-window-bench: the data folder %s is not the run's own\n",
                     qPrintable(dataFolder));
        return false;
    }

    QStringList messages;
    // Hidden before it is destroyed, as the application's own close leaves it: a window
    // destroyed while shown lays out its grid again after its table is gone.
    TMainForm form(std::make_unique<RecordingDialogs>(messages));
    TFillForm fillForm(&form);
    form.SetFillForm(&fillForm);
    form.resize(1280, 900);
    form.show();
    form.activateWindow();  // the menu's shortcuts go to the active window
    if (!QTest::qWaitForWindowActive(&form)) {
        std::fprintf(stderr, "parlex-window-bench: the window did not become active\n");
        form.hide();
        return false;
    }
    QCoreApplication::processEvents();

    // The destination under a name that tells its language, so that the memory is asked about
    // every row the window goes to: the same file, through a second link.
    const std::filesystem::path russian = dataHome.path() / "destination-ru.lang";
    std::filesystem::create_hard_link(run.destination, russian);
    std::chrono::steady_clock::time_point loaded;
    const double load = TimeAnswer(form, [&] {
        form.Edit1->setText(QString::fromLocal8Bit(run.source.c_str()));
        form.SpeedButton7Click();
        form.Edit2->setText(QString::fromLocal8Bit(russian.c_str()));
        form.SpeedButton8Click();
        loaded = std::chrono::steady_clock::now();
    });
    if (!messages.empty() || form.Table().RowCount() <= static_cast<int>(run.entries)) {
        std::fprintf(stderr, "parlex-window-bench: the window did not load the files: %s\n",
                     qPrintable(messages.join(QStringLiteral("; "))));
        form.hide();
        return false;
    }

    const std::optional<CheckFigures> checks = MeasureChecks(form, loaded);
    FilterFigures filters;
    if (!checks || !MeasureFilters(form, filters)) {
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
    const std::optional<PaneFigures> pane = MeasurePane(form);
    const std::optional<FindFigures> find = pane ? MeasureFind(form) : std::nullopt;
    const std::optional<double> goToKey = find ? MeasureGoToKey(form) : std::nullopt;
    const std::optional<FillFigures> fill = goToKey ? MeasureFillHistory(form, fillForm) : std::nullopt;
    const std::optional<EditFigures> edits =
        fill ? MeasureJournalledEdits(form, FromFileSystemPath((dataHome.path() / "probe").string()))
             : std::nullopt;
    if (!edits || !messages.empty()) {
        if (!messages.empty())
            std::fprintf(stderr, "parlex-window-bench: the window reported: %s\n",
                         qPrintable(messages.join(QStringLiteral("; "))));
        form.hide();
        return false;
    }
    // Now with the fill's rows and the edits marked as changed.
    const std::optional<ProgressFigures> progress =
        MeasureFilters(form, filters) ? MeasureProgress(form) : std::nullopt;
    const std::optional<WindowMemoryFigures> memory =
        progress ? MeasureWindowMemory(form, run.memory) : std::nullopt;
    if (!memory) {
        form.hide();
        return false;
    }

    const bool judged = run.entries >= kTargetEntries;
    std::fprintf(out, "window on %zu entries (%s platform):\n", run.entries,
                 qPrintable(QGuiApplication::platformName()));
    std::fprintf(out, "  %-40s %10.2f ms %8.2fx floor %6.2fx sync", "load both files and paint the grid",
                 load * 1e3, load / run.floorSeconds, load / run.syncSeconds);
    if (judged) {
        std::fprintf(out, "   target <= %.0fx floor  %s", kWindowLoadToFloorTarget,
                     Verdict(load <= kWindowLoadToFloorTarget * run.floorSeconds));
    }
    std::fputc('\n', out);
    std::fprintf(out, "  translation checks of the load's rows (%d problems):\n", checks->problems);
    PrintTime(out, "  in the background, to the last row", checks->background, 0, false);
    if (checks->keystrokes == 0) {
        std::fprintf(out, "  %-40s  none: the checks had ended", "  keystroke meanwhile (worst)");
    } else {
        std::fprintf(out, "  %-40s %10.2f ms", "  keystroke meanwhile (worst)", checks->keystroke * 1e3);
        std::fprintf(out, " of %d", checks->keystrokes);
    }
    if (judged && checks->keystrokes > 0) {
        std::fprintf(out, "   target <= %.0f ms  %s", kWindowAnswerTargetSeconds * 1e3,
                     Verdict(checks->keystroke <= kWindowAnswerTargetSeconds));
    }
    std::fputc('\n', out);
    PrintTime(out, "  every row in one go, for comparison", checks->bare, 0, false);
    PrintTime(out, "PageDown (worst of 20)", pageDown, kWindowAnswerTargetSeconds, judged);
    PrintTime(out, "Ctrl+End (worst of 3)", controlEnd, kWindowAnswerTargetSeconds, judged);
    PrintTime(out, "keystroke opening the editor", opening, kWindowAnswerTargetSeconds, judged);
    PrintTime(out, "keystroke in the editor (worst of 10)", typing, kWindowAnswerTargetSeconds, judged);
    PrintTime(out, "entry pane showing a row (worst of 20)", pane->row, kPaneRowTargetSeconds, judged);
    PrintTime(out, "  a row with a megabyte translation", pane->longRow, kPaneRowTargetSeconds, judged);
    PrintTime(out, "keystroke in the find box (worst of 6)", find->keystroke, kWindowAnswerTargetSeconds, judged);
    PrintTime(out, "find through every row, not found", find->notFound, kFindEveryRowTargetSeconds, judged);
    PrintTime(out, "keystroke in Go to key's box (worst of 6)", *goToKey, kWindowAnswerTargetSeconds, judged);
    std::fprintf(out, "  fill of the %d empty destination texts:\n", fill->filled);
    PrintTime(out, "  F12, its text, Do it!", fill->fill, 0, false);
    PrintTime(out, "  Ctrl+Z (worst of 3)", fill->undo, kUndoFillTargetSeconds, judged);
    PrintTime(out, "  Ctrl+Y (worst of 3)", fill->redo, 0, false);
    const double historyBytes = static_cast<double>(fill->historyBytes);
    std::fprintf(out, "  %-40s %10.1f MB", "  its undo history", historyBytes / 1e6);
    if (judged) {
        std::fprintf(out, "   target <= %.0f MB  %s", kFillHistoryTargetBytes / 1e6,
                     Verdict(historyBytes <= kFillHistoryTargetBytes));
    }
    std::fputc('\n', out);
    std::fprintf(out, "  edits committed while the journal records them:\n");
    PrintTime(out, "  Enter (worst of 10)", edits->commit, 0, false);
    PrintTime(out, "  journal write, one cell (worst of 10)", edits->journalWrite, kJournalWriteTargetSeconds,
              judged);
    std::fprintf(out, "  Edit > Show, before and after the fill and edits (worst of 2):\n");
    PrintTime(out, "  Empty translations", filters.empty, kChooseFilterTargetSeconds, judged);
    PrintTime(out, "  Translated", filters.translated, kChooseFilterTargetSeconds, judged);
    PrintTime(out, "  Changed since load or save", filters.changed, kChooseFilterTargetSeconds, judged);
    PrintTime(out, "  All entries", filters.all, kChooseFilterTargetSeconds, judged);
    std::fprintf(out, "  translation progress:\n");
    PrintTime(out, "  count of every row (a load's)", progress->recount, 0, false);
    std::fprintf(out, "  %-40s %10.4f ms", "  update after an edit (worst of 10)", progress->update * 1e3);
    if (judged) {
        std::fprintf(out, "   target <= %.0f ms  %s", kProgressUpdateTargetSeconds * 1e3,
                     Verdict(progress->update <= kProgressUpdateTargetSeconds));
    }
    std::fputc('\n', out);
    PrintWindowMemory(out, *memory, judged);
    std::fflush(out);
    form.hide();
    return true;
}

}  // namespace parlex::bench
