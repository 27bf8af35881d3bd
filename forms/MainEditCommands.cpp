// Copy source, the state filter of the grid and the progress in the status bar. Every write goes through TableDoor as one undo step; the filter only
// chooses the rows the grid shows, every command still works on the whole table.

#include <QAction>
#include <QLabel>

#include "CountText.h"
#include "Main.h"
#include "ProblemMarks.h"
#include "TableDoor.h"
#include "TableModel.h"
#include "TranslationGrid.h"

namespace {

QString FilterName(parlex::RowFilter filter)
{
    switch (filter) {
    case parlex::RowFilter::AllEntries:
        return TMainForm::tr("All entries");
    case parlex::RowFilter::EmptyTranslations:
        return TMainForm::tr("Empty translations");
    case parlex::RowFilter::Translated:
        return TMainForm::tr("Translated");
    case parlex::RowFilter::ChangedSinceLoadOrSave:
        return TMainForm::tr("Changed since load or save");
    case parlex::RowFilter::SourceChanged:
        return TMainForm::tr("Source changed");
    case parlex::RowFilter::FromMemory:
        return TMainForm::tr("From memory");
    case parlex::RowFilter::WithProblems:
        return TMainForm::tr("With problems");
    }
    return {};
}

}  // namespace

// The current row's source text, decoded with the source's code page, becomes its translation
// in the destination's code page. An open edit is stored first, as its own step.
void TMainForm::CopySourceText()
{
    if (!XStringGrid1->currentIndex().isValid() || !XStringGrid1->CommitEdit())
        return;
    const int row = XStringGrid1->CurrentRow();
    StoreIntoCell(row, model_->CellText(parlex::SourceColumn, row), tr("copy of the source text into %1"));
    XStringGrid1->SetCurrentColumn(parlex::DestinationColumn);
    // The content line shows the copied text, also when the cell was the current one already.
    ShowSelectedCell(parlex::DestinationColumn, row);
    XStringGrid1->setFocus();
}

void TMainForm::StoreIntoCell(int row, const QString& text, const QString& what)
{
    const TextRefusal refusal = tableDoor_->StoreText(parlex::DestinationColumn, row, text, what);
    if (refusal.Refused())
        XStringGrid1EditRejected(refusal, parlex::DestinationColumn);
}

// A refused open edit keeps the filter as it was, its item checked again.
void TMainForm::ChooseFilter(parlex::RowFilter filter)
{
    if (!XStringGrid1->CommitEdit()) {
        FilterItem(filter_)->setChecked(true);
        return;
    }
    filter_ = filter;
    ApplyFilter();
    const int entries = std::max(0, table_.RowCount() - 1);
    SetStatusText(filter == parlex::RowFilter::AllEntries
                      ? CountText(entries, "Showing %n entry.", QT_TRANSLATE_N_NOOP("Count", "Showing all %n entries."))
                      : CountText(entries, "Showing %1 of %n entry: %2.", QT_TRANSLATE_N_NOOP("Count", "Showing %1 of %n entries: %2."))
                            .arg(model_->rowCount())
                            .arg(FilterName(filter)));
    XStringGrid1->setFocus();
}

// An open edit dates from before the rows changed: a load drops it, ChooseFilter has stored it.
void TMainForm::ApplyFilter()
{
    const int row = XStringGrid1->CurrentRow();
    const int column = XStringGrid1->CurrentColumn();
    XStringGrid1->DiscardEdit();
    if (filter_ == parlex::RowFilter::AllEntries) {
        if (!model_->IsFiltered())
            return;
        model_->ShowAllRows();
    } else {
        // The marks of a load's checks still under way are made final first.
        if (filter_ == parlex::RowFilter::WithProblems)
            problems_->FinishChecking();
        model_->ShowRows(parlex::FilterRows(table_, tableDoor_->Marks(), filter_, &problems_->SourceChanges(),
                                            &memoryMarks_, [this](int shown) { return problems_->HasProblems(shown); }));
    }
    const QModelIndex nearest = model_->NearestIndex(column, row);
    if (!nearest.isValid()) {
        // No row to select: nothing may claim to be the selected one.
        statusPanels_[1]->setText(tr("Line number: "));
        Label4->clear();
        return;
    }
    XStringGrid1->setCurrentIndex(nearest);
    XStringGrid1->scrollTo(nearest, QAbstractItemView::PositionAtCenter);
    ShowLineNumber();
}

QAction* TMainForm::FilterItem(parlex::RowFilter filter) const
{
    switch (filter) {
    case parlex::RowFilter::AllEntries:
        return Allentries1;
    case parlex::RowFilter::EmptyTranslations:
        return Emptytranslations1;
    case parlex::RowFilter::Translated:
        return Translated1;
    case parlex::RowFilter::ChangedSinceLoadOrSave:
        return Changedsinceloadorsave1;
    case parlex::RowFilter::SourceChanged:
        return Sourcechanged1;
    case parlex::RowFilter::FromMemory:
        return Frommemory1;
    case parlex::RowFilter::WithProblems:
        return Withproblems1;
    }
    return Allentries1;
}

void TMainForm::ShowProgress()
{
    const parlex::TranslationProgress& progress = tableDoor_->Progress();
    statusPanels_[2]->setText(
        tr("Translated: %1 of %2 (%3 %)").arg(progress.Translated()).arg(progress.Entries()).arg(progress.Percent()));
}
