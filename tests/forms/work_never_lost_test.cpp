// Undo and redo, the unsaved-changes marks, the questions before a save or reload that would
// lose something, translations following their keys, and recovery after a crash.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <QLabel>

#include "FilePaths.h"
#include "Fill.h"
#include "journal.h"
#include "main_window_fixture.h"
#include "scratch_mount.h"

namespace {

using parlex::BoxAnswer;

// Drives a real main window with synthetic keys and clicks and checks that no translation is
// dropped without a question. The fixture's fake dialogs hand out answers queued beforehand and
// record each box, so a test queues its answers, triggers the command, then reads the recorded
// text. Cells hold the files' own bytes, which is why typed Unicode is compared with single-byte
// strings. The crash tests end a window without a clean quit, either by killing a child process or
// by destroying the form, and start another that finds the journal left in the shared folder.
// Declaration order and resets matter there, because a window holds its lock file until it is
// destroyed.
class WorkNeverLostTest : public MainWindowTest {
protected:
    // Writes both files afresh and remembers their paths in the members, since the expected box
    // texts are built from them. In the table loaded here HELLO is row 3, WORLD 4, CAFE 5, SIX 6
    // and SEVEN 7; the last three start with no translation.
    void LoadPair()
    {
        source = WriteFile("en.lang", kSourceBytes);
        destination = WriteFile("ru.lang", kRussianBytes);
        LoadSource(source);
        LoadDestination(destination);
    }

    // Clicks the cell (which opens the editor with its text selected), types over it, Enter.
    void TypeInto(int column, int row, const QString& text)
    {
        ClickCell(column, row);
        Type(text);
        Press(Qt::Key_Return);
        // An ASSERT in a helper returns from the helper alone, so the calling test runs on after a
        // failure here.
        ASSERT_FALSE(grid->IsEditing());
    }

    // The mark is the decoration of the key column, so a row without one yields a null variant.
    // The row is the table's row, not the position of the key in the file.
    bool Marked(int row) const { return !model->data(model->IndexOf(0, row), Qt::DecorationRole).isNull(); }

    void Fill(TFillForm& fillForm, const QString& text)
    {
        // Queued before the key press because the press opens the form and the click has to happen
        // while it is up. The lambda captures fillForm and text by reference, so it must have run
        // before Fill returns.
        QTimer::singleShot(0, [&] {
            fillForm.Edit1->setText(text);
            QTest::mouseClick(fillForm.Button1, Qt::LeftButton);
        });
        Press(Qt::Key_F12);
    }

    // Asks Qt for the same per-application folder on each call, so the result depends on the
    // application name and environment in force at that moment.
    QString JournalFolder() const
    {
        return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/journal");
    }
    // A journal has one part for each side, told apart by its extension. Locks are left out
    // because a window holds one even when it has nothing unsaved.
    QStringList JournalParts() const
    {
        return QDir(JournalFolder()).entryList({QStringLiteral("*.source"), QStringLiteral("*.destination")}, QDir::Files);
    }
    QStringList JournalLocks() const { return QDir(JournalFolder()).entryList({QStringLiteral("*.lock")}, QDir::Files); }
    // Reads the first destination part by name, so it is meant for tests in which one window has
    // unsaved changes. value(0) gives an empty name instead of an index out of range when there is
    // no such part.
    std::optional<parlex::JournalContents> DestinationPart() const
    {
        const QString part = QDir(JournalFolder()).filePath(JournalParts().filter(".destination").value(0));
        return parlex::ReadJournal(FileSystemPath(part));
    }

    // Runs a window that journals the edit `args` ask for (none: it edits nothing) from
    // `folder`, and kills it.
    static void KillWindow(const QStringList& args, const QString& folder = QString())
    {
        QProcess child;
        // An empty folder leaves the child in this process's working directory. A given one makes
        // relative file names in args resolve there.
        child.setWorkingDirectory(folder);
        child.start(QStringLiteral(JOURNAL_CHILD), args);
        ASSERT_TRUE(child.waitForStarted());
        // The child's first output is the signal that it has got as far as the test needs, so the
        // kill cannot come before the edit is journalled. Starting a whole window may be slow,
        // hence the limit of 20 seconds.
        ASSERT_TRUE(child.waitForReadyRead(20000)) << child.readAllStandardError().toStdString();
        ASSERT_EQ(child.readAllStandardOutput().trimmed(), args.isEmpty() ? "started" : "journalled");
        child.kill();  // SIGKILL: nothing of the window's own runs any more
        ASSERT_TRUE(child.waitForFinished());
        // Ending by a signal counts as a crash exit. A normal exit would mean that the child had
        // time to clean up and the test proved nothing.
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);
    }

    // A window started afresh, as after a crash, its questions answered by `answers`.
    static std::unique_ptr<TMainForm> StartAgain(std::initializer_list<BoxAnswer> answers, FakeDialogs*& asked,
                                                 const QString& source = QString(), const QString& destination = QString())
    {
        auto fake = std::make_unique<FakeDialogs>();
        // The window takes ownership of the dialogs, so the raw pointer is fetched before the
        // move. It is valid for as long as the returned window lives and dangles after that.
        asked = fake.get();
        // The answers have to be in place before show(), as the recovery questions are asked while
        // the window starts.
        asked->answers.assign(answers);
        auto window = std::make_unique<TMainForm>(std::move(fake));
        window->SetStartFiles(source, destination);
        window->show();
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }

    // The fixture's window, closed before the test prepared its journal folder, started anew.
    void Reopen()
    {
        // The fixture's pointers still refer to the window that was destroyed, so dialogs, grid
        // and model are all taken anew from the new one. Its fake has no answers queued, as no
        // leftover journal is expected.
        FakeDialogs* asked = nullptr;
        form = StartAgain({}, asked);
        dialogs = asked;
        form->activateWindow();
        // Key presses go to the focused widget, so the tests that type need the window active and
        // not merely exposed.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        grid = form->XStringGrid1;
        model = form->Model();
    }

