// The keys translators know from other editors: Ctrl+Enter, Ctrl+Up/Down,
// Ctrl+Shift+Up/Down and Ctrl+S, pressed as a user presses them.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <map>

#include "ProblemMarks.h"
#include "main_window_fixture.h"

namespace {

// Rows 1 ONE, 2 TWO (its %s lost: a problem), 3 THREE (empty), 4 FOUR, 5 FIVE (empty), 6 SIX.
const QByteArray kEnglish = "[App]\r\nONE=One\r\nTWO=Two %s\r\nTHREE=Three\r\nFOUR=Four\r\nFIVE=Five\r\nSIX=Six\r\n";
const QByteArray kGerman = "[App]\r\nONE=Eins\r\nTWO=Zwei\r\nFOUR=Vier\r\nSIX=Sechs\r\n";

class EntryKeysTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        LoadSource(WriteFile("en.lang", kEnglish));
        LoadDestination(germanPath = WriteFile("de.lang", kGerman));
        for (int wait = 0; wait < 500 && form->Problems()->Checking(); ++wait)
            QTest::qWait(10);
        grid->setFocus();
    }

    void ExpectAt(int row)
    {
        EXPECT_EQ(grid->CurrentRow(), row);
        EXPECT_EQ(grid->CurrentColumn(), 2);
        EXPECT_FALSE(grid->IsEditing());
        EXPECT_EQ(Focused(), grid);
    }

    QString germanPath;
};

TEST_F(EntryKeysTest, CtrlEnterCommitsAndGoesToTheNextEmptyEntry)
{
    ClickCell(2, 1);
    ASSERT_TRUE(grid->IsEditing());
    Type("Ein");
    Press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(Cell(2, 1), "Ein");
    ExpectAt(3);

    Type("Drei");  // typing opens the edit; the keypad's Enter commits as well
    Press(Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(Cell(2, 3), "Drei");
    ExpectAt(5);

    Press(Qt::Key_Return, Qt::ControlModifier);  // nothing open: only the move
    ExpectAt(5);
    EXPECT_EQ(form->StatusText(0), "No empty entry below.");

    // A text long enough for the long-text editor leaves the key to the window as well.
    SetCell(2, 5, std::string(TranslationGrid::kLongTextLength, 'x'));
    SetCell(2, 3, "");
    ClickCell(2, 5);
    ASSERT_EQ(Focused(), grid->LongEditor());
    Type("y");
    Press(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(Cell(2, 5), "y");
    ExpectAt(4);
    ClickCell(2, 2);
    Press(Qt::Key_Return, Qt::ControlModifier);
    ExpectAt(3);
}

TEST_F(EntryKeysTest, CtrlUpAndDownStepThroughTheShownEntries)
{
    ClickCell(1, 3);  // an edit of the source text is stored on the way
    Type("x");
    Press(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(Cell(1, 3), "x");
    ExpectAt(4);
    Press(Qt::Key_Up, Qt::ControlModifier);
    ExpectAt(3);

    ClickCell(2, 6);
    Press(Qt::Key_Down, Qt::ControlModifier);  // nothing past either end
    ExpectAt(6);
    ClickCell(2, 1);
    Press(Qt::Key_Up, Qt::ControlModifier);
    ExpectAt(1);

    form->Emptytranslations1->trigger();  // rows 3 and 5 shown
    ClickCell(2, 3);
    Press(Qt::Key_Down, Qt::ControlModifier);
    ExpectAt(5);
}

TEST_F(EntryKeysTest, CtrlShiftUpAndDownGoToEntriesEmptyOrWithAProblem)
{
    ASSERT_TRUE(form->Problems()->HasProblems(2));
    ClickCell(2, 1);
    Press(Qt::Key_Escape);
    for (int expected : {2, 3, 5}) {
        Press(Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
        ExpectAt(expected);
    }
    Press(Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
    ExpectAt(5);
    EXPECT_EQ(form->StatusText(0), "No empty entry or problem below.");
    for (int expected : {3, 2}) {
        Press(Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
        ExpectAt(expected);
    }
    Press(Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    ExpectAt(2);
    EXPECT_EQ(form->StatusText(0), "No empty entry or problem above.");

    // A translation typed into an empty entry takes it off the way, stored as the key goes.
    ClickCell(2, 3);
    Type("Drei");
    Press(Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
    ExpectAt(5);
    Press(Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    ExpectAt(2);
}

TEST_F(EntryKeysTest, CtrlSAndF7SaveTheDestinationFile)
{
    for (Qt::Key key : {Qt::Key_S, Qt::Key_F7}) {
        const QByteArray text = key == Qt::Key_S ? "Drei" : "DREI";
        ClickCell(2, 3);
        Type(QString::fromLatin1(text));
        Press(key, key == Qt::Key_S ? Qt::ControlModifier : Qt::NoModifier);
        EXPECT_TRUE(ReadFile(germanPath).contains("THREE=" + text + "\r\n")) << text.constData();
        EXPECT_EQ(form->StatusText(0), "Saved destination file.");
    }
    EXPECT_TRUE(form->Savedestinationfile1->text().endsWith("\tF7, Ctrl+S"));
}

// Each key names one command of the window.
TEST_F(EntryKeysTest, NoTwoMenuItemsShareAKey)
{
    std::map<QString, QString> owners;
    for (QAction* item : form->MainMenu1->findChildren<QAction*>()) {
        for (const QKeySequence& key : item->shortcuts()) {
            const auto [owner, fresh] = owners.emplace(key.toString(), item->text());
            EXPECT_TRUE(fresh) << key.toString().toStdString() << ": " << owner->second.toStdString() << " and "
                               << item->text().toStdString();
        }
    }
    for (const char* key : {"Ctrl+Return", "Ctrl+Enter", "Ctrl+Up", "Ctrl+Down", "Ctrl+Shift+Up", "Ctrl+Shift+Down", "Ctrl+S", "F7"})
        EXPECT_EQ(owners.count(QString::fromLatin1(key)), 1u) << key;
}

}  // namespace
