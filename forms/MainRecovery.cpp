// Recovery after a crash: the journal of the window's unsaved changes, and the offer at
// start-up to restore what a window that did not quit cleanly left behind.

#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>

#include "CountText.h"
#include "FilePaths.h"
#include "Main.h"
#include "RecoveryJournal.h"
#include "TableDoor.h"
#include "journal_replay.h"

namespace {

QString SideFile(const parlex::JournalContents& side)
{
    return side.file.path.empty() ? TMainForm::tr("(no file)") : FromFileSystemPath(side.file.path);
}

// Each file the leftover names, with the entries its records change.
QString LeftoverSummary(const RecoveryJournal::Leftover& leftover)
{
    QString summary;
    for (int column : {parlex::SourceColumn, parlex::DestinationColumn}) {
        const auto& side = leftover.sides[column];
        if (!side || (side->records.empty() && side->file.path.empty()))
            continue;
        const std::size_t changed = parlex::CountJournalledEntries(side->records);
        summary += CountText(changed, "\n%1: %n changed entry", QT_TRANSLATE_N_NOOP("Count", "\n%1: %n changed entries")).arg(SideFile(*side));
    }
    return summary;
}

}  // namespace

void TMainForm::StartJournal()
{
    connect(tableDoor_.get(), &TableDoor::CellsChanged, journal_.get(), &RecoveryJournal::Record);
    connect(tableDoor_.get(), &TableDoor::LoadStarting, journal_.get(), &RecoveryJournal::AppendPending);
    journalPanel_ = new QLabel(tr("Recovery is off"), StatusBar1);
    journalPanel_->setObjectName(QStringLiteral("RecoveryOff"));
    StatusBar1->addPermanentWidget(journalPanel_);
    journalPanel_->hide();
    connect(journal_.get(), &RecoveryJournal::ProblemChanged, this, &TMainForm::ShowJournalProblem);
}

// Shown for as long as the journal cannot be written; the status says why, or that it works again.
void TMainForm::ShowJournalProblem()
{
    const QString& problem = journal_->Problem();
    journalPanel_->setVisible(!problem.isEmpty());
    journalPanel_->setToolTip(problem);
    SetStatusText(problem.isEmpty() ? tr("Recovery is on again: unsaved changes are kept.")
                                    : tr("Recovery is off: ") + problem);
}

// Once, at start: a journal that cannot even be locked keeps nothing for the whole session.
void TMainForm::WarnIfRecoveryOff()
{
    if (!journal_->Off())
        return;
    ShowJournalProblem();
    dialogs_->MessageBox(this,
                         tr("Recovery is off: unsaved changes will not be kept for a restore if parlex "
                                        "is killed or the computer stops.\n") +
                             journal_->Problem(),
                         tr("Warning"), parlex::BoxIcon::Warning, parlex::BoxButtons::Ok);
}

// The newest leftover is offered; older ones stay for a later start, as does this one unless
// it is restored or discarded. True when a restore was tried (the start files are not loaded).
bool TMainForm::OfferRecovery()
{
    std::vector<RecoveryJournal::Leftover> leftovers = journal_->TakeLeftovers();
    if (leftovers.empty())
        return false;
    RecoveryJournal::Leftover& newest = leftovers.front();
    switch (AskRecovery(newest)) {
    case parlex::BoxAnswer::Restore:
        if (Restore(newest))
            journal_->Discard(newest);
        return true;
    case parlex::BoxAnswer::Discard:
        if (AskNo(tr("Discard the unsaved changes of that session? They cannot be restored afterwards.")))
            journal_->Discard(newest);
        return false;
    default:
        return false;
    }
}