    // Looks the panel up by its object name. isVisible() is also false while the window itself is
    // hidden, so ask before hiding it.
    bool RecoveryOffShown(const TMainForm& window) const
    {
        const auto* panel = window.findChild<QLabel*>(QStringLiteral("RecoveryOff"));
        return panel != nullptr && panel->isVisible();
    }

    // Both stay empty until a test sets them, by LoadPair or directly.
    QString source;
    QString destination;
};

// One byte a letter, in Windows-1251: four bytes where UTF-8 would take eight. A cell equal to
// this shows that the typed text was converted to the file's encoding.
const QByteArray kCafe = "\xca\xe0\xf4\xe5";  // Кафе

TEST_F(WorkNeverLostTest, AnEditIsUndoneAndRedoneByItsKeysAndShownAsTheCurrentCell)
{
    LoadPair();
    EXPECT_FALSE(form->Undo1->isEnabled());
    EXPECT_FALSE(form->Redo1->isEnabled());
    EXPECT_EQ(form->Undo1->text(), "&Undo");
    EXPECT_EQ(form->EditMenu1->menuAction()->text(), "&Edit");
    // Position 0 is the File menu, so index 1 means directly after it.
    EXPECT_EQ(form->MainMenu1->actions().indexOf(form->EditMenu1->menuAction()), 1);  // after File

    TypeInto(2, 5, QString::fromUtf8("Кафе"));
    EXPECT_EQ(Cell(2, 5), kCafe.toStdString());
    EXPECT_EQ(form->Undo1->text(), "&Undo edit of CAFE");
    // Moves the current cell from row 5 to row 3, so that the undo below has to bring it back.
    // Without the move the checks of row and column would pass even if undo left the cursor alone.
    Press(Qt::Key_Up);
    Press(Qt::Key_Up);
    ASSERT_EQ(grid->CurrentRow(), 3);

    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Cell(2, 5), "");
    EXPECT_EQ(grid->CurrentRow(), 5);
    EXPECT_EQ(grid->CurrentColumn(), 2);
    EXPECT_FALSE(form->Undo1->isEnabled());
    EXPECT_EQ(form->Redo1->text(), "&Redo edit of CAFE");

    Press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Cell(2, 5), kCafe.toStdString());
    // Undoes once more so that the second redo shortcut, Ctrl+Shift+Z, has something to redo.
    Press(Qt::Key_Z, Qt::ControlModifier);
    Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Cell(2, 5), kCafe.toStdString());

    // Loading empties the history.
    dialogs->answers.push_back(BoxAnswer::Yes);
    // The destination has an unsaved edit, so the load asks first and takes the Yes queued above.
    LoadDestination(destination);
    EXPECT_FALSE(form->Undo1->isEnabled());
    EXPECT_FALSE(form->Redo1->isEnabled());
}

TEST_F(WorkNeverLostTest, AWholeFillIsOneStepAndItsUndoLeavesOtherEditsAlone)
{
    TFillForm fillForm(form.get());
    // The form is handed over as a pointer to a local, so it is usable just until this test's body
    // ends.
    form->SetFillForm(&fillForm);
    LoadPair();
    // Replaces a translation that was already there and gives row 3 a mark of its own, which the
    // undo of the fill must leave in place.
    TypeInto(2, 3, QString::fromUtf8("Здравствуйте"));
    Fill(fillForm, QStringLiteral("TODO"));
    EXPECT_EQ(Cell(2, 5), "TODO");
    EXPECT_EQ(Cell(2, 7), "TODO");
    // Rows 3 and 4 have text, so the fill touches rows 5, 6 and 7 and the label counts three.
    EXPECT_EQ(form->Undo1->text(), "&Undo fill of 3 empty entries");

    form->Undo1->trigger();
    for (int row : {5, 6, 7})
        EXPECT_EQ(Cell(2, row), "") << row;
    // Undoing a step of several cells makes its first row current: 5 of 5, 6 and 7.
    EXPECT_EQ(grid->CurrentRow(), 5);
    EXPECT_TRUE(Marked(3));
    EXPECT_FALSE(Marked(5));
    form->Redo1->trigger();
    EXPECT_EQ(Cell(2, 6), "TODO");
    EXPECT_TRUE(Marked(6));
}

TEST_F(WorkNeverLostTest, TheMarkerAndTheRowMarksFollowTheSavedState)
{
    LoadPair();
    EXPECT_FALSE(form->isWindowModified());
    EXPECT_FALSE(Marked(5));

    TypeInto(2, 5, QString::fromUtf8("Кафе"));
    EXPECT_TRUE(form->isWindowModified());
    EXPECT_TRUE(Marked(5));
    EXPECT_FALSE(Marked(4));
    // The mark lives in the decoration role, so the display text must stay the bare key.
    EXPECT_EQ(model->data(model->IndexOf(0, 5), Qt::DisplayRole).toString(), "CAFE");  // the key reads as it is

    Press(Qt::Key_Z, Qt::ControlModifier);  // back to the loaded state
    EXPECT_FALSE(form->isWindowModified());
    EXPECT_FALSE(Marked(5));
    Press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(form->isWindowModified());

    Press(Qt::Key_F7);
    EXPECT_EQ(form->StatusText(0), "Saved destination file.");
    EXPECT_FALSE(form->isWindowModified());
    EXPECT_FALSE(Marked(5));
    // Undoing past the save differs from the file again. The save left the focus in the grid,
    // so Ctrl+Z is the table's, not the path box's own.
    Press(Qt::Key_Z, Qt::ControlModifier);
    // The file now holds Кафе while the cell is empty again, so the loaded state, unmodified
    // before the save, counts as modified after it.
    EXPECT_TRUE(form->isWindowModified());
    EXPECT_TRUE(Marked(5));
    Press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_FALSE(form->isWindowModified());

    // The marks follow the bytes, not the steps: after an undo past the save another text
    // still differs from the file, and the saved text typed back does not.
    Press(Qt::Key_Z, Qt::ControlModifier);
    // The saved state is an empty cell, then Кафе, in the history; Бар is a branch away from it.
    // Typing Кафе afterwards is a new step whose bytes equal the file's, and that alone must clear
    // both marks.
    TypeInto(2, 5, QString::fromUtf8("Бар"));
    EXPECT_TRUE(form->isWindowModified());
    EXPECT_TRUE(Marked(5));
    TypeInto(2, 5, QString::fromUtf8("Кафе"));
    EXPECT_FALSE(form->isWindowModified());
    EXPECT_FALSE(Marked(5));
}

