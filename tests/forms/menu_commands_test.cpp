// Find next empty entry, fill, the font and charset commands, manual and about.

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <functional>

#include "About.h"
#include "Fill.h"
#include "main_window_fixture.h"

namespace {

using parlex::BoxIcon;

// Rows 1..9: destination texts empty in rows 1, 3, 6 and 9.
const QByteArray kSparseSource =
    "[Quillon]\r\nK1=s1\r\nK2=s2\r\nK3=s3\r\nK4=s4\r\nK5=s5\r\nK6=s6\r\nK7=s7\r\nK8=s8\r\nK9=s9\r\n";
// K1, K3, K6 and K9 are absent here rather than present with empty values; their rows come from
// the source file.
const QByteArray kSparseDestination = "[Quillon]\r\nK2=d2\r\nK4=d4\r\nK5=d5\r\nK7=d7\r\nK8=d8\r\n";

// Runs the commands through their shortcuts, menu actions and buttons, and checks the stored bytes
// as well as what the window shows. Font choices and message boxes go through the fake dialogs,
// whose answers are queued before the command. The fill and about forms are real modal dialogs, so
// a timer set beforehand has to operate and close them.
class SpecialCommandsTest : public MainWindowTest {
protected:
    void LoadSparsePair()
    {
        LoadSource(WriteFile("en.lang", kSparseSource));
        LoadDestination(WriteFile("de.lang", kSparseDestination));
    }
    // Moves the current cell directly, without a mouse click, after giving the grid the focus.
    void SelectCell(int column, int row)
    {
        grid->setFocus();
        grid->setCurrentIndex(model->IndexOf(column, row));
    }
};

TEST_F(SpecialCommandsTest, FindNextEmptyEntryMovesRowFirstThenColumn)
{
    LoadSparsePair();
    SelectCell(1, 6);
    // Created after SelectCell, so that it records only the selections the command makes.
    QSignalSpy selections(grid, &TranslationGrid::CellSelected);
    Press(Qt::Key_F11);
    // Rows 7 and 8 have texts, so the search from row 6 ends at row 9. The row changes first,
    // still in column 1, and then the column.
    ASSERT_EQ(selections.size(), 2);
    EXPECT_EQ(selections[0], (QList<QVariant>{1, 9}));
    EXPECT_EQ(selections[1], (QList<QVariant>{2, 9}));
    EXPECT_EQ(grid->CurrentColumn(), 2);
    EXPECT_EQ(grid->CurrentRow(), 9);
    EXPECT_EQ(form->Label4->text(), "");
    EXPECT_FALSE(grid->IsEditing());

    // Already in column 2: one move. Nothing below: no move, no wrap to the top, and the
    // status bar says the way down is done.
    SelectCell(2, 4);
    // SelectCell has just caused a selection of its own, which must not be counted.
    selections.clear();
    QTest::mouseClick(form->SpeedButton11, Qt::LeftButton);
    ASSERT_EQ(selections.size(), 1);
    EXPECT_EQ(selections[0], (QList<QVariant>{2, 6}));
    SelectCell(2, 9);
    selections.clear();
    form->Findnextemptyentry1->trigger();
    EXPECT_TRUE(selections.empty());
    EXPECT_EQ(grid->CurrentRow(), 9);
    EXPECT_EQ(form->StatusText(0), "No more empty translations.");
    EXPECT_TRUE(dialogs->boxes.empty());
}

TEST_F(SpecialCommandsTest, AfterFindNextEmptyEntryTypingEditsTheFoundCell)
{
    LoadSparsePair();
    const QString path = form->Edit2->text();
    SelectCell(1, 4);
    // The rounds build on each other: F11 goes from row 4 to row 6, where "neu" is typed; the
    // button then starts from there and finds row 9, since row 6 is no longer empty.
    for (const auto& find : std::vector<std::function<void()>>{
             [] { Press(Qt::Key_F11); }, [&] { QTest::mouseClick(form->SpeedButton11, Qt::LeftButton); }}) {
        const int found = grid->CurrentRow() == 4 ? 6 : 9;
        QTest::mouseClick(form->Edit2, Qt::LeftButton);  // where the typing went astray
        find();
        // The search has to take the focus back from the path field; otherwise the typed text
        // would change the path, which is compared below.
        EXPECT_EQ(Focused(), grid);
        Type("neu");
        Press(Qt::Key_Return);
        EXPECT_EQ(Cell(2, found), "neu");
        EXPECT_EQ(form->Edit2->text(), path);
    }
}

TEST_F(SpecialCommandsTest, FindNextEmptyEntryWithARefusedEditShowsOneBoxAndStays)
{
    LoadSparsePair();
    ClickCell(2, 2);
    Type(QString::fromUtf8("日本"));
    // The open edit must be finished before the search can move. Its text cannot be stored in the
    // column's code page, so the editor stays open, the row stays current and the old "d2" is
    // kept.
    Press(Qt::Key_F11);
    EXPECT_EQ(dialogs->boxes.size(), 1u);
    EXPECT_TRUE(grid->IsEditing());
    EXPECT_EQ(grid->CurrentRow(), 2);
    EXPECT_EQ(Cell(2, 2), "d2");
}

// Row 1 is empty too, but the search begins below the current row, so even from the top it goes to
// row 3.
TEST_F(SpecialCommandsTest, FindNextEmptyEntryNeverFindsRowOne)
{
    LoadSparsePair();
    SelectCell(2, 1);
    Press(Qt::Key_F11);
    EXPECT_EQ(grid->CurrentRow(), 3);
}

TEST_F(SpecialCommandsTest, TheFillDialogFillsEveryEmptyDestinationTextInItsCodePage)
{
    // Being local, the dialog is destroyed before the fixture's form, which is its parent.
    TFillForm fillForm(form.get());
    form->SetFillForm(&fillForm);
    LoadSource(WriteFile("en.lang", kSourceBytes));
    LoadDestination(WriteFile("ru.lang", kRussianBytes));
    bool wasModal = false;
    // The key press below does not return until the dialog closes, so the zero timer is set first
    // and fires inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        wasModal = fillForm.isModal() && fillForm.isVisible();
        fillForm.Edit1->setText(QString::fromUtf8("Пусто"));
        QTest::mouseClick(fillForm.Button1, Qt::LeftButton);
    });
    Press(Qt::Key_F12);
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(fillForm.isVisible());
    // The five letters are stored as five CP1251 bytes, in rows 5 and 7 alike; row 4 already had a
    // text and keeps it.
    EXPECT_EQ(Cell(2, 5), "\xcf\xf3\xf1\xf2\xee");
    EXPECT_EQ(Cell(2, 7), "\xcf\xf3\xf1\xf2\xee");
    EXPECT_EQ(Cell(2, 4), "\xcc\xe8\xf0");
    EXPECT_EQ(model->data(model->IndexOf(2, 6), Qt::DisplayRole).toString(), QString::fromUtf8("Пусто"));

    // A text the code page cannot hold fills nothing, and stays in the open dialog.
    dialogs->answers.clear();
    // Row 6 is emptied again, so that the second fill has a row it could change.
    SetCell(2, 6, "");
    bool stillOpen = false;
    QTimer::singleShot(0, [&] {
        fillForm.Edit1->setText(QString::fromUtf8("日本"));
        QTest::mouseClick(fillForm.Button1, Qt::LeftButton);
        // Noted before close(), which is needed for trigger() to return.
        stillOpen = fillForm.isVisible() && fillForm.Edit1->text() == QString::fromUtf8("日本");
        fillForm.close();
    });
    form->Fillallemptyentries1->trigger();
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(dialogs->boxes.size(), 1u);
    EXPECT_EQ(dialogs->boxes[0].title, "Error");
    EXPECT_EQ(Cell(2, 6), "");
}

