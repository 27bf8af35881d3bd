// The load and save commands of the main window, for either side.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QToolButton>

#include "CountText.h"
#include "FilePaths.h"
#include "Main.h"
#include "TableDoor.h"
#include "TableModel.h"
#include "TranslationGrid.h"
#include "language_file.h"
#include "language_writer.h"
#include "last_directory.h"
#include "path_rules.h"
#include "save_backup.h"

namespace {

const QString kDirectoryValue = QStringLiteral("Directory");

struct SideTexts {
    const char* reloadQuestion;
    const char* notReloaded;
    const char* missing;
    const char* notLoaded;
    const char* loaded;
    const char* saved;
    const char* notSaved;
    const char* saveAsTitle;
};

const SideTexts& TextsOf(int column)
{
    static const SideTexts source{
        QT_TRANSLATE_NOOP("TMainForm", "Loading source file replaces the keys and source texts. Translations follow their keys; "
        "those whose key the new file lacks are kept aside.\nContinue?"),
        QT_TRANSLATE_NOOP("TMainForm", "Source file was not (re)loaded."), QT_TRANSLATE_NOOP("TMainForm", "Source file does not exist!"),
        QT_TRANSLATE_NOOP("TMainForm", "Source file was not loaded."), QT_TRANSLATE_NOOP("TMainForm", "Source file was successfully loaded."),
        QT_TRANSLATE_NOOP("TMainForm", "Saved source file."), QT_TRANSLATE_NOOP("TMainForm", "Source file has not been saved."), QT_TRANSLATE_NOOP("TMainForm", "Save source language file as")};
    static const SideTexts destination{
        QT_TRANSLATE_NOOP("TMainForm", "Loading destination file means losing all current data.\nContinue?"),
        QT_TRANSLATE_NOOP("TMainForm", "Destination file was not (re)loaded."), QT_TRANSLATE_NOOP("TMainForm", "Destination file does not exist!"),
        QT_TRANSLATE_NOOP("TMainForm", "Destination file was not loaded."), QT_TRANSLATE_NOOP("TMainForm", "Destination file was successfully loaded."),
        QT_TRANSLATE_NOOP("TMainForm", "Saved destination file."), QT_TRANSLATE_NOOP("TMainForm", "Destination file has not been saved."), QT_TRANSLATE_NOOP("TMainForm", "Save destination language file as")};
    return column == parlex::SourceColumn ? source : destination;
}

// The hourglass while a file is read, back to the default whatever way the read ends.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

void RememberFolderOf(const QString& chosen)
{
    parlex::WriteLastDirectory(kDirectoryValue, FromFileSystemPath(parlex::FolderOfPath(FileSystemPath(chosen))));
}

// Set up as for every showing; a folder is offered only when one is remembered, otherwise
// the folder of the previous showing stays.
void PrepareDialog(parlex::FileDialogSetup& dialog, const QString& title)
{
    dialog.title = title;
    dialog.filter = TMainForm::tr("Language file (*.lang)");
    const QString remembered = parlex::ReadLastDirectory(kDirectoryValue);
    if (!remembered.isEmpty())
        dialog.initialDir = remembered;
}

}  // namespace

QLineEdit* TMainForm::PathBox(int column) const
{
    return column == parlex::SourceColumn ? Edit1 : Edit2;
}

// The INTL_FONT (and, for the destination, INTL_CHARSET) rows are applied after the reload,
// a declined one too; a load has applied them itself.
void TMainForm::BrowseLanguageFile(int column)
{
    PrepareDialog(OpenDialog1, tr("Open language file"));
    const std::optional<QString> chosen = dialogs_->ChooseFileToOpen(this, OpenDialog1);
    if (!chosen)
        return;
    RememberFolderOf(*chosen);
    PathBox(column)->setText(*chosen);
    if (!ReloadFile(column))
        ApplyLoadedEntries(column);
}

// The character set comes first: a face name is decoded with the code page it gives.
void TMainForm::ApplyLoadedEntries(int column)
{
    if (column == parlex::DestinationColumn)
        UpdateCharset();
    ApplyIntlFont(column);
}

bool TMainForm::ReloadFile(int column)
{
    if (table_.CountFilledEntries(column) != 0 || tableDoor_->Marks().MarkedCells(column) != 0) {
        const QString question = ReloadQuestion(column, tr(TextsOf(column).reloadQuestion));
        const auto answer = dialogs_->MessageBox(this, question,
                                                 tr("Question"), parlex::BoxIcon::Question,
                                                 parlex::BoxButtons::YesNo);
        if (answer != parlex::BoxAnswer::Yes) {
            // The box names the column's file again, so a save cannot go to the one declined.
            PathBox(column)->setText(sides_[column].path);
            SetStatusText(tr(TextsOf(column).notReloaded));
            return false;
        }
        if (!StoreEditOutside(column))
            return false;
        // The column is emptied: an open edit's text belongs to what the user chose to lose.
        XStringGrid1->DiscardEdit();
        tableDoor_->ClearColumn(column);
    }
    return LoadFile(column);
}