// A translation whose key the new source lacks is in no column: quitting would lose it.
TEST_F(WorkNeverLostTest, ATranslationKeptAsideIsUnsavedUntilItsKeyComesBack)
{
    LoadPair();
    // A copy, because replace() changes the array in place and the original bytes are needed again
    // to bring the key back.
    QByteArray withoutWorld = kSourceBytes;
    WriteFile("en.lang", withoutWorld.replace("WORLD=World\r\n", ""));
    dialogs->answers.push_back(BoxAnswer::Yes);
    QTest::mouseClick(form->SpeedButton7, Qt::LeftButton);
    // No cell was edited. The one translation without a key is enough to make the window modified,
    // or quitting would drop it unasked.
    EXPECT_TRUE(form->isWindowModified());
    dialogs->answers.push_back(BoxAnswer::Cancel);
    Press(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(LastBoxText(), "Save the changes before quitting?\n1 translation kept aside, whose key the source file lacks.");

    WriteFile("en.lang", kSourceBytes);
    dialogs->answers.push_back(BoxAnswer::Yes);
    QTest::mouseClick(form->SpeedButton7, Qt::LeftButton);
    // The bytes of Мир, put back in row 4 from the text kept aside. It equals what the destination
    // file holds, so neither the row nor the window counts as changed.
    EXPECT_EQ(Cell(2, 4), "\xcc\xe8\xf0");
    EXPECT_FALSE(Marked(4));
    EXPECT_FALSE(form->isWindowModified());
}

TEST_F(WorkNeverLostTest, QuitAndReloadSayHowManyChangesWouldBeLostAndWhere)
{
    LoadPair();
    TypeInto(2, 5, QString::fromUtf8("Кафе"));
    TypeInto(2, 6, QString::fromUtf8("Шесть"));

    dialogs->answers.push_back(BoxAnswer::Cancel);
    form->close();
    // Two edited cells of one file give one line with the plural. One edit gives "1 unsaved
    // change", as the next quit test expects.
    EXPECT_EQ(LastBoxText(), "Save the changes before quitting?\n2 unsaved changes in " + destination + ".");

    dialogs->answers.push_back(BoxAnswer::No);
    Press(Qt::Key_F6);
    EXPECT_EQ(LastBoxText(), "Loading destination file means losing all current data.\n2 unsaved changes in " +
                                 destination + ". They will be lost.\nContinue?");
    // The declined load must leave the edits as they were: these are the bytes of Шесть.
    EXPECT_EQ(Cell(2, 6), "\xd8\xe5\xf1\xf2\xfc");
}

// Enter on the quit question never throws work away; Save saves every unsaved side through
// its save command and quits only when all of them were written.
TEST_F(WorkNeverLostTest, QuittingWithUnsavedWorkOffersSaveDiscardOrCancel)
{
    LoadPair();
    TypeInto(1, 4, QStringLiteral("Earth"));
    // No Enter follows, so the text exists only in the open editor. The quit has to commit it
    // first, or the question below would not count a change in the destination.
    ClickCell(2, 5);
    Type(QString::fromUtf8("Кафе"));  // still open as the quit is asked for

    dialogs->answers.push_back(BoxAnswer::Cancel);
    Press(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(form->isVisible());
    // Refers to the entry of the question just asked, so it is read before the next key press can
    // record another.
    const FakeDialogs::Box& box = dialogs->boxes.back();
    EXPECT_EQ(box.text, "Save the changes before quitting?\n1 unsaved change in " + source + ".\n1 unsaved change in " +
                            destination + ".");
    EXPECT_EQ(box.buttons, parlex::BoxButtons::SaveDiscardCancel);
    EXPECT_EQ(box.defaultAnswer, BoxAnswer::Cancel);

    // A save declined at its own question: nothing written, the window stays.
    dialogs->answers.insert(dialogs->answers.end(), {BoxAnswer::Save, BoxAnswer::No});
    // Save goes to the source side first, whose own question takes the No. That ends the quit: the
    // source question is the last one recorded, so the destination was not reached.
    Press(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(LastBoxText(), "Really save source file?");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(ReadFile(source), kSourceBytes);
    EXPECT_EQ(ReadFile(destination), kRussianBytes);

    // Two answers serve both sides: Save for the quit and Yes for the source's question. The
    // destination is written to its own loaded file and asks nothing.
    dialogs->answers.insert(dialogs->answers.end(), {BoxAnswer::Save, BoxAnswer::Yes});
    Press(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(ReadFile(source).contains("WORLD=Earth\r\n"));
    EXPECT_TRUE(ReadFile(destination).contains("CAFE=" + kCafe + "\r\n"));
}

// A destination typed from a source alone has no file to save to yet: Save asks for one.
TEST_F(WorkNeverLostTest, SavingAtQuitWithoutADestinationFileAsksForOne)
{
    source = WriteFile("en.lang", kSourceBytes);
    LoadSource(source);
    TypeInto(2, 3, QStringLiteral("Hallo"));
    dialogs->answers.push_back(BoxAnswer::Save);
    // An empty answer stands for the file dialog being cancelled. With nowhere to save, the quit
    // must be given up and the window stay open.
    dialogs->fileAnswers.push_back(std::nullopt);
    Press(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(dialogs->saveDialogs.size(), 1u);
    EXPECT_TRUE(form->isVisible());

    const QString chosen = dir.filePath("ru.lang");
    dialogs->answers.push_back(BoxAnswer::Save);
    dialogs->fileAnswers.push_back(chosen);
    Press(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(dialogs->saveDialogs.back().title, "Save destination language file as");
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(ReadFile(chosen).contains("HELLO=Hallo\r\n"));
}

TEST_F(WorkNeverLostTest, AFileChangedElsewhereIsOverwrittenOnlyWhenTheTranslatorSaysSo)
{
    LoadPair();
    TypeInto(2, 5, QString::fromUtf8("Кафе"));
    // Kafe is untranslated in the loaded bytes, so the colleague's line conflicts with the edit of
    // the very same key. Writing it after the load is what makes the file differ from the one
    // remembered.
    const QByteArray colleague = kRussianBytes + "CAFE=\xca\xee\xf4\xe5\xe9\xed\xff\r\n";  // Кофейня
    WriteFile("ru.lang", colleague);

    dialogs->answers.push_back(BoxAnswer::No);
    Press(Qt::Key_F7);
    EXPECT_EQ(LastBoxText(), destination + " was changed by another program since it was loaded. Overwrite it?");
    EXPECT_EQ(dialogs->boxes.back().defaultAnswer, BoxAnswer::No);
    // The colleague's bytes must be intact after a No, and the edit must still count as unsaved.
    EXPECT_EQ(ReadFile(destination), colleague);
    EXPECT_EQ(form->StatusText(0), "Destination file has not been saved.");
    EXPECT_TRUE(form->isWindowModified());

    dialogs->answers.push_back(BoxAnswer::Yes);
    Press(Qt::Key_F7);
    EXPECT_EQ(form->StatusText(0), "Saved destination file.");
    EXPECT_TRUE(ReadFile(destination).contains("CAFE=" + kCafe));
    // What was saved is what is remembered: the next save asks nothing.
    const auto asked = dialogs->boxes.size();
    // No answer is queued: a save right after a confirmed one must find the file as it left it.
    Press(Qt::Key_F7);
    EXPECT_EQ(dialogs->boxes.size(), asked);
}

// A path box naming an existing file that is not its column's: by a load declined at its
// question, or typed there.
TEST_F(WorkNeverLostTest, APathBoxSaveAsksBeforeReplacingAnotherFileThanTheColumns)
{
    LoadPair();
    const QByteArray korean = "[Quillon]\r\nHELLO=\xbe\xc8\xb3\xe7\r\n";
    const QString other = WriteFile("ko.lang", korean);
    dialogs->fileAnswers.push_back(other);
    dialogs->answers.push_back(BoxAnswer::No);
    Press(Qt::Key_F5);
    // After a declined load the path box must still name the column's own file. Were the other
    // path left in it, the F7 below would aim at the wrong file.
    EXPECT_EQ(form->Edit2->text(), destination);
    const auto asked = dialogs->boxes.size();
    Press(Qt::Key_F7);
    EXPECT_EQ(dialogs->boxes.size(), asked);
    EXPECT_EQ(form->StatusText(0), "Saved destination file.");
    EXPECT_EQ(ReadFile(other), korean);
    // Taken after the save, as the reference for the last check of this test.
    const QByteArray russian = ReadFile(destination);

    // No comes first, so the file is still foreign to the column when the second round asks the
    // same question. Yes then replaces it and makes it the column's file.
    for (const BoxAnswer answer : {BoxAnswer::No, BoxAnswer::Yes}) {
        QTest::mouseClick(form->Edit2, Qt::LeftButton);
        Press(Qt::Key_A, Qt::ControlModifier);
        Type(other);
        dialogs->answers.push_back(answer);
        Press(Qt::Key_F7);
        EXPECT_EQ(LastBoxText(), other + " is not the file loaded in this column (" + destination + "). Replace it?");
        EXPECT_EQ(dialogs->boxes.back().defaultAnswer, BoxAnswer::No);
    }
    EXPECT_TRUE(ReadFile(other).contains("WORLD=\xcc\xe8\xf0\r\n"));
    // Saved there, it is the column's file now.
    const auto before = dialogs->boxes.size();
    Press(Qt::Key_F7);
    EXPECT_EQ(dialogs->boxes.size(), before);

    // The source side asks the same, after its own question.
    QTest::mouseClick(form->Edit1, Qt::LeftButton);
    Press(Qt::Key_A, Qt::ControlModifier);
    Type(destination);
    // Yes goes to the source's usual save question and No to the question about replacing another
    // file. The order of the queue must follow the order of the boxes.
    dialogs->answers.insert(dialogs->answers.end(), {BoxAnswer::Yes, BoxAnswer::No});
    Press(Qt::Key_F3);
    EXPECT_EQ(LastBoxText(), destination + " is not the file loaded in this column (" + source + "). Replace it?");
    EXPECT_EQ(form->StatusText(0), "Source file has not been saved.");
    // The destination column has moved to the other file by now, so this path belongs to neither
    // column and must keep the bytes of its last save.
    EXPECT_EQ(ReadFile(destination), russian);
}

TEST_F(WorkNeverLostTest, APathBoxSaveAsksBeforeCreatingAFile)
{
    LoadPair();
    const QString mistyped = dir.filePath("ru.langHello");
    // The name is what results when cell text is typed into the path box by mistake: "ru.lang"
    // followed by "Hello".
    form->Edit2->setText(mistyped);
    dialogs->answers.push_back(BoxAnswer::No);
    QTest::mouseClick(form->SpeedButton3, Qt::LeftButton);
    EXPECT_EQ(LastBoxText(), mistyped + " does not exist. Create it?");
    EXPECT_EQ(dialogs->boxes.back().defaultAnswer, BoxAnswer::No);
    EXPECT_FALSE(QFileInfo::exists(mistyped));

    dialogs->answers.push_back(BoxAnswer::Yes);
    Press(Qt::Key_F7);
    EXPECT_TRUE(QFileInfo::exists(mistyped));

    // A file chosen in the save dialog was confirmed there.
    const QString chosen = dir.filePath("new.lang");
    // The dialog's path goes through unasked because a name returned by it was already agreed to
    // there.
    dialogs->fileAnswers.push_back(chosen);
    const auto asked = dialogs->boxes.size();
    Press(Qt::Key_F8);
    EXPECT_EQ(dialogs->boxes.size(), asked);
    EXPECT_TRUE(QFileInfo::exists(chosen));
    // ... but not when the extension turned the name into that of another file.
    dialogs->fileAnswers.push_back(dir.filePath("new.txt"));
    // The dialog returned new.txt but the save goes to new.lang, a name the user did not confirm,
    // so the existing file needs its own question.
    dialogs->answers.push_back(BoxAnswer::No);
    WriteFile("new.lang", "kept");
    Press(Qt::Key_F8);
    EXPECT_EQ(LastBoxText(), chosen + " already exists. Replace it?");
    EXPECT_EQ(ReadFile(chosen), "kept");
}

TEST_F(WorkNeverLostTest, ASaveThatWouldDropTranslationsAsksFirst)
{
    source = WriteFile("en.lang", kSourceBytes);
    // Two keys the source lacks, one with text and one without. Only text can be lost, so the
    // question counts one translation and not two.
    destination = WriteFile("ru.lang", kRussianBytes + "GONE=\xcd\xe5\xf2\r\nGONE_EMPTY=\r\n");
    LoadSource(source);
    LoadDestination(destination);

    dialogs->answers.push_back(BoxAnswer::No);
    Press(Qt::Key_F7);
    EXPECT_EQ(LastBoxText(), "1 translation in " + destination +
                                 " has no key in the source file and will be removed. Save anyway?");
    EXPECT_EQ(dialogs->boxes.back().defaultAnswer, BoxAnswer::No);
    EXPECT_TRUE(ReadFile(destination).contains("GONE="));

    dialogs->answers.push_back(BoxAnswer::Yes);
    Press(Qt::Key_F7);
    // The bare name matches both GONE and GONE_EMPTY, so after the Yes neither line may remain.
    EXPECT_FALSE(ReadFile(destination).contains("GONE"));
}

TEST_F(WorkNeverLostTest, ASourceReloadKeepsEveryTranslationOnItsKey)
{
    LoadPair();
    TypeInto(2, 7, QString::fromUtf8("Семь"));
    QByteArray newer = kSourceBytes;
    // One key goes in before HELLO and WORLD goes out. HELLO moves from row 3 to 4, while for
    // SEVEN the two changes cancel out and it stays at 7. Translations left on their row numbers
    // would put Привет beside ADDED.
    newer.replace("HELLO=Hello\r\n", "ADDED=Added\r\nHELLO=Hello\r\n");
    newer.replace("WORLD=World\r\n", "");
    WriteFile("en.lang", newer);

    dialogs->answers.push_back(BoxAnswer::Yes);
    QTest::mouseClick(form->SpeedButton7, Qt::LeftButton);
    EXPECT_EQ(Cell(0, 3), "ADDED");
    EXPECT_EQ(Cell(2, 3), "");
    EXPECT_EQ(Cell(0, 4), "HELLO");
    EXPECT_EQ(Cell(2, 4), "\xcf\xf0\xe8\xe2\xe5\xf2");
    EXPECT_EQ(Cell(0, 7), "SEVEN");
    EXPECT_EQ(Cell(2, 7), "\xd1\xe5\xec\xfc");
    EXPECT_TRUE(Marked(7));  // still unsaved, on its key's new row
    EXPECT_FALSE(Marked(6));
    EXPECT_EQ(form->StatusText(0),
              "Source file was successfully loaded. 1 translation whose key it lacks is kept aside.");

    // WORLD's translation comes back with a source that has the key again.
    WriteFile("en.lang", kSourceBytes);
    dialogs->answers.push_back(BoxAnswer::Yes);
    QTest::mouseClick(form->SpeedButton7, Qt::LeftButton);
    EXPECT_EQ(Cell(2, 4), "\xcc\xe8\xf0");
    EXPECT_EQ(Cell(2, 7), "\xd1\xe5\xec\xfc");
}

TEST_F(WorkNeverLostTest, AHeaderBehindAByteOrderMarkIsRewrittenInPlace)
{
    source = WriteFile("en.lang", kSourceBytes);
    // The mark's three bytes stand before the header. A header not recognised behind them would be
    // added a second time, which the count of one below rules out.
    destination = WriteFile("ru.lang", "\xef\xbb\xbf[Quillon]\r\nHELLO=old\r\n");
    LoadSource(source);
    LoadDestination(destination);
    TypeInto(2, 3, QStringLiteral("new"));
    Press(Qt::Key_F7);
    const QByteArray saved = ReadFile(destination);
    EXPECT_TRUE(saved.startsWith("\xef\xbb\xbf[Quillon]\r\n"));
    EXPECT_EQ(saved.count("[Quillon]"), 1);
    EXPECT_TRUE(saved.contains("HELLO=new\r\n"));
    EXPECT_FALSE(saved.contains("old"));
}

TEST_F(WorkNeverLostTest, TheJournalHoldsOnlyUnsavedChangesAndTwoWindowsNeverShareOne)
{
    LoadPair();
    EXPECT_TRUE(JournalParts().isEmpty());
    TypeInto(2, 5, QString::fromUtf8("Кафе"));
    // The loaded files alone leave no journal; the first unsaved edit creates both parts at once,
    // though just one side changed.
    EXPECT_EQ(JournalParts().size(), 2);  // the destination's records and the source that names their keys

    {
        // A second window while this one runs finds no leftover: the question would fail the test.
        TMainForm second(std::make_unique<FakeDialogs>());
        second.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&second));
        second.hide();
    }
    EXPECT_EQ(JournalParts().size(), 2);
    // The second window took the activation when it was shown, and F7 must reach the first one.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));

    Press(Qt::Key_F7);
    EXPECT_TRUE(JournalParts().isEmpty());
    TypeInto(2, 6, QString::fromUtf8("Шесть"));
    // Discard at the quit question is a clean end too: the user gave the changes up, so nothing
    // may be offered at the next start.
    dialogs->answers.push_back(BoxAnswer::Discard);
    form->close();  // a clean quit removes the journal
    EXPECT_TRUE(JournalParts().isEmpty());
}

TEST_F(WorkNeverLostTest, ALargeChangeReachesTheJournalWithinASecond)
{
    TFillForm fillForm(form.get());
    form->SetFillForm(&fillForm);
    QByteArray many = "[Quillon]\r\n";
    for (int key = 0; key < 1000; ++key)
        many += "K" + QByteArray::number(key) + "=Text\r\n";
    LoadSource(WriteFile("en.lang", many));
    Fill(fillForm, QStringLiteral("TODO"));
    form->Undo1->trigger();
    ASSERT_EQ(Cell(2, 500), "");
    // The records may be written some time after the edit, and this pause is the longest delay
    // accepted for 2000 of them.
    QTest::qWait(1000);
    const std::optional<parlex::JournalContents> journal = DestinationPart();
    ASSERT_TRUE(journal);
    // 1000 records of the fill followed by 1000 of its undo. Index 999 is therefore the last
    // filled key, K999, and index 1999 the last undone cell, empty again.
    ASSERT_EQ(journal->records.size(), 2000u);  // the fill and its undo, each cell as it was then
    EXPECT_EQ(journal->records[999].key, "K999");
    EXPECT_EQ(journal->records[1999].text, "");
}

TEST_F(WorkNeverLostTest, AKilledWindowsChangesAreRestoredAtTheNextStart)
{
    source = WriteFile("en.lang", kSourceBytes);
    destination = WriteFile("ru.lang", kRussianBytes);
    QProcess child;
    child.start(QStringLiteral(JOURNAL_CHILD), {source, destination, QStringLiteral("6"), QString::fromUtf8("Шесть")});
    ASSERT_TRUE(child.waitForStarted());
    ASSERT_TRUE(child.waitForReadyRead(20000)) << child.readAllStandardError().toStdString();
    ASSERT_EQ(child.readAllStandardOutput().trimmed(), "journalled");
    child.kill();  // SIGKILL: nothing of the window's own runs any more
    ASSERT_TRUE(child.waitForFinished());
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);

    auto restoringDialogs = std::make_unique<FakeDialogs>();
    FakeDialogs* asked = restoringDialogs.get();
    asked->answers.push_back(BoxAnswer::Restore);
    TMainForm restored(std::move(restoringDialogs));
    restored.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&restored));
    ASSERT_EQ(asked->boxes.size(), 1u);
    EXPECT_TRUE(asked->boxes[0].text.contains(destination + ": 1 changed entry"));
    EXPECT_EQ(asked->boxes[0].defaultAnswer, BoxAnswer::Restore);
    EXPECT_EQ(asked->boxes[0].buttons, parlex::BoxButtons::RestoreLaterDiscard);
    // No start files were given to this window, so both paths can have come from the journal
    // alone.
    EXPECT_EQ(restored.Edit1->text(), source);
    EXPECT_EQ(restored.Edit2->text(), destination);
    EXPECT_EQ(restored.Table().Cell(2, 6), "\xd8\xe5\xf1\xf2\xfc");
    // This translation was not edited. It shows that the file itself was loaded and the journalled
    // change laid over it.
    EXPECT_EQ(restored.Table().Cell(2, 3), "\xcf\xf0\xe8\xe2\xe5\xf2");
    EXPECT_TRUE(restored.isWindowModified());
    EXPECT_TRUE(restored.Editor()->Marks().IsRowMarked(6));
    EXPECT_EQ(JournalLocks().size(), 2u);  // the fixture's window's and the restored one's: the killed one's went
    restored.hide();
}

// Windows gives a new process the number of one just ended: the killed window's lock then
// names this very process, which must not take it for a live window's.
TEST_F(WorkNeverLostTest, AKilledWindowsChangesAreOfferedWhenItsProcessNumberIsReused)
{
    source = WriteFile("en.lang", kSourceBytes);
    destination = WriteFile("ru.lang", kRussianBytes);
    // The fixture's window belongs to this process, so its lock is a ready example of one that
    // names this process number.
    const QStringList own = JournalLocks();
    ASSERT_EQ(own.size(), 1u);
    KillWindow({source, destination, QStringLiteral("6"), QString::fromUtf8("Шесть")});
    QStringList killed = JournalLocks();
    // What is left after taking out the fixture's own lock is the killed window's.
    killed.removeAll(own[0]);
    ASSERT_EQ(killed.size(), 1u);
    const QDir folder(JournalFolder());
    // QFile::copy does not overwrite an existing file, so the old lock has to go first.
    ASSERT_TRUE(QFile::remove(folder.filePath(killed[0])));
    ASSERT_TRUE(QFile::copy(folder.filePath(own[0]), folder.filePath(killed[0])));

    FakeDialogs* asked = nullptr;
    std::unique_ptr<TMainForm> restored = StartAgain({BoxAnswer::Restore}, asked);
    ASSERT_EQ(asked->boxes.size(), 1u);
    EXPECT_TRUE(asked->boxes[0].text.contains(destination + ": 1 changed entry"));
    EXPECT_EQ(restored->Table().Cell(2, 6), "\xd8\xe5\xf1\xf2\xfc");
    restored->hide();
}

TEST_F(WorkNeverLostTest, ARestoreIntoAChangedFileSaysSoAndRestoresWhatStillFits)
{
    LoadPair();
    TypeInto(2, 5, QString::fromUtf8("Кафе"));
    TypeInto(2, 7, QString::fromUtf8("Семь"));
    // Hidden and destroyed, not closed: close() would ask its question and remove the journal.
    form->hide();
    form.reset();  // torn down without a clean quit: the journal stays

    QByteArray newer = kSourceBytes;
    // Of the two journalled changes CAFE still has its key and SEVEN does not, so one is restored
    // and one is reported.
    newer.replace("SEVEN=Seven\r\n", "");
    WriteFile("en.lang", newer);
    auto restoringDialogs = std::make_unique<FakeDialogs>();
    FakeDialogs* asked = restoringDialogs.get();
    asked->answers.push_back(BoxAnswer::Restore);
    TMainForm restored(std::move(restoringDialogs));
    restored.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&restored));
    // The offer to restore, then the report on what did not fit.
    ASSERT_EQ(asked->boxes.size(), 2u);
    EXPECT_EQ(asked->boxes[1].text, source + " was changed since the unsaved changes were made; they are restored where their keys still are.\n"
                                    "1 change of " + destination + " has no key in the table and was not restored.");
    EXPECT_EQ(restored.Table().Cell(2, 5), kCafe.toStdString());
    EXPECT_EQ(restored.StatusText(0), "Restored 1 unsaved change.");
    restored.hide();
    EXPECT_TRUE(JournalParts().size() == 2);  // the restored change is journalled again
}