TEST_F(SpecialCommandsTest, AChosenFaceGoesIntoTheIntlFontRowAndIsSaved)
{
    LoadSource(WriteFile("en.lang", kSourceBytes));
    LoadDestination(WriteFile("ru.lang", kRussianBytes));
    dialogs->fontAnswers.push_back(QFont("Liberation Serif"));
    Press(Qt::Key_F10);
    // Row 1 is the INTL_FONT row in both files; only the destination's column takes the new face.
    EXPECT_EQ(Cell(2, 1), "Liberation Serif");
    EXPECT_EQ(Cell(1, 1), "Liberation Sans");
    EXPECT_EQ(model->Column(2).font.family(), "Liberation Serif");
    EXPECT_EQ(model->Column(2).headerFont.family(), "Liberation Serif");
    Press(Qt::Key_F7);
    // F7 has saved the destination, so the file on disk must contain the new face.
    EXPECT_TRUE(ReadFile(form->Edit2->text()).contains("\r\nINTL_FONT=Liberation Serif\r\n"));

    // Cancelled: nothing changes.
    dialogs->fontAnswers.push_back(std::nullopt);
    QTest::mouseClick(form->SpeedButton9, Qt::LeftButton);
    // The count shows that the button did open a second dialog, so the unchanged cell is due to
    // the cancelling.
    EXPECT_EQ(dialogs->fontDialogs, 2);
    EXPECT_EQ(Cell(1, 1), "Liberation Sans");
}

TEST_F(SpecialCommandsTest, UndoingAFaceChoiceShowsTheColumnInItsFormerFace)
{
    LoadSource(WriteFile("en.lang", kSourceBytes));
    LoadDestination(WriteFile("ru.lang", kRussianBytes));
    dialogs->fontAnswers.push_back(QFont("Liberation Serif"));
    Press(Qt::Key_F10);
    ASSERT_EQ(model->Column(2).font.family(), "Liberation Serif");
    // One undo has to restore three things together: the text of the row, the column's font and
    // its header font.
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Cell(2, 1), "DejaVu Sans");
    EXPECT_EQ(model->Column(2).font.family(), "DejaVu Sans");
    EXPECT_EQ(model->Column(2).headerFont.family(), "DejaVu Sans");
    Press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(model->Column(2).font.family(), "Liberation Serif");
    EXPECT_EQ(model->Column(1).font.family(), "Liberation Sans");

    // OK on the face the column already has is no step.
    Press(Qt::Key_Z, Qt::ControlModifier);
    // The undo above brought DejaVu Sans back and left no step to undo, so a step recorded for the
    // same face would enable Undo and mark the window as modified.
    dialogs->fontAnswers.push_back(QFont("DejaVu Sans"));
    Press(Qt::Key_F10);
    EXPECT_FALSE(form->Undo1->isEnabled());
    EXPECT_FALSE(form->isWindowModified());
}