bool TMainForm::LoadFile(int column)
{
    const SideTexts& texts = TextsOf(column);
    const QString path = PathBox(column)->text();
    if (!QFileInfo(path).isFile()) {
        dialogs_->MessageBox(this, tr(texts.missing), tr("Error"),
                             parlex::BoxIcon::Warning, parlex::BoxButtons::Ok);
        SetStatusText(tr(texts.notLoaded));
        return false;
    }
    if (!StoreEditOutside(column))
        return false;
    parlex::IoResult read;
    parlex::CarryResult carried;
    parlex::FileIdentity identity;
    {
        BusyCursor busy;
        read = column == parlex::SourceColumn ? tableDoor_->LoadSource(FileSystemPath(path), &identity, &carried)
                                              : tableDoor_->LoadDestination(FileSystemPath(path), &identity);
        if (read.ok()) {
            // An edit still open in this column dates from before the load: it must not be
            // stored over the new texts.
            XStringGrid1->DiscardEdit();
            ApplyLoadedEntries(column);
        }
    }
    if (!read.ok()) {
        ReportMends();
        dialogs_->MessageBox(this, FromEngineText(read.message()), tr("Error"),
                             parlex::BoxIcon::Warning, parlex::BoxButtons::Ok);
        SetStatusText(tr(texts.notLoaded));
        return false;
    }
    RememberSide(column, path, identity);
    const QString spellingNote = FollowSpelling(column, path);
    column == parlex::SourceColumn ? EnableSourceCommands() : EnableDestinationCommands();
    UseLoadedPairAsMemory();
    // No edit is open now; what is typed next belongs in the grid, not the path.
    XStringGrid1->setFocus();
    SetStatusText(tr(texts.loaded) + KeptAsideNote(carried) + spellingNote);
    ReportMends();
    FollowPairChecks();
    return true;
}

void TMainForm::ReportMends()
{
    for (const parlex::MendNotice& mend : parlex::TakeMendNotices()) {
        const QString message = FromEngineText(parlex::MendMessage(mend));
        SetStatusText(message);
        dialogs_->MessageBox(this, message, QStringLiteral("parlex"), parlex::BoxIcon::Warning, parlex::BoxButtons::Ok);
    }
}

bool TMainForm::StoreEditOutside(int column)
{
    // A read touches only its own column, so an edit in the other one is still good; it must
    // be stored now, since refreshing the view after the read would close it.
    if (XStringGrid1->EditColumn() == column)
        return true;
    return XStringGrid1->CommitEdit();
}

bool TMainForm::EndEditAndFocus(QLineEdit* pathBox)
{
    // Committed here rather than by the focus move, so a refused edit stops the command.
    if (!XStringGrid1->CommitEdit())
        return false;
    pathBox->setFocus();
    return true;
}

bool TMainForm::SaveLanguageFile(const QString& path, int column, SaveTarget target)
{
    if (column == parlex::SourceColumn) {
        const auto answer = dialogs_->MessageBox(this, tr("Really save source file?"),
                                                 tr("Question"), parlex::BoxIcon::Question,
                                                 parlex::BoxButtons::YesNo);
        if (answer == parlex::BoxAnswer::No) {
            SetStatusText(tr(TextsOf(column).notSaved));
            return false;
        }
    }
    if (!EndEditAndFocus(PathBox(column)))
        return false;
    if (!ConfirmSave(path, column, target)) {
        SetStatusText(tr(TextsOf(column).notSaved));
        return false;
    }
    parlex::FileIdentity identity;
    const parlex::IoResult written = parlex::WriteLanguageFile(table_, column, FileSystemPath(path), &identity);
    if (!written.ok()) {
        // An entry that cannot be written becomes current, for the translator to mend.
        if (const std::optional<int> row = parlex::FindUnwritableRow(table_, column)) {
            ShowCell(column, *row);
            XStringGrid1->setFocus();
        }
        dialogs_->ShowException(this, FromEngineText(written.message()));
        return false;
    }
    RememberSide(column, path, identity);
    tableDoor_->MarkSaved(column);
    if (column == parlex::DestinationColumn)
        AddSavedDestination();
    SetStatusText(tr(TextsOf(column).saved) + FollowSpelling(column, path));
    if (column == parlex::DestinationColumn)
        EnableDestinationCommands();
    PathBox(column)->setText(path);
    XStringGrid1->setFocus();
    return true;
}

bool TMainForm::SaveLanguageFileAs(int column)
{
    PrepareDialog(SaveDialog1, tr(TextsOf(column).saveAsTitle));
    const std::optional<QString> chosen = dialogs_->ChooseFileToSave(this, SaveDialog1);
    if (!chosen)
        return false;
    RememberFolderOf(*chosen);
    const QString path = FromFileSystemPath(parlex::ForceLangExtension(FileSystemPath(*chosen)));
    return SaveLanguageFile(path, column, path == *chosen ? SaveTarget::Chosen : SaveTarget::Renamed);
}

// As the side's save command does; a side without a file yet has only its save-as command.
bool TMainForm::SaveSide(int column)
{
    const QAction* save = column == parlex::SourceColumn ? Savesourcefile1 : Savedestinationfile1;
    return save->isEnabled() ? SaveLanguageFile(PathBox(column)->text(), column) : SaveLanguageFileAs(column);
}

// Said after a source load when translations found no key in it.
QString TMainForm::KeptAsideNote(const parlex::CarryResult& carried)
{
    if (carried.keptAside == 0)
        return {};
    return CountText(carried.keptAside, " %n translation whose key it lacks is kept aside.",
                     QT_TRANSLATE_N_NOOP("Count", " %n translations whose keys it lacks are kept aside."));
}

void TMainForm::EnableSourceCommands()
{
    for (QToolButton* button : {SpeedButton1, SpeedButton2})
        button->setEnabled(true);
    for (QAction* item : {Savesourcefile1, Savesourcefileas1})
        item->setEnabled(true);
}

void TMainForm::EnableDestinationCommands()
{
    for (QToolButton* button : {SpeedButton3, SpeedButton11})
        button->setEnabled(true);
    for (QAction* item : {Findnextemptyentry1, Savedestinationfile1})
        item->setEnabled(true);
}