TEST_F(WorkNeverLostTest, ARestoreStartedFromAnotherFolderFindsTheFilesItsChangesBelongTo)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("work")) && QDir(dir.path()).mkdir(QStringLiteral("elsewhere")));
    // Canonical paths, because the expected texts and path boxes name the files that way; a
    // temporary folder reached through a symbolic link would otherwise not compare equal.
    source = QFileInfo(WriteFile("work/en.lang", kSourceBytes)).canonicalFilePath();
    destination = QFileInfo(WriteFile("work/ru.lang", kRussianBytes)).canonicalFilePath();
    // Files of the same names where the next window starts: the changes must not go into them.
    const QString decoy = QFileInfo(WriteFile("elsewhere/en.lang", "[Quillon]\r\nSIX=Decoy\r\n")).canonicalFilePath();
    WriteFile("elsewhere/ru.lang", "[Quillon]\r\nSIX=Decoy\r\n");
    // The child gets relative names and runs in "work". Its journal must still lead to those files
    // when the next window starts in "elsewhere" with the same two names.
    KillWindow({"en.lang", "ru.lang", "6", QString::fromUtf8("Шесть")}, dir.filePath(QStringLiteral("work")));

    const QString started = QDir::currentPath();
    QDir::setCurrent(dir.filePath(QStringLiteral("elsewhere")));
    FakeDialogs* asked = nullptr;
    std::unique_ptr<TMainForm> restored = StartAgain({BoxAnswer::Restore}, asked, "en.lang", "ru.lang");
    // The current folder belongs to the whole process, so it is put back before the first ASSERT
    // that could leave the test early.
    QDir::setCurrent(started);
    ASSERT_EQ(asked->boxes.size(), 1u);
    EXPECT_EQ(asked->boxes[0].text,
              "parlex was not closed properly. Unsaved changes of that session were kept:\n" + source +
                  ": 0 changed entries\n" + destination +
                  ": 1 changed entry\nRestoring them opens their files instead of those named on the command line:\n" +
                  decoy + "\n" + QFileInfo(dir.filePath("elsewhere/ru.lang")).canonicalFilePath() +
                  "\nRestore them? Later keeps them for the next start.");
    EXPECT_EQ(restored->Edit1->text(), source);
    EXPECT_EQ(restored->Edit2->text(), destination);
    EXPECT_EQ(restored->Table().Cell(2, 6), "\xd8\xe5\xf1\xf2\xfc");
    EXPECT_EQ(restored->Table().Cell(2, 3), "\xcf\xf0\xe8\xe2\xe5\xf2");
    restored->hide();
}

