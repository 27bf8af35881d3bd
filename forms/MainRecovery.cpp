// Recovery after a crash: the journal of the window's unsaved changes, and the offer at
// start-up to restore what a window that did not quit cleanly left behind.

#include <QLineEdit>

#include "FilePaths.h"
#include "Main.h"
#include "RecoveryJournal.h"
#include "TableEditor.h"
#include "journal_replay.h"

namespace {

QString LeftoverSummary(const RecoveryJournal::Leftover& leftover)
{
    QString summary;
    for (int column : {parlex::SourceColumn, parlex::DestinationColumn}) {
        const auto& side = leftover.sides[column];
        if (!side || side->records.empty())
            continue;
        const QString file = side->file.path.empty() ? QStringLiteral("(no file)") : FromFileSystemPath(side->file.path);
        const std::size_t changed = side->records.size();
        summary += QStringLiteral("\n%1: %2 changed %3")
                       .arg(file)
                       .arg(changed)
                       .arg(changed == 1 ? QStringLiteral("entry") : QStringLiteral("entries"));
    }
    return summary;
}

}  // namespace

void TMainForm::StartJournal()
{
    connect(tableEditor_.get(), &TableEditor::CellsChanged, journal_.get(), &RecoveryJournal::Record);
    connect(tableEditor_.get(), &TableEditor::LoadStarting, journal_.get(), &RecoveryJournal::AppendPending);
    connect(journal_.get(), &RecoveryJournal::ProblemChanged, this, [this] {
        if (!journal_->Problem().isEmpty())
            SetStatusText(QStringLiteral("Unsaved changes are not kept for recovery: ") + journal_->Problem());
    });
}

// The newest leftover is offered; older ones stay for a later start. True when restored.
bool TMainForm::OfferRecovery()
{
    std::vector<RecoveryJournal::Leftover> leftovers = journal_->TakeLeftovers();
    if (leftovers.empty())
        return false;
    RecoveryJournal::Leftover& newest = leftovers.front();
    const QString question =
        QStringLiteral("parlex was not closed properly. Unsaved changes of that session were kept:%1\n"
                       "Restore them?")
            .arg(LeftoverSummary(newest));
    const bool restore = dialogs_->MessageBox(this, question, QStringLiteral("Question"), parlex::BoxIcon::Question,
                                              parlex::BoxButtons::YesNo, parlex::BoxAnswer::Yes) == parlex::BoxAnswer::Yes;
    if (restore)
        Restore(newest);
    journal_->Discard(newest);
    return restore;
}

void TMainForm::SetStartFiles(const QString& source, const QString& destination)
{
    startFiles_[parlex::SourceColumn] = source;
    startFiles_[parlex::DestinationColumn] = destination;
}

void TMainForm::LoadStartFiles()
{
    for (int column : {parlex::SourceColumn, parlex::DestinationColumn}) {
        if (startFiles_[column].isEmpty())
            continue;
        PathBox(column)->setText(startFiles_[column]);
        ReloadFile(column);
    }
    ShowStartCell();
}

// The same files are loaded and the records applied by key as one step, marked unsaved.
void TMainForm::Restore(const RecoveryJournal::Leftover& leftover)
{
    QStringList notes;
    std::size_t restored = 0;
    for (int column : {parlex::SourceColumn, parlex::DestinationColumn}) {
        const auto& side = leftover.sides[column];
        if (!side)
            continue;
        const QString path = FromFileSystemPath(side->file.path);
        if (!path.isEmpty()) {
            PathBox(column)->setText(path);
            LoadFile(column);
            const parlex::FileIdentity& now = sides_[column].identity;
            if (sides_[column].path != path)
                notes << QStringLiteral("%1 could not be loaded.").arg(path);
            else if (now.size != side->file.size || now.hash != side->file.hash)
                notes << QStringLiteral("%1 was changed since the unsaved changes were made; they are restored where their keys still are.").arg(path);
        }
        parlex::JournalReplay replay = parlex::ReplayJournal(table_, column, side->records);
        if (replay.unmatched != 0)
            notes << QStringLiteral("%1 changes of %2 have no key in the table and were not restored.")
                         .arg(replay.unmatched)
                         .arg(path.isEmpty() ? QStringLiteral("the table") : path);
        restored += replay.applied;
        tableEditor_->Push(std::move(replay.change), QStringLiteral("restore of unsaved changes"));
    }
    if (!notes.isEmpty())
        dialogs_->MessageBox(this, notes.join(QLatin1Char('\n')), QStringLiteral("Error"), parlex::BoxIcon::Warning,
                             parlex::BoxButtons::Ok);
    SetStatusText(QStringLiteral("Restored %1 unsaved changes.").arg(restored));
}
