// The load and save commands on both sides, on real files in a temporary folder.

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QToolButton>

#include "main_window_fixture.h"

namespace {

using parlex::BoxAnswer;
using parlex::BoxButtons;
using parlex::BoxIcon;

// The expected texts for one column, so that a test can run the same steps on both sides in a
// loop. The question and the missing text are compared with message boxes, the other three with
// the status bar.
struct Side {
    // 1 is the source and 2 the destination; column 0 holds the keys.
    int column;
    const char* question;
    const char* notReloaded;
    const char* missing;
    const char* notLoaded;
    const char* loaded;
};

// The entries stand in column order, because EnterInAPathBoxLoadsTheFileItNames finds a side by
// kSides[column - 1]. Swapping them would compare source loads with destination texts.
const Side kSides[] = {
    {1,
     "Loading source file replaces the keys and source texts. Translations follow their keys; those whose key "
     "the new file lacks are kept aside.\nContinue?",
     "Source file was not (re)loaded.",
     "Source file does not exist!", "Source file was not loaded.", "Source file was successfully loaded."},
    {2, "Loading destination file means losing all current data.\nContinue?",
     "Destination file was not (re)loaded.", "Destination file does not exist!", "Destination file was not loaded.",
     "Destination file was successfully loaded."},
};

class FileCommandsTest : public MainWindowTest {
protected:
    // Writes both files afresh and loads them, source first, since its keys make the rows that the
    // translations are matched to. On columns that are already filled both loads ask, so a test
    // that calls this again must queue the answers beforehand.
    void LoadPair()
    {
        LoadSource(WriteFile("en.lang", kSourceBytes));
        LoadDestination(WriteFile("ru.lang", kRussianBytes));
    }
    // A column other than 1 gives the destination's control, here and in ReloadButton, so callers
    // must pass 1 or 2.
    QLineEdit* PathBox(int column) { return column == 1 ? form->Edit1 : form->Edit2; }
    QToolButton* ReloadButton(int column) { return column == 1 ? form->SpeedButton7 : form->SpeedButton8; }
};

// Checks after the first load that just the source's commands are on, and after the second that
// the destination's have joined them. The fonts are compared both times to show that a load styles
// its own column.
TEST_F(FileCommandsTest, LoadingBothSidesFillsTheGridAppliesTheEntriesAndSwitchesCommandsOn)
{
    LoadSource(WriteFile("en.lang", kSourceBytes));
    EXPECT_TRUE(dialogs->boxes.empty());
    EXPECT_EQ(form->StatusText(0), "Source file was successfully loaded.");
    // Rows count from 1 here: the two INTL_ rows come first, HELLO is row 3, and the last of the
    // seven is row 7.
    EXPECT_EQ(model->rowCount(), 7);
    EXPECT_EQ(model->data(model->IndexOf(1, 5), Qt::DisplayRole).toString(), QString::fromUtf8("café"));
    EXPECT_EQ(model->Column(1).font.family(), "Liberation Sans");
    EXPECT_EQ(model->Column(1).font.pointSize(), 10);
    EXPECT_EQ(model->Column(1).headerFont.family(), "Liberation Sans");
    EXPECT_TRUE(form->SpeedButton1->isEnabled() && form->SpeedButton2->isEnabled());
    EXPECT_TRUE(form->Savesourcefile1->isEnabled() && form->Savesourcefileas1->isEnabled());
    // The destination has neither been loaded nor saved yet, so its commands must still be off.
    EXPECT_FALSE(form->SpeedButton3->isEnabled() || form->SpeedButton11->isEnabled());
    EXPECT_FALSE(form->Savedestinationfile1->isEnabled() || form->Findnextemptyentry1->isEnabled());
    EXPECT_EQ(Focused(), grid) << "what is typed next goes into a cell";

    LoadDestination(WriteFile("ru.lang", kRussianBytes));
    EXPECT_EQ(form->StatusText(0), "Destination file was successfully loaded.");
    // 204 is RUSSIAN_CHARSET, which makes the column's bytes read as CP1251.
    EXPECT_EQ(model->Column(2).charset, 204);
    EXPECT_EQ(model->Column(2).font.family(), "DejaVu Sans");
    EXPECT_EQ(model->Column(1).font.family(), "Liberation Sans");
    // The model gives decoded text, while Cell in the next line gives the stored code page bytes:
    // CC E8 F0 is "Мир" in CP1251. Comparing both ways tells a wrong decoding from a wrong load.
    EXPECT_EQ(model->data(model->IndexOf(2, 3), Qt::DisplayRole).toString(), QString::fromUtf8("Привет"));
    EXPECT_EQ(Cell(2, 4), "\xcc\xe8\xf0");
    // The Russian file has no text for CAFE, so the row exists with an empty translation.
    EXPECT_EQ(Cell(2, 5), "");
    EXPECT_TRUE(form->SpeedButton3->isEnabled() && form->SpeedButton11->isEnabled());
    EXPECT_TRUE(form->Savedestinationfile1->isEnabled() && form->Findnextemptyentry1->isEnabled());
    EXPECT_EQ(Focused(), grid);
}

TEST_F(FileCommandsTest, ReloadingAFilledColumnAsksFirstAndNoKeepsEverything)
{
    LoadPair();
    for (const Side& side : kSides) {
        // The recorded boxes add up over the rounds; without clearing them the size check below
        // would fail for the second side.
        dialogs->boxes.clear();
        dialogs->answers.push_back(BoxAnswer::No);
        const std::string before = Cell(side.column, 4);
        QTest::mouseClick(ReloadButton(side.column), Qt::LeftButton);
        ASSERT_EQ(dialogs->boxes.size(), 1u);
        EXPECT_EQ(dialogs->boxes[0].text, side.question);
        EXPECT_EQ(dialogs->boxes[0].title, "Question");
        EXPECT_EQ(dialogs->boxes[0].icon, BoxIcon::Question);
        EXPECT_EQ(dialogs->boxes[0].buttons, BoxButtons::YesNo);
        EXPECT_EQ(form->StatusText(0), side.notReloaded);
        EXPECT_EQ(Cell(side.column, 4), before);
    }
}

// Enter in a path box loads what it names, as the side's reload command: the question for a
// filled column included.
TEST_F(FileCommandsTest, EnterInAPathBoxLoadsTheFileItNames)
{
    const QString source = WriteFile("en.lang", kSourceBytes);
    const QString destination = WriteFile("ru.lang", kRussianBytes);
    // Both columns are empty when their turn comes, so neither load asks, which the empty box list
    // after the loop confirms. The source has to come first to supply the rows.
    for (const auto& [column, path] : {std::pair{1, source}, std::pair{2, destination}}) {
        SCOPED_TRACE(column);
        QTest::mouseClick(PathBox(column), Qt::LeftButton);
        Type(path);
        Press(Qt::Key_Return);
        EXPECT_EQ(form->StatusText(0), kSides[column - 1].loaded);
        EXPECT_EQ(Focused(), grid);
    }
    EXPECT_EQ(Cell(2, 4), "\xcc\xe8\xf0");
    EXPECT_TRUE(dialogs->boxes.empty());

    // Column 2 is filled now, so the same key press has to ask first. The box still names the
    // loaded file, and nothing needs to be typed.
    dialogs->answers.push_back(BoxAnswer::No);
    QTest::mouseClick(form->Edit2, Qt::LeftButton);
    // Qt reports the keypad's Enter as Key_Enter, a different key from the Key_Return used above,
    // so both need to be tried.
    Press(Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(dialogs->boxes.size(), 1u);
    EXPECT_EQ(dialogs->boxes[0].text, kSides[1].question);
    EXPECT_EQ(Cell(2, 4), "\xcc\xe8\xf0");
}

// Fixes the order of a reload: the question, then the clearing of the column, then the check for
// the file. A Yes therefore empties the column even when there is nothing to load in its place.
TEST_F(FileCommandsTest, ReloadYesWithAMissingFileClearsTheColumnThenReportsTheFile)
{
    LoadPair();
    for (const Side& side : kSides) {
        dialogs->boxes.clear();
        dialogs->answers.push_back(BoxAnswer::Yes);
        PathBox(side.column)->setText(dir.filePath("gone.lang"));
        QTest::mouseClick(ReloadButton(side.column), Qt::LeftButton);
        // Box 0 is the question answered with Yes, box 1 the report of the missing file.
        ASSERT_EQ(dialogs->boxes.size(), 2u);
        EXPECT_EQ(dialogs->boxes[1].text, side.missing);
        EXPECT_EQ(dialogs->boxes[1].title, "Error");
        EXPECT_EQ(dialogs->boxes[1].icon, BoxIcon::Warning);
        EXPECT_EQ(dialogs->boxes[1].buttons, BoxButtons::Ok);
        EXPECT_EQ(form->StatusText(0), side.notLoaded);
        EXPECT_EQ(form->Table().CountFilledEntries(side.column), 0);
        // Clearing a column takes its texts but not the keys, even when it is the source column.
        EXPECT_EQ(Cell(0, 3), "HELLO");
    }
    // A failed load disables nothing.
    EXPECT_TRUE(form->SpeedButton1->isEnabled() && form->SpeedButton3->isEnabled());
}

TEST_F(FileCommandsTest, AnEmptyPathBoxOrAFolderCountsAsAMissingFile)
{
    // The empty path names nothing and the second one exists but is a folder; both must end in the
    // same message. The source column stays empty throughout, so no question comes before the
    // error and one box is expected.
    for (const QString& path : {QString(), dir.path()}) {
        dialogs->boxes.clear();
        LoadSource(path);
        ASSERT_EQ(dialogs->boxes.size(), 1u);
        EXPECT_EQ(dialogs->boxes[0].text, "Source file does not exist!");
    }
}

TEST_F(FileCommandsTest, AFileThatExistsButCannotBeReadIsReportedAndLeavesTheTable)
{
    LoadSource(WriteFile("en.lang", kSourceBytes));
    // A regular file whose reading fails, even for root.
    LoadDestination(QStringLiteral("/proc/self/mem"));
    // The destination column is empty, so no question was asked and the error is the sole box.
    ASSERT_EQ(dialogs->boxes.size(), 1u);
    EXPECT_EQ(dialogs->boxes[0].title, "Error");
    EXPECT_EQ(dialogs->boxes[0].icon, BoxIcon::Warning);
    EXPECT_TRUE(dialogs->boxes[0].text.contains("/proc/self/mem")) << LastBoxText().toStdString();
    EXPECT_TRUE(dialogs->boxes[0].text.contains('\n')) << "the system's reason follows";
    EXPECT_EQ(form->StatusText(0), "Destination file was not loaded.");
    // The seven rows from the source load are still there: a destination that cannot be read does
    // not take the table with it.
    EXPECT_EQ(model->rowCount(), 7);
    EXPECT_FALSE(form->SpeedButton3->isEnabled());
    // Null means that no override cursor is left, so a load that fails must also take back a
    // cursor it has set.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A save in place killed in the middle left the file torn and the old bytes in a backup that
// no save holds any more: the load puts them back first and says so.
TEST_F(FileCommandsTest, ALoadMendsAFileAnInterruptedSaveLeftHalfWrittenAndSaysSo)
{
    LoadSource(WriteFile("en.lang", kSourceBytes));
    // Builds the torn file: the first 20 bytes of the old contents followed by a line that the old
    // contents do not have.
    const QString path = WriteFile("ru.lang", QByteArray(kRussianBytes).left(20) + "torn=half new\n");
    // The backup lies in the same folder under the file's own name, with a leading dot and a tag
    // behind it, and holds the complete old bytes.
    const QString backup = WriteFile(".ru.lang.parlex-backup-k1lled00", kRussianBytes);

    LoadDestination(path);

    // One message is expected both in the box and in the status bar, where it stands in place of
    // the usual report of a successful load.
    const QString told = path + " was left half-written by an interrupted save; its previous contents were "
                                "restored from " + backup;
    ASSERT_EQ(dialogs->boxes.size(), 1u);
    EXPECT_EQ(dialogs->boxes[0].text, told);
    EXPECT_EQ(form->StatusText(0), told);
    // The file on disk is whole again and the backup is gone, so a second load would find nothing
    // to mend. The text of row 3 then shows that the table was filled from the restored bytes.
    EXPECT_EQ(ReadFile(path), QByteArray(kRussianBytes));
    EXPECT_FALSE(QFileInfo::exists(backup));
    EXPECT_EQ(model->data(model->IndexOf(2, 3), Qt::DisplayRole).toString(), QString::fromUtf8("Привет"));
}

// Follows the remembered folder through three showings: one that loads, one whose reload is
// declined and one that is cancelled. The folder is stored as soon as a file is chosen, the path
// box changes once the load goes ahead.
TEST_F(FileCommandsTest, BrowsingStoresTheFolderAndLoadsEvenWhenTheReloadIsDeclined)
{
    const QString source = WriteFile("en.lang", kSourceBytes);
    dialogs->fileAnswers.push_back(source);
    QTest::mouseClick(form->SpeedButton5, Qt::LeftButton);
    ASSERT_EQ(dialogs->openDialogs.size(), 1u);
    EXPECT_EQ(dialogs->openDialogs[0].title, "Open language file");
    EXPECT_EQ(dialogs->openDialogs[0].filter, "Language file (*.lang)");
    // Nothing has been remembered yet, so the first showing gets no starting folder.
    EXPECT_EQ(dialogs->openDialogs[0].initialDir, "");
    EXPECT_EQ(form->Edit1->text(), source);
    EXPECT_EQ(parlex::ReadLastDirectory("Directory"), dir.path());
    EXPECT_EQ(form->StatusText(0), "Source file was successfully loaded.");

    // The next showing starts in the remembered folder; a declined reload keeps the table and
    // the path of its file, while the remembered folder takes the new choice.
    QDir(dir.path()).mkdir("other");
    // Its HELLO differs from the loaded one, so a load that went ahead despite the No would show
    // "Bonjour" in row 3.
    const QString other = WriteFile("other/fr.lang", "[Quillon]\r\nHELLO=Bonjour\r\n");
    dialogs->fileAnswers.push_back(other);
    dialogs->answers.push_back(BoxAnswer::No);
    // F1 gives the same command as the button above. The source column is filled by now, so the
    // question follows the file dialog.
    Press(Qt::Key_F1);
    EXPECT_EQ(dialogs->openDialogs[1].initialDir, dir.path());
    EXPECT_EQ(form->Edit1->text(), source);
    EXPECT_EQ(parlex::ReadLastDirectory("Directory"), dir.filePath("other"));
    EXPECT_EQ(form->StatusText(0), "Source file was not (re)loaded.");
    EXPECT_EQ(Cell(1, 3), "Hello");

    // Cancelling changes nothing.
    dialogs->fileAnswers.push_back(std::nullopt);
    // F5 is the destination's browse command; its path box was empty and must stay so after a
    // cancel.
    Press(Qt::Key_F5);
    EXPECT_EQ(form->Edit2->text(), "");
    EXPECT_EQ(parlex::ReadLastDirectory("Directory"), dir.filePath("other"));
}

TEST_F(FileCommandsTest, SavingTheSourceAsksAndNoTouchesNothing)
{
    const QString source = WriteFile("en.lang", kSourceBytes);
    LoadSource(source);
    // Makes the table differ from the file, so that a save carried out despite the No would show
    // in the file's bytes.
    SetCell(1, 3, "Hi");

    dialogs->answers.push_back(BoxAnswer::No);
    Press(Qt::Key_F3);
    EXPECT_EQ(LastBoxText(), "Really save source file?");
    EXPECT_EQ(form->StatusText(0), "Source file has not been saved.");
    EXPECT_EQ(ReadFile(source), kSourceBytes);

    dialogs->answers.push_back(BoxAnswer::Yes);
    QTest::mouseClick(form->SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(form->StatusText(0), "Saved source file.");
    // The line breaks on both sides prove that the whole line is HELLO=Hi, not a part of a longer
    // one.
    EXPECT_TRUE(ReadFile(source).contains("\r\nHELLO=Hi\r\n"));
    EXPECT_EQ(Focused(), grid);
}

// Saves a destination that was never loaded: the keys come from the source and the texts are
// empty. A successful save under a new name switches on the same commands as a load does.
TEST_F(FileCommandsTest, SaveDestinationAsRightAfterStartWritesKeysAndSwitchesCommandsOn)
{
    LoadSource(WriteFile("en.lang", kSourceBytes));
    // The chosen name has no extension; the file is written as new.lang, and the path box shows
    // that name.
    dialogs->fileAnswers.push_back(dir.filePath("new"));
    QTest::mouseClick(form->SpeedButton4, Qt::LeftButton);
    EXPECT_TRUE(dialogs->boxes.empty()) << "the destination side never asks";
    ASSERT_EQ(dialogs->saveDialogs.size(), 1u);
    EXPECT_EQ(dialogs->saveDialogs[0].title, "Save destination language file as");
    EXPECT_EQ(dialogs->saveDialogs[0].filter, "Language file (*.lang)");
    const QString written = dir.filePath("new.lang");
    EXPECT_EQ(form->Edit2->text(), written);
    EXPECT_EQ(form->StatusText(0), "Saved destination file.");
    EXPECT_TRUE(ReadFile(written).startsWith("[Quillon]\r\nINTL_FONT=\r\n"));
    EXPECT_TRUE(form->SpeedButton3->isEnabled() && form->SpeedButton11->isEnabled());
    EXPECT_TRUE(form->Savedestinationfile1->isEnabled() && form->Findnextemptyentry1->isEnabled());
    EXPECT_EQ(parlex::ReadLastDirectory("Directory"), dir.path());
}

TEST_F(FileCommandsTest, SaveSourceAsAsksAfterTheDialogAndHasStoredTheFolderAlready)
{
    LoadSource(WriteFile("en.lang", kSourceBytes));
    QDir(dir.path()).mkdir("out");
    // Another extension is replaced, not extended: copy.txt becomes copy.lang.
    dialogs->fileAnswers.push_back(dir.filePath("out/copy.txt"));
    dialogs->answers.push_back(BoxAnswer::No);
    Press(Qt::Key_F4);
    EXPECT_EQ(dialogs->saveDialogs[0].title, "Save source language file as");
    EXPECT_EQ(LastBoxText(), "Really save source file?");
    // The folder was stored when the dialog closed, before the question, so the No does not take
    // it back. The file itself must not appear.
    EXPECT_EQ(parlex::ReadLastDirectory("Directory"), dir.filePath("out"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("out/copy.lang")));

    dialogs->fileAnswers.push_back(dir.filePath("out/copy.txt"));
    dialogs->answers.push_back(BoxAnswer::Yes);
    Press(Qt::Key_F4);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("out/copy.lang")));
    EXPECT_EQ(form->Edit1->text(), dir.filePath("out/copy.lang"));
}

TEST_F(FileCommandsTest, AFailedSaveShowsTheWritersErrorAndChangesNothing)
{
    LoadSource(WriteFile("en.lang", kSourceBytes));
    // A folder that does not exist cannot take the file.
    const QString target = dir.filePath("missing/out.lang");
    // The button is disabled because no destination has been loaded or saved, so the click does
    // nothing, even with a path in the box.
    form->Edit2->setText(target);
    QTest::mouseClick(form->SpeedButton3, Qt::LeftButton);  // still disabled
    EXPECT_TRUE(dialogs->boxes.empty());

    // A text unlike the chosen target, to show below that a failed save does not put its target
    // into the path box.
    form->Edit2->setText("typed.lang");
    dialogs->fileAnswers.push_back(target);
    QTest::mouseClick(form->SpeedButton4, Qt::LeftButton);
    ASSERT_EQ(dialogs->boxes.size(), 1u);
    const FakeDialogs::Box& box = dialogs->boxes[0];
    EXPECT_EQ(box.title, "parlex");
    EXPECT_EQ(box.icon, BoxIcon::Error);
    EXPECT_TRUE(box.text.startsWith("nach " + target + " kann nicht geschrieben werden")) << box.text.toStdString();
    EXPECT_TRUE(box.text.endsWith('.'));
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_EQ(form->Edit2->text(), "typed.lang");
    // The status bar still holds the report of the load, since a failed save writes none of its
    // own.
    EXPECT_EQ(form->StatusText(0), "Source file was successfully loaded.");
    EXPECT_FALSE(form->SpeedButton3->isEnabled());
    // After a failure the focus is in the path box, whereas a successful save gives it to the
    // grid.
    EXPECT_EQ(Focused(), form->Edit2);
}

TEST_F(FileCommandsTest, ATextTypedInCyrillicIsSavedInTheDestinationCodePage)
{
    LoadPair();
    const QString destination = form->Edit2->text();
    ClickCell(2, 5);
    Type(QString::fromUtf8("Ёж"));
    Press(Qt::Key_Return);
    // In CP1251 Ё is A8 and ж is E6, so two typed characters are stored as two bytes.
    EXPECT_EQ(Cell(2, 5), "\xa8\xe6");
    // An edit still open is part of what the save writes.
    ClickCell(2, 4);
    Type(QString::fromUtf8("Мир!"));
    // The editor on WORLD is still open here; the save has to store its text before it writes the
    // file.
    Press(Qt::Key_F7);
    EXPECT_EQ(form->StatusText(0), "Saved destination file.");
    const QByteArray written = ReadFile(destination);
    // Both edits in one stretch of bytes: the one closed with Return and the one closed by the
    // save, with nothing between their lines.
    EXPECT_TRUE(written.contains("\r\nWORLD=\xcc\xe8\xf0!\r\nCAFE=\xa8\xe6\r\n")) << written.toStdString();
    EXPECT_TRUE(written.contains("\r\nHELLO=\xcf\xf0\xe8\xe2\xe5\xf2\r\n"));
}

// The open editor belongs to the column being replaced. If it stored its text after the load,
// "stale" would overwrite the freshly loaded "Мир".
TEST_F(FileCommandsTest, AnEditOpenDuringALoadIsClosedWithoutStoringItsOldText)
{
    LoadPair();
    ClickCell(2, 4);
    Type("stale");
    ASSERT_TRUE(grid->IsEditing());
    dialogs->answers.push_back(BoxAnswer::Yes);
    QTest::mouseClick(form->SpeedButton8, Qt::LeftButton);
    EXPECT_EQ(form->StatusText(0), "Destination file was successfully loaded.");
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(Cell(2, 4), "\xcc\xe8\xf0");
}

// The counterpart of the test above: the open editor is in the source column, which a destination
// load does not replace, so what was typed there must be kept.
TEST_F(FileCommandsTest, AnEditOpenInTheOtherColumnDuringALoadIsStored)
{
    LoadPair();
    ClickCell(1, 4);
    Type("kept");
    ASSERT_TRUE(grid->IsEditing());
    dialogs->answers.push_back(BoxAnswer::Yes);
    QTest::mouseClick(form->SpeedButton8, Qt::LeftButton);
    EXPECT_EQ(form->StatusText(0), "Destination file was successfully loaded.");
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(Cell(1, 4), "kept");
    EXPECT_EQ(Cell(2, 4), "\xcc\xe8\xf0");
}

TEST_F(FileCommandsTest, TheDestinationCharsetFollowsTheIntlCharsetRowsOnly)
{
    LoadPair();
    ASSERT_EQ(model->Column(2).charset, 204);
    // Without an INTL_CHARSET row (the source file lacks the key) the column keeps its charset.
    dialogs->answers.push_back(BoxAnswer::Yes);
    LoadSource(WriteFile("bare.lang", "[Quillon]\r\nHELLO=Hello\r\n"));
    LoadDestination(WriteFile("greek.lang", "[Quillon]\r\nHELLO=\xe1\r\n"));
    // The table now has the single row HELLO and none that names a charset, so 204 stays from the
    // earlier load.
    EXPECT_EQ(model->Column(2).charset, 204);
    // E1 is "б" in CP1251 but "α" in the Greek code page, so this shows which one decodes the
    // text. HELLO is row 1 here, as bare.lang has no other key.
    EXPECT_EQ(model->data(model->IndexOf(2, 1), Qt::DisplayRole).toString(), QString::fromUtf8("б"));

    // With the row but an empty destination text: DEFAULT_CHARSET.
    dialogs->answers.push_back(BoxAnswer::Yes);
    LoadSource(WriteFile("en.lang", kSourceBytes));
    dialogs->answers.push_back(BoxAnswer::Yes);
    LoadDestination(WriteFile("plain.lang", "[Quillon]\r\nHELLO=x\r\n"));
    // en.lang brings the INTL_CHARSET row back and plain.lang gives it no text, so the charset
    // goes from 204 to 1.
    EXPECT_EQ(model->Column(2).charset, 1);
}

TEST_F(FileCommandsTest, AfterALoadOrASaveWhatIsTypedGoesIntoTheCurrentCell)
{
    LoadPair();
    const QString destination = form->Edit2->text();
    ClickCell(2, 5);
    Press(Qt::Key_F7);
    ASSERT_EQ(form->StatusText(0), "Saved destination file.");
    // Typed without another click: if the save had left the focus in the path box, the text would
    // end up there, which the check of Edit2 would show.
    Type(QString::fromUtf8("Кафе"));
    Press(Qt::Key_Return);
    EXPECT_EQ(form->Edit2->text(), destination);
    EXPECT_EQ(Cell(2, 5), "\xca\xe0\xf4\xe5");

    // A reload by its button: typing goes into the grid, not into the path that was loaded.
    dialogs->answers.push_back(BoxAnswer::Yes);
    QTest::mouseClick(form->SpeedButton8, Qt::LeftButton);
    ASSERT_EQ(form->StatusText(0), "Destination file was successfully loaded.");
    Type("Mir");
    Press(Qt::Key_Return);
    EXPECT_EQ(form->Edit2->text(), destination);
    // The row is asked of the grid, since this test does not settle which row is current after a
    // reload.
    EXPECT_EQ(Cell(2, grid->CurrentRow()), "Mir");
}

// A text with a line break that reached the table anyway stops the save and becomes current.
TEST_F(FileCommandsTest, ASaveThatMeetsALineBreakNamesTheKeyAndShowsTheCell)
{
    // One case for each side: the column and row that get the line break, the key that saves that
    // side and the name the error must give.
    const struct {
        int column;
        Qt::Key save;
        int row;
        const char* key;
    } cases[] = {{2, Qt::Key_F7, 4, "WORLD"}, {1, Qt::Key_F3, 6, "EMPTY_6"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // In the second round both columns are still filled, so the source and the destination
        // load each need a Yes. In the first round the table is empty and queued answers would be
        // left over for the later questions.
        if (!form->Table().Cell(1, 3).empty())
            dialogs->answers.insert(dialogs->answers.end(), {BoxAnswer::Yes, BoxAnswer::Yes});
        LoadPair();
        const QString path = PathBox(c.column)->text();
        const QByteArray before = ReadFile(path);
        // Puts the text straight into the table, since the line break is meant to get past the
        // editor.
        SetCell(c.column, c.row, "two\nlines");
        // Moves the current cell to row 2 and then the focus to the path box, so that the checks
        // below can pass only if the failed save itself brings both to the offending cell.
        ClickCell(c.column, 2);
        QTest::mouseClick(PathBox(c.column), Qt::LeftButton);
        dialogs->boxes.clear();
        if (c.column == 1)
            dialogs->answers.push_back(BoxAnswer::Yes);  // "Really save source file?"
        Press(c.save);
        ASSERT_FALSE(dialogs->boxes.empty());
        // The last box is looked at because saving the source shows its question before the error.
        EXPECT_EQ(dialogs->boxes.back().icon, BoxIcon::Error);
        EXPECT_TRUE(LastBoxText().endsWith(QStringLiteral("\nthe text of \"%1\" holds a line break.").arg(c.key)))
            << LastBoxText().toStdString();
        // The save stops without touching the file: its bytes are the ones from before.
        EXPECT_EQ(ReadFile(path), before);
        EXPECT_EQ(grid->CurrentColumn(), c.column);
        EXPECT_EQ(grid->CurrentRow(), c.row);
        EXPECT_EQ(Focused(), grid);

        // Mended in place, the save goes through.
        Press(Qt::Key_F2);
        // The typing takes the place of the whole two-line text, as the file must end up with
        // exactly "mended" for this key.
        Type("mended");
        Press(Qt::Key_Return);
        // The source asks again on the second try; the earlier Yes was used up by the save that
        // failed.
        if (c.column == 1)
            dialogs->answers.push_back(BoxAnswer::Yes);
        Press(c.save);
        EXPECT_EQ(form->StatusText(0), c.column == 1 ? "Saved source file." : "Saved destination file.");
        EXPECT_TRUE(ReadFile(path).contains(QByteArray("\r\n") + c.key + "=mended\r\n"));
    }
}

}  // namespace
