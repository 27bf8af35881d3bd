// The questions that keep a translator's work and files from being lost unnoticed: unsaved
// changes at a reload or quit, a file changed by another program, a save that creates a file
// or drops translations.

#include <QFileInfo>
#include <QLineEdit>

#include "CountText.h"
#include "FilePaths.h"
#include "Main.h"
#include "RecoveryJournal.h"
#include "TableDoor.h"
#include "TranslationGrid.h"
#include "file_identity.h"
#include "language_file.h"
#include "language_writer.h"
#include "replace_file.h"

namespace {

QString SideName(int column)
{
    return column == parlex::SourceColumn ? TMainForm::tr("source") : TMainForm::tr("destination");
}

}  // namespace

bool TMainForm::AskNo(const QString& question)
{
    return dialogs_->MessageBox(this, question, tr("Question"), parlex::BoxIcon::Question,
                                parlex::BoxButtons::YesNo, parlex::BoxAnswer::No) == parlex::BoxAnswer::Yes;
}

// "3 unsaved changes in FILE." for a side with changes, empty for one without.
QString TMainForm::UnsavedChangesLine(int column) const
{
    const std::size_t changed = tableDoor_->Marks().MarkedCells(column);
    if (changed == 0)
        return {};
    const QString where = sides_[column].path.isEmpty()
                              ? tr("the %1 column").arg(SideName(column))
                              : sides_[column].path;
    return CountText(changed, "%n unsaved change in %1.", QT_TRANSLATE_N_NOOP("Count", "%n unsaved changes in %1.")).arg(where);
}

// Asked at a quit with unsaved work: what quitting would lose, side by side.
QString TMainForm::QuitQuestion() const
{
    QString question = tr("Save the changes before quitting?");
    for (int column : {parlex::SourceColumn, parlex::DestinationColumn})
        if (const QString line = UnsavedChangesLine(column); !line.isEmpty())
            question += QLatin1Char('\n') + line;
    if (const std::size_t aside = tableDoor_->KeptAside().size(); aside != 0)
        question += CountText(aside, "\n%n translation kept aside, whose key the source file lacks.",
                              QT_TRANSLATE_N_NOOP("Count", "\n%n translations kept aside, whose keys the source file lacks."));
    return question;
}

bool TMainForm::SideUnsaved(int column) const
{
    return tableDoor_->Marks().MarkedCells(column) != 0 ||
           (column == parlex::DestinationColumn && !tableDoor_->KeptAside().empty());
}

// With nothing unsaved "Really quit?"; otherwise Save, Discard or Cancel, where Enter cancels.
// Save saves each unsaved side as its save command does, questions and all, and quits only
// when every one of those saves was written.
bool TMainForm::MayQuit()
{
    if (!XStringGrid1->CommitEdit())
        return false;
    if (!tableDoor_->Unsaved())
        return dialogs_->MessageBox(this, tr("Really quit?"), tr("Question"),
                                    parlex::BoxIcon::Question, parlex::BoxButtons::YesNoCancel) == parlex::BoxAnswer::Yes;
    const parlex::BoxAnswer answer =
        dialogs_->MessageBox(this, QuitQuestion(), tr("Question"), parlex::BoxIcon::Question,
                             parlex::BoxButtons::SaveDiscardCancel, parlex::BoxAnswer::Cancel);
    if (answer != parlex::BoxAnswer::Save)
        return answer == parlex::BoxAnswer::Discard;
    for (int column : {parlex::SourceColumn, parlex::DestinationColumn})
        if (SideUnsaved(column) && !SaveSide(column))
            return false;
    return true;
}

QString TMainForm::ReloadQuestion(int column, const QString& question) const
{
    const QString line = UnsavedChangesLine(column);
    if (line.isEmpty())
        return question;
    const qsizetype lastLine = question.lastIndexOf(QLatin1Char('\n'));
    return question.left(lastLine + 1) + line + tr(" They will be lost.\n") + question.mid(lastLine + 1);
}

// False when the translator declines one of the questions; then nothing is written.
bool TMainForm::ConfirmSave(const QString& path, int column, SaveTarget target)
{
    const std::string file = FileSystemPath(path);
    if (!QFileInfo::exists(path))
        return target != SaveTarget::PathBox || AskNo(tr("%1 does not exist. Create it?").arg(path));
    if (target == SaveTarget::Renamed && !AskNo(tr("%1 already exists. Replace it?").arg(path)))
        return false;
    const Side& side = sides_[column];
    // A path box may name another file than the column's, typed there or left by a declined load.
    if (target == SaveTarget::PathBox && side.path != path && !parlex::IsSameFile(file, side.identity) &&
        !AskNo(tr("%1 is not the file loaded in this column (%2). Replace it?")
                   .arg(path, side.path.isEmpty() ? tr("none") : side.path)))
        return false;
    if (side.identity.exists && side.path == path && parlex::FileChangedSince(file, side.identity) &&
        !AskNo(tr("%1 was changed by another program since it was loaded. Overwrite it?").arg(path)))
        return false;
    if (column != parlex::DestinationColumn)
        return true;
    // Read as the save reads it: a FIFO or a device is refused unopened, never waited on.
    const parlex::FileRead existing = parlex::ReadSaveTarget(file);
    if (!existing.result.ok())
        return true;  // the write reports why it cannot read the file
    const std::size_t dropped = parlex::CountDroppedTranslations(existing.bytes, table_);
    return dropped == 0 ||
           AskNo(CountText(dropped,
                           "%n translation in %1 has no key in the source file and will be removed. Save anyway?",
                           QT_TRANSLATE_N_NOOP("Count", "%n translations in %1 have no key in the source file and will be removed. Save anyway?"))
                     .arg(path));
}

void TMainForm::RememberSide(int column, const QString& path, const parlex::FileIdentity& identity)
{
    sides_[column] = {path, identity};
    journal_->SetFile(column, path, identity);
    RecordPair();
}