// Restore, Later or Discard; the files named on the command line are named too when a
// restore would load others in their place.
parlex::BoxAnswer TMainForm::AskRecovery(const RecoveryJournal::Leftover& leftover)
{
    QString replaced;
    for (int column : {parlex::SourceColumn, parlex::DestinationColumn}) {
        const auto& side = leftover.sides[column];
        const std::string named = RecoveryJournal::JournalledPath(startFiles_[column]);
        if (!named.empty() && (!side || side->file.path != named))
            replaced += QLatin1Char('\n') + FromFileSystemPath(named);
    }
    QString question = tr("parlex was not closed properly. Unsaved changes of that session were kept:") +
                       LeftoverSummary(leftover);
    if (!replaced.isEmpty())
        question += tr("\nRestoring them opens their files instead of those named on the command line:") +
                    replaced;
    question += tr("\nRestore them? Later keeps them for the next start.");
    return dialogs_->MessageBox(this, question, tr("Question"), parlex::BoxIcon::Question,
                                parlex::BoxButtons::RestoreLaterDiscard, parlex::BoxAnswer::Restore);
}

// Only notes the paths, so it has to run before LoadStartFiles. An empty path means no file for
// that side.
void TMainForm::SetStartFiles(const QString& source, const QString& destination)
{
    startFiles_[parlex::SourceColumn] = source;
    startFiles_[parlex::DestinationColumn] = destination;
}

void TMainForm::LoadStartFiles()
{
    if (startFiles_[parlex::SourceColumn].isEmpty() && startFiles_[parlex::DestinationColumn].isEmpty())
        ShowReopenHint();
    for (int column : {parlex::SourceColumn, parlex::DestinationColumn}) {
        if (startFiles_[column].isEmpty())
            continue;
        PathBox(column)->setText(startFiles_[column]);
        ReloadFile(column);
    }
    ShowStartCell();
}

// The same files are loaded and the records applied by key as one step, marked unsaved.
bool TMainForm::Restore(const RecoveryJournal::Leftover& leftover)
{
    QStringList unloaded;
    for (int column : {parlex::SourceColumn, parlex::DestinationColumn}) {
        const auto& side = leftover.sides[column];
        if (!side || side->file.path.empty())
            continue;
        PathBox(column)->setText(FromFileSystemPath(side->file.path));
        if (!LoadFile(column))
            unloaded << FromFileSystemPath(side->file.path);
    }
    if (!unloaded.isEmpty()) {
        dialogs_->MessageBox(this,
                             tr("%1 could not be loaded, so nothing was restored. The unsaved changes "
                                            "stay in %2 and are offered again at the next start.")
                                 .arg(unloaded.join(tr(" and ")), journal_->Folder()),
                             tr("Error"), parlex::BoxIcon::Warning, parlex::BoxButtons::Ok);
        SetStatusText(tr("Unsaved changes were not restored."));
        return false;
    }
    QStringList notes;
    std::size_t restored = 0;
    for (int column : {parlex::SourceColumn, parlex::DestinationColumn}) {
        const auto& side = leftover.sides[column];
        if (!side)
            continue;
        const QString path = FromFileSystemPath(side->file.path);
        const parlex::FileIdentity& now = sides_[column].identity;
        if (!path.isEmpty() && (now.size != side->file.size || now.hash != side->file.hash))
            notes << tr("%1 was changed since the unsaved changes were made; they are restored where their keys still are.").arg(path);
        parlex::JournalReplay replay = parlex::ReplayJournal(table_, column, side->records);
        if (replay.unmatched != 0)
            notes << CountText(replay.unmatched, "%n change of %1 has no key in the table and was not restored.",
                               QT_TRANSLATE_N_NOOP("Count", "%n changes of %1 have no key in the table and were not restored."))
                         .arg(path.isEmpty() ? tr("the table") : path);
        restored += replay.applied;
        tableDoor_->Push(std::move(replay.change), tr("restore of unsaved changes"));
    }
    if (!notes.isEmpty())
        dialogs_->MessageBox(this, notes.join(QLatin1Char('\n')), tr("Error"), parlex::BoxIcon::Warning,
                             parlex::BoxButtons::Ok);
    SetStatusText(CountText(restored, "Restored %n unsaved change.", QT_TRANSLATE_N_NOOP("Count", "Restored %n unsaved changes.")));
    return true;
}