TEST_F(WorkNeverLostTest, ARestoreThatCannotLoadAFileKeepsTheChangesAndSaysWhere)
{
    LoadPair();
    TypeInto(2, 5, QString::fromUtf8("Кафе"));
    form->hide();
    form.reset();  // torn down without a clean quit: the journal stays
    // Moving the file away makes the load fail while the journal still names it.
    ASSERT_TRUE(QFile::rename(destination, destination + ".away"));

    FakeDialogs* asked = nullptr;
    std::unique_ptr<TMainForm> failed = StartAgain({BoxAnswer::Restore}, asked);
    ASSERT_FALSE(asked->boxes.empty());
    EXPECT_EQ(asked->boxes.back().text, destination + " could not be loaded, so nothing was restored. The unsaved "
                                                      "changes stay in " + JournalFolder() +
                                            " and are offered again at the next start.");
    EXPECT_EQ(JournalParts().size(), 2);
    failed->hide();
    // Destroys the window that failed, so its lock is gone before the next start looks for
    // leftovers. The asked pointer dangles from here until StartAgain sets it again.
    failed.reset();

    ASSERT_TRUE(QFile::rename(destination + ".away", destination));
    std::unique_ptr<TMainForm> restored = StartAgain({BoxAnswer::Restore}, asked);
    // A single box, the offer: with the file back in place there is nothing to report.
    EXPECT_EQ(asked->boxes.size(), 1u);
    EXPECT_EQ(restored->Table().Cell(2, 5), kCafe.toStdString());
    restored->hide();
}

