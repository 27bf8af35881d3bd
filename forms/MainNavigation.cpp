// The translator's moves from entry to entry: the next or previous entry, the next or previous
// one that needs work, and the commit that goes on to the next empty entry.

#include "Main.h"
#include "ProblemMarks.h"
#include "TableModel.h"
#include "TranslationGrid.h"
#include "WindowSpelling.h"
#include "row_navigation.h"

// One shown row on or back, the way the grid lists them; nothing past either end.
void TMainForm::StepEntry(int step)
{
    if (!XStringGrid1->CommitEdit())
        return;
    const QModelIndex current = XStringGrid1->currentIndex();
    const QModelIndex target = model_->index(current.isValid() ? current.row() + step : 0, parlex::DestinationColumn);
    if (target.isValid())
        ShowCell(parlex::DestinationColumn, TableModel::TableRow(target));
    XStringGrid1->setFocus();
}

// Empty or with a problem, as the marks show them; the checks of a load under way end first.
void TMainForm::StepWorkEntry(bool forward)
{
    if (!XStringGrid1->CommitEdit())
        return;
    spelling_->FinishOpening();
    problems_->FinishChecking();
    const int current = XStringGrid1->currentIndex().isValid() ? XStringGrid1->CurrentRow() : 0;
    const std::optional<int> row = parlex::FindWorkRow(table_, current, forward,
                                                       [this](int candidate) { return problems_->HasProblems(candidate); });
    if (!row)
        SetStatusText(forward ? tr("No empty entry or problem below.")
                              : tr("No empty entry or problem above."));
    else
        ShowCell(parlex::DestinationColumn, *row);
    XStringGrid1->setFocus();
}

// The next empty entry by F11's rule; a refused edit keeps its editor and nothing moves.
void TMainForm::CommitAndNextEmpty()
{
    if (!XStringGrid1->CommitEdit())
        return;
    const std::optional<int> row = table_.FindNextEmptyEntry(XStringGrid1->CurrentRow());
    if (!row)
        SetStatusText(tr("No empty entry below."));
    else
        ShowCell(parlex::DestinationColumn, *row);
    XStringGrid1->setFocus();
}
