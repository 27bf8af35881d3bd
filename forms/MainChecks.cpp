// The translation checks in the window: the problem marks of the destination cells and their
// count in the status bar, Next problem, and the "source changed" marks of a comparison with
// an earlier source file. The checks themselves are the engine's (translation_checks.h).

#include <QFileInfo>
#include <QLabel>
#include <QStringList>

#include "CountText.h"
#include "EntryPane.h"
#include "FilePaths.h"
#include "Main.h"
#include "ProblemMarks.h"
#include "TableDoor.h"
#include "TableModel.h"
#include "TermUnderlines.h"
#include "TranslationGrid.h"
#include "WindowSpelling.h"
#include "file_entries.h"
#include "language_file.h"

namespace {

QString CheckNames(const std::vector<ProblemMarks::Shown>& problems)
{
    QStringList names;
    for (const ProblemMarks::Shown& problem : problems)
        if (!names.contains(problem.check))
            names.push_back(problem.check);
    return names.join(QStringLiteral(", "));
}

QString EntriesText(int count)
{
    return CountText(count, "%n translated entry", QT_TRANSLATE_N_NOOP("Count", "%n translated entries"));
}

}  // namespace

// Every write of cells is checked again as it is reported; a load, and a column shown in
// another code page, check the whole table in the background.
void TMainForm::StartChecks()
{
    problems_ = new ProblemMarks(table_, *model_, this);
    model_->SetProblems(problems_);
    XStringGrid1->setItemDelegateForColumn(parlex::SourceColumn, new TermUnderlines(*problems_, XStringGrid1));
    connect(tableDoor_.get(), &TableDoor::CellsChanged, problems_, &ProblemMarks::CheckChange);
    connect(tableDoor_.get(), &TableDoor::Loaded, problems_, &ProblemMarks::CheckAll);
    connect(model_, &TableModel::headerDataChanged, problems_, &ProblemMarks::FollowCodePages);
    connect(problems_, &ProblemMarks::RowsMarked, this, &TMainForm::ShowMarkedRows);
    connect(problems_, &ProblemMarks::CountChanged, this, &TMainForm::ShowProblemCount);
    ShowProblemCount();
}

void TMainForm::ShowProblemCount()
{
    const int count = problems_->ProblemCount();
    QString text;
    if (problems_->Checking())
        text = tr("Checking...");
    else if (count == 0)
        text = tr("No problems");
    else
        text = CountText(count, "%n problem", QT_TRANSLATE_N_NOOP("Count", "%n problems"));
    statusPanels_[3]->setText(text);
}

// A whole check reports each slice of rows; only a slice with rows in view repaints the grid.
void TMainForm::ShowMarkedRows(int firstRow, int lastRow)
{
    if (firstRow == lastRow) {
        model_->CellChanged(parlex::DestinationColumn, firstRow);
        return;
    }
    const QModelIndex top = XStringGrid1->indexAt(QPoint(0, 0));
    const QModelIndex bottom = XStringGrid1->indexAt(QPoint(0, XStringGrid1->viewport()->height() - 1));
    const int lastShown = bottom.isValid() ? TableModel::TableRow(bottom) : table_.RowCount() - 1;
    if (top.isValid() && firstRow <= lastShown && TableModel::TableRow(top) <= lastRow)
        model_->RowsChanged();
}

// As Find next does: on from the current row, round from the top when none is below, the
// found cell current in the destination column with the grid's focus. An open edit is stored
// first, so that the search sees its text; the checks of a load still under way end first.
void TMainForm::NextProblem()
{
    if (!XStringGrid1->CommitEdit())
        return;
    spelling_->FinishOpening();
    problems_->FinishChecking();
    const int current = XStringGrid1->currentIndex().isValid() ? XStringGrid1->CurrentRow() : 0;
    const std::optional<ProblemMarks::Hit> hit = problems_->NextProblem(current);
    if (!hit) {
        SetStatusText(tr("No problems found."));
        return;
    }
    const QString found = tr("Problem in line %1: %2.").arg(hit->row).arg(CheckNames(problems_->ProblemsOf(hit->row)));
    SetStatusText(hit->wrapped ? tr("Search continued from the top. ") + found : found);
    ShowCell(parlex::DestinationColumn, hit->row);
    XStringGrid1->setFocus();
}

// The earlier source is read as it stands; its texts are compared byte for byte with the
// loaded source's, both being meant to be in one code page.
void TMainForm::CompareWithPreviousSource()
{
    if (!XStringGrid1->CommitEdit())
        return;
    parlex::FileDialogSetup setup{tr("Choose the previous source file"),
                                  tr("Language file (*.lang)"), QString(), true, QString()};
    if (!Edit1->text().isEmpty())
        setup.initialDir = QFileInfo(Edit1->text()).absolutePath();
    const std::optional<QString> chosen = dialogs_->ChooseFileToOpen(this, setup);
    if (!chosen)
        return;
    parlex::FileRead read = parlex::ReadFileBytes(FileSystemPath(*chosen));
    if (!read.result.ok()) {
        dialogs_->MessageBox(this, FromEngineText(read.result.message()), tr("Error"),
                             parlex::BoxIcon::Warning, parlex::BoxButtons::Ok);
        SetStatusText(tr("The sources were not compared."));
        return;
    }
    parlex::FileEntries earlier(std::move(read.bytes));
    const int marked = problems_->CompareSource(earlier);
    EntryPane1->SetPreviousSource(std::move(earlier));
    const QString name = QFileInfo(*chosen).fileName();
    SetStatusText(marked == 0 ? tr("No translated entry's source text changed since %1.").arg(name)
                              : tr("Source changed since %1: %2.").arg(name, EntriesText(marked)));
    if (filter_ == parlex::RowFilter::SourceChanged)
        ApplyFilter();
    XStringGrid1->setFocus();
}