// Later and a Discard taken back keep the changes for the next start; only a confirmed Discard
// deletes them. The question counts entries: two edits of one cell are one.
TEST_F(WorkNeverLostTest, LaterKeepsTheChangesForTheNextStartAndDiscardAsksOnceMore)
{
    LoadPair();
    TypeInto(2, 5, QStringLiteral("Ka"));
    TypeInto(2, 5, QString::fromUtf8("Кафе"));
    form->hide();
    form.reset();
    const QString discardQuestion =
        QStringLiteral("Discard the unsaved changes of that session? They cannot be restored afterwards.");
    // Each step starts on what the one before left in the folder, so the confirmed Discard has to
    // come last.
    const struct {
        std::initializer_list<BoxAnswer> answers;
        int partsLeft;
    } steps[] = {
        {{BoxAnswer::Later}, 2},
        {{BoxAnswer::Discard, BoxAnswer::No}, 2},
        {{BoxAnswer::Discard, BoxAnswer::Yes}, 0},
    };
    for (const auto& step : steps) {
        FakeDialogs* asked = nullptr;
        std::unique_ptr<TMainForm> window = StartAgain(step.answers, asked, source, destination);
        // As many boxes as answers: Later ends the matter at once, while Discard brings a second
        // question.
        ASSERT_EQ(asked->boxes.size(), step.answers.size());
        EXPECT_TRUE(asked->boxes[0].text.contains(destination + ": 1 changed entry\n")) << asked->boxes[0].text.toStdString();
        if (step.answers.size() == 2) {
            EXPECT_EQ(asked->boxes[1].text, discardQuestion);
            EXPECT_EQ(asked->boxes[1].defaultAnswer, BoxAnswer::No);
        }
        EXPECT_EQ(JournalParts().size(), step.partsLeft);
        // Not restored: the files named on the command line are loaded as they are.
        EXPECT_EQ(window->Edit2->text(), destination);
        // The edits were not saved to the file, so the cell is empty when the changes are not
        // restored.
        EXPECT_EQ(window->Table().Cell(2, 5), "");
        window->hide();
    }
}