TEST_F(SpecialCommandsTest, AChosenFaceWithoutAnIntlFontRowChangesNothing)
{
    // Without an INTL_FONT line, row 1 is the ordinary entry HELLO, which the chosen face must not
    // overwrite.
    LoadSource(WriteFile("en.lang", "[Quillon]\r\nHELLO=Hello\r\n"));
    const QFont before = model->Column(1).font;
    dialogs->fontAnswers.push_back(QFont("Liberation Serif"));
    form->Setsourcefilefont1->trigger();
    EXPECT_EQ(model->Column(1).font, before);
    EXPECT_EQ(Cell(1, 1), "Hello");
    // Not even a face the column's code page cannot hold brings a complaint.
    dialogs->fontAnswers.push_back(QFont(QString::fromUtf8("Шрифт")));
    form->Setsourcefilefont1->trigger();
    EXPECT_TRUE(dialogs->boxes.empty());
}

TEST_F(SpecialCommandsTest, UpdateCharsetTakesANameTypedInPlace)
{
    LoadSource(WriteFile("en.lang", kSourceBytes));
    LoadDestination(WriteFile("ru.lang", kRussianBytes));
    ClickCell(2, 2);
    // No Return follows, so the edit is still open when Ctrl+U arrives, and the command has to
    // take the typed name into the cell before reading it.
    Type("GREEK_CHARSET");
    Press(Qt::Key_U, Qt::ControlModifier);
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(model->Column(2).charset, 161);
    // The bytes CC E8 F0 are unchanged; read as Cyrillic they are "Мир", read as Greek they are
    // "Μθπ".
    EXPECT_EQ(model->data(model->IndexOf(2, 4), Qt::DisplayRole).toString(), QString::fromUtf8("Μθπ"));
    // The focus stays on the cell: what is typed next is its translation, not a path.
    EXPECT_EQ(Focused(), grid);
    EXPECT_EQ(grid->CurrentColumn(), 2);
    EXPECT_EQ(grid->CurrentRow(), 2);
    const QString path = form->Edit1->text();
    Type("GREEK_CHARSET");
    EXPECT_EQ(grid->EditColumn(), 2);
    Press(Qt::Key_Return);
    EXPECT_EQ(form->Edit1->text(), path);

    ClickCell(2, 2);
    Type("greek_charset");
    Press(Qt::Key_U, Qt::ControlModifier);
    // A name that is not recognised gives 1, the value of DEFAULT_CHARSET in Windows, rather than
    // keeping the Greek 161.
    EXPECT_EQ(model->Column(2).charset, 1) << "names are case-sensitive";
}

TEST_F(SpecialCommandsTest, TheManualOpensFromTheProgramsFolderOrIsReportedMissing)
{
    // Held until the test ends, because the test deletes and creates a file in the program's
    // folder, not in its own directory.
    const auto manualLock = LockManual();
    const QString manual = QCoreApplication::applicationDirPath() + "/readme.htm";
    QFile::remove(manual);
    form->Manual1->trigger();
    ASSERT_EQ(dialogs->boxes.size(), 1u);
    EXPECT_EQ(dialogs->boxes[0].text, "Manual cannot be found!");
    EXPECT_EQ(dialogs->boxes[0].title, "Error");
    EXPECT_EQ(dialogs->boxes[0].icon, BoxIcon::Warning);
    EXPECT_TRUE(dialogs->openedDocuments.empty());
    EXPECT_EQ(form->StatusText(0), "Ready.");

    QFile file(manual);
    // An empty file will do, since the fake dialogs only record which document was to be opened.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString workingFolder = QDir::currentPath();
    // The working folder is moved elsewhere to show that the manual is looked for beside the
    // program. It is restored, and the file removed, before the assertions, which could leave the
    // test early.
    QDir::setCurrent(dir.path());
    form->Manual1->trigger();
    QDir::setCurrent(workingFolder);
    QFile::remove(manual);
    ASSERT_EQ(dialogs->openedDocuments.size(), 1u);
    EXPECT_EQ(dialogs->openedDocuments[0], manual);
    // Still the one box from the missing manual; opening it adds none.
    EXPECT_EQ(dialogs->boxes.size(), 1u);
}

TEST_F(SpecialCommandsTest, AboutShowsTheAboutBoxModally)
{
    TAboutForm aboutForm(form.get());
    form->SetAboutForm(&aboutForm);
    bool wasModal = false;
    // Set before the trigger, which returns only after the timer has closed the box.
    QTimer::singleShot(0, [&] {
        wasModal = aboutForm.isModal() && aboutForm.isVisible();
        aboutForm.close();
    });
    form->About1->trigger();
    EXPECT_TRUE(wasModal);
}

}  // namespace
