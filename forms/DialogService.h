#pragma once
// Every question, message, file choice, font choice and desktop hand-off of the main window goes
// through this one interface, so the window's flows can be driven and answered by tests.

#include <QFont>
#include <QString>
#include <memory>
#include <optional>

class QWidget;

namespace parlex {

enum class BoxIcon { Question, Warning, Error };
// RestoreLaterDiscard: the offer of a crashed session's unsaved changes; closed otherwise,
// it answers Later.
enum class BoxButtons { Ok, YesNo, YesNoCancel, SaveDiscardCancel, RestoreLaterDiscard };
enum class BoxAnswer { Ok, Yes, No, Cancel, Save, Discard, Restore, Later };

// How the open and save dialogs are set up for one showing.
struct FileDialogSetup {
    QString title;
    QString filter;      // "Description (*.ext)"
    QString initialDir;  // empty: the platform chooses
    // The file is only read (an import's): the open dialog takes only a file that exists, and
    // takes it read-only too.
    bool onlyRead = false;
    // A name offered in the dialog's box; a path also opens the dialog in its folder. May be empty.
    QString fileName;
};

class DialogService {
public:
    virtual ~DialogService() = default;

    // Modal; a box closed in any other way answers as Cancel (or No where there is no Cancel).
    // `defaultAnswer` is the button Enter presses: a question whose Yes could lose a file
    // makes No the default.
    virtual BoxAnswer MessageBox(QWidget* parent, const QString& text, const QString& title,
                                 BoxIcon icon, BoxButtons buttons, BoxAnswer defaultAnswer = BoxAnswer::Yes) = 0;
    // The chosen file's full path, or nothing when cancelled. The open dialog accepts a name
    // of a file that does not exist; the save dialog asks before replacing a file. Neither
    // accepts a read-only file or a file in a write-protected folder, except an open dialog
    // for a file only read (FileDialogSetup::onlyRead).
    virtual std::optional<QString> ChooseFileToOpen(QWidget* parent, const FileDialogSetup& setup) = 0;
    virtual std::optional<QString> ChooseFileToSave(QWidget* parent, const FileDialogSetup& setup) = 0;
    // Opens on `current` as it is drawn: on the face the font system shows for it when this
    // machine lacks `current`'s own. OK without a change gives back `current`'s face name, never
    // that of a substitute; nothing when cancelled.
    virtual std::optional<QFont> ChooseFont(QWidget* parent, const QFont& current) = 0;
    // Hands a local document to the desktop's viewer for its type; false when the desktop
    // could not (no program is registered for the type).
    virtual bool OpenDocument(const QString& path) = 0;
    // A line of text the user types, `initial` offered; nothing when cancelled (and from a
    // service that asks nothing).
    virtual std::optional<QString> AskText(QWidget* parent, const QString& title, const QString& label,
                                           const QString& initial);

    // The standard display of an error that ended a command: error icon, the application's
    // title, the message with the full-stop rule (StandardExceptionText).
    void ShowException(QWidget* parent, const QString& message);
};

// `message` with "." appended when it is not empty and its last character sorts after ".".
QString StandardExceptionText(const QString& message);

// Qt's own dialogs.
std::unique_ptr<DialogService> MakeQtDialogService();

}  // namespace parlex