TEST_F(WorkNeverLostTest, TheLockOfAWindowKilledBeforeAnyChangeGoesAtTheNextStart)
{
    form->hide();
    form.reset();
    KillWindow({});
    // The fixture's window is gone, so the one lock left is the killed window's.
    ASSERT_EQ(JournalLocks().size(), 1u);
    FakeDialogs* asked = nullptr;
    std::unique_ptr<TMainForm> window = StartAgain({}, asked);
    EXPECT_TRUE(asked->boxes.empty());
    // The count alone is the same as before the start; the dead lock was replaced by the new
    // window's. The last check confirms it, since destroying this window leaves none.
    EXPECT_EQ(JournalLocks().size(), 1u);  // its own
    window->hide();
    window.reset();
    EXPECT_TRUE(JournalLocks().isEmpty());
}

// A journal folder that cannot take a lock turns recovery off for the session: said once in
// a message, and in the status bar for as long as the window runs.
TEST_F(WorkNeverLostTest, AJournalFolderThatCannotBeWrittenTurnsRecoveryOffAndSaysWhy)
{
    const struct {
        bool readOnly;
        bool full;
        QString reason;
    } cases[] = {
        {true, false, QStringLiteral("Read-only file system")},
        {false, true, QStringLiteral("No space left on device")},
    };
    // The fixture's window must let go of its lock first, because mounting over the folder hides
    // the files already in it.
    form->hide();
    form.reset();
    for (const auto& c : cases) {
        ASSERT_TRUE(QDir().mkpath(JournalFolder()));
        // Declared before the window in the loop body, so it is destroyed after it and the window
        // does not lose its folder while running. The size is 64 KiB, small enough to fill
        // quickly.
        parlex::test::ScratchMount mount(FileSystemPath(JournalFolder()), 64 * 1024, c.readOnly);
        // Where the system does not let the test mount anything, there is no way to provoke these
        // errors, so the test is skipped and not failed.
        if (!mount.failure().empty())
            GTEST_SKIP() << mount.failure();
        if (c.full) {
            ASSERT_TRUE(parlex::test::FillFileSystem(FileSystemPath(JournalFolder() + "/filler")));
        }
        FakeDialogs* asked = nullptr;
        std::unique_ptr<TMainForm> window = StartAgain({}, asked);
        const QString problem = "cannot lock a journal in " + JournalFolder() + ": " + c.reason;
        ASSERT_EQ(asked->boxes.size(), 1u);
        EXPECT_EQ(asked->boxes[0].text, "Recovery is off: unsaved changes will not be kept for a restore if parlex "
                                        "is killed or the computer stops.\n" + problem);
        EXPECT_EQ(asked->boxes[0].icon, parlex::BoxIcon::Warning);
        EXPECT_EQ(window->StatusText(0), "Recovery is off: " + problem);
        EXPECT_TRUE(RecoveryOffShown(*window));
        window->hide();
    }
}

