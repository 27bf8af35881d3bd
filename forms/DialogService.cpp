/*
 * Answers the window's questions with Qt's dialogs. MessageBox sets up a box, hands it to the
 * long-message display when it would not fit on the screen, and translates the result to a
 * BoxAnswer; the restore offer goes its own way, with buttons made by hand. Both file choices
 * share ChooseFile, which keeps asking until the file is acceptable or the user cancels.
 */
#include "DialogService.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "DialogServiceLongMessage.h"
#include "FilePaths.h"
#include "replace_file.h"

namespace parlex {

QString StandardExceptionText(const QString& message)
{
    // Compares character codes: letters and digits sort after "." and get a full stop, while ".",
    // "!" and ")" do not.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void DialogService::ShowException(QWidget* parent, const QString& message)
{
    // Goes through the virtual MessageBox, so a service that replaces that one receives errors
    // too.
    MessageBox(parent, StandardExceptionText(message), QGuiApplication::applicationDisplayName(),
               BoxIcon::Error, BoxButtons::Ok);
}

namespace {

QMessageBox::Icon QtIcon(BoxIcon icon)
{
    switch (icon) {
    case BoxIcon::Question: return QMessageBox::Question;
    case BoxIcon::Warning: return QMessageBox::Warning;
    case BoxIcon::Error: return QMessageBox::Critical;
    }
    // Only a value outside the enum gets here. Without a default in the switch, compilers can warn
    // when a new BoxIcon has no case.
    return QMessageBox::NoIcon;
}

// A file the dialogs must not return: the engine's read-only rule, which every save keeps.
bool IsWriteProtected(const QString& path)
{
    // The qualified name finds the function declared in parlex itself, so this calls the engine's
    // rule and not itself again.
    return parlex::IsWriteProtected(FileSystemPath(path));
}

class QtDialogService final : public DialogService {
public:
    BoxAnswer MessageBox(QWidget* parent, const QString& text, const QString& title, BoxIcon icon,
                         BoxButtons buttons, BoxAnswer defaultAnswer = BoxAnswer::Yes) override
    {
        QMessageBox box(QtIcon(icon), title, text, StandardButtons(buttons), parent);
        // Branches off before the default and escape buttons are set, because this offer chooses
        // its own; defaultAnswer has no effect on it.
        if (buttons == BoxButtons::RestoreLaterDiscard)
            return AskRestoreLaterDiscard(box);
        box.setDefaultButton(DefaultButton(buttons, defaultAnswer));
        box.setEscapeButton(EscapeButton(buttons));
        NameSaveAndDiscard(box, buttons);
        // Asked once text, icon and buttons are in place, as all of them add to the size. A box
        // that is too large is never shown; the long display starts afresh from the same
        // arguments.
        if (!FitsOnScreen(box))
            return ShowLongMessage(parent, text, title, QtIcon(icon), buttons, defaultAnswer);
        return AnswerOf(box.exec(), buttons);
    }

    std::optional<QString> ChooseFileToOpen(QWidget* parent, const FileDialogSetup& setup) override
    {
        return ChooseFile(parent, setup, QFileDialog::AcceptOpen);
    }

    std::optional<QString> ChooseFileToSave(QWidget* parent, const FileDialogSetup& setup) override
    {
        return ChooseFile(parent, setup, QFileDialog::AcceptSave);
    }

    std::optional<QFont> ChooseFont(QWidget* parent, const QFont& current) override
    {
        // The dialog lists installed faces only: given a face this machine lacks, it would
        // open on Qt's generic "Sans Serif" and hand that name back.
        // The style by its name too: DejaVu's regular one is "Book", and the dialog would
        // otherwise open on the face's first style, "Oblique".
        const QFontInfo drawn(current);
        QFont shown = current;
        shown.setFamily(drawn.family());
        shown.setStyleName(drawn.styleName());
        bool ok = false;
        QFont chosen = QFontDialog::getFont(&ok, shown, parent, QString(), QFontDialog::DontUseNativeDialog);
        if (!ok)
            return std::nullopt;
        // Puts the requested name back when the face was left alone. If `current` names a missing
        // face drawn as DejaVu Sans, the dialog opens on DejaVu Sans, and OK after a mere change
        // of size still returns the missing face's name. A different face chosen in the dialog is
        // kept.
        if (chosen.family() == drawn.family())
            chosen.setFamily(current.family());
        return chosen;
    }

    bool OpenDocument(const QString& path) override
    {
        // fromLocalFile takes the path as a file name, so a "#" or "%" in it is not read as URL
        // syntax.
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }

private:
    // Hand-made buttons have no standard code for exec() to return, so the answer comes from
    // comparing clickedButton() with the pointers. The box owns the buttons.
    static BoxAnswer AskRestoreLaterDiscard(QMessageBox& box)
    {
        QPushButton* restore = box.addButton(QCoreApplication::translate("DialogService", "&Restore"), QMessageBox::AcceptRole);
        QPushButton* later = box.addButton(QCoreApplication::translate("DialogService", "&Later"), QMessageBox::RejectRole);
        QPushButton* discard = box.addButton(QCoreApplication::translate("DialogService", "&Discard"), QMessageBox::DestructiveRole);
        box.setDefaultButton(restore);
        box.setEscapeButton(later);
        box.exec();
        if (box.clickedButton() == restore)
            return BoxAnswer::Restore;
        // Whatever is neither Restore nor Discard counts as Later, so closing the box throws
        // nothing away.
        return box.clickedButton() == discard ? BoxAnswer::Discard : BoxAnswer::Later;
    }

    std::optional<QString> ChooseFile(QWidget* parent, const FileDialogSetup& setup,
                                      QFileDialog::AcceptMode mode)
    {
        QFileDialog dialog(parent, setup.title, setup.initialDir, setup.filter);
        // Replacing an existing file is confirmed: one wrong click must not lose a file.
        dialog.setOptions(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(mode);
        // onlyRead counts for opening alone; a save dialog checks for write protection even if the
        // setup asks otherwise.
        const bool onlyRead = mode == QFileDialog::AcceptOpen && setup.onlyRead;
        dialog.setFileMode(onlyRead ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        // Comes after the constructor has set initialDir, so a path in fileName decides the
        // folder.
        if (!setup.fileName.isEmpty())
            dialog.selectFile(setup.fileName);
        // The same dialog is run again after a refusal, so the user goes on from it rather than
        // from a new one set up afresh.
        for (;;) {
            if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
                return std::nullopt;
            // Qt returns paths with "/"; callers get the platform's separators, "\" on Windows.
            // The list was checked above, so it has a first entry.
            const QString path = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
            if (onlyRead || !IsWriteProtected(path))
                return path;
            MessageBox(&dialog,
                       path + QCoreApplication::translate("DialogService", "\nThis file is read-only or lies in a folder that "
                                             "cannot be written.\nChoose another file."),
                       setup.title, BoxIcon::Warning, BoxButtons::Ok);
        }
    }
};

}  // namespace

std::unique_ptr<DialogService> MakeQtDialogService()
{
    return std::make_unique<QtDialogService>();
}

}  // namespace parlex