TEST_F(WorkNeverLostTest, AnAppendRefusedByAFullDiskIsRetriedAndTheWindowSaysSoMeanwhile)
{
    form->hide();
    form.reset();
    ASSERT_TRUE(QDir().mkpath(JournalFolder()));
    parlex::test::ScratchMount mount(FileSystemPath(JournalFolder()), 64 * 1024);
    if (!mount.failure().empty())
        GTEST_SKIP() << mount.failure();
    // Opened while there is still room, so the lock succeeds and recovery starts out on. The disk
    // is filled only after that.
    Reopen();
    const QString filler = JournalFolder() + "/filler";
    ASSERT_TRUE(parlex::test::FillFileSystem(FileSystemPath(filler)));
    LoadPair();
    // Loading journals nothing, so the full disk goes unnoticed until the first edit.
    EXPECT_FALSE(RecoveryOffShown(*form));

    TypeInto(2, 5, QString::fromUtf8("Кафе"));
    EXPECT_TRUE(RecoveryOffShown(*form));
    EXPECT_TRUE(form->StatusText(0).startsWith("Recovery is off: cannot write the journal " + JournalFolder()));
    EXPECT_TRUE(form->StatusText(0).endsWith(": No space left on device"));

    ASSERT_TRUE(QFile::remove(filler));
    // The test does nothing more than free the space; the window has to try again by itself within
    // five seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!RecoveryOffShown(*form), 5000);
    EXPECT_EQ(form->StatusText(0), "Recovery is on again: unsaved changes are kept.");
    const std::optional<parlex::JournalContents> journal = DestinationPart();
    ASSERT_TRUE(journal);
    // Exactly one record, with row, key and text: the refused append must be neither lost nor
    // written twice.
    EXPECT_EQ(journal->records, (std::vector<parlex::JournalRecord>{{5, "CAFE", kCafe.toStdString()}}));
    form->hide();
    form.reset();  // its lock goes while the folder holding it is still mounted
}

}  // namespace
