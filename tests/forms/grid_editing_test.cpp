// The grid: in-place editing keys, IntlEntry colours, the editor's style, the content label
// and the line number.

#include <QHeaderView>
#include <functional>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSignalSpy>

#include "main_window_fixture.h"

namespace {

using parlex::BoxIcon;

// Fixture for the in-place editing tests. Each test starts with both text columns loaded, column 1
// from the source and column 2 from the cp1251 destination. Cells are addressed as column, then
// row, with the key in column 0 and the header as row 0.
class GridEditingTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        LoadSource(WriteFile("en.lang", kSourceBytes));
        LoadDestination(WriteFile("ru.lang", kRussianBytes));
        // Whatever boxes the loads recorded are dropped, so the tests can count boxes from zero or
        // expect none at all.
        dialogs->boxes.clear();
    }
    QLineEdit* Editor() { return form->EditCellEditor1; }
};

TEST_F(GridEditingTest, TypingOverACellReplacesItsTextAndF2AppendsToIt)
{
    ClickCell(1, 3);
    Press(Qt::Key_Return);  // the click opened an edit; committing it unchanged stores nothing
    EXPECT_EQ(Cell(1, 3), "Hello");
    // The keyboard must be back on the grid here: the next key has to open a new edit, not land in
    // one still open.
    ASSERT_EQ(Focused(), grid);
    Type("x");
    ASSERT_TRUE(grid->IsEditing());
    EXPECT_EQ(Editor()->text(), "x");
    Press(Qt::Key_Return);
    EXPECT_EQ(Cell(1, 3), "x");
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(grid->CurrentRow(), 3) << "Enter keeps the current cell";

    Press(Qt::Key_Down);
    Press(Qt::Key_F2);
    ASSERT_TRUE(grid->IsEditing()) << "F2 in the grid opens the editor, it does not reload";
    EXPECT_EQ(Editor()->selectedText(), "World");
    // F2 leaves all of "World" selected, so End has to drop the selection first; typing straight
    // away would give "!" instead of "World!".
    Press(Qt::Key_End);
    Type("!");
    Press(Qt::Key_Return);
    EXPECT_EQ(Cell(1, 4), "World!");
    EXPECT_TRUE(dialogs->boxes.empty());

    // Backspace opens the editor in the same way as F2, with the text selected and still whole;
    // the key that opens it erases nothing.
    Press(Qt::Key_Backspace);
    ASSERT_TRUE(grid->IsEditing());
    EXPECT_EQ(Editor()->selectedText(), "World!");
}

TEST_F(GridEditingTest, AClickOpensTheEditorWithTheWholeTextSelected)
{
    ClickCell(2, 3);
    ASSERT_TRUE(grid->IsEditing());
    EXPECT_EQ(Editor()->text(), QString::fromUtf8("Привет"));
    EXPECT_EQ(Editor()->selectedText(), QString::fromUtf8("Привет"));
    EXPECT_EQ(Focused(), Editor());
    // visualRect is in the viewport's coordinates, so equality means the editor covers exactly the
    // cell that was clicked.
    EXPECT_EQ(Editor()->geometry(), grid->visualRect(model->IndexOf(2, 3)));
}

TEST_F(GridEditingTest, ArrowKeysCommitAndMoveAtTheEdgesOfTheText)
{
    ClickCell(1, 3);
    Type("a");
    Press(Qt::Key_Down);
    EXPECT_EQ(Cell(1, 3), "a");
    EXPECT_EQ(grid->CurrentRow(), 4);
    EXPECT_FALSE(grid->IsEditing());

    // Down closed the first edit, so this key opens a new one at row 4 holding just "b", with the
    // caret at position 1. The first Left takes it to 0, and only the second finds it at the edge.
    Type("b");
    Press(Qt::Key_Left);  // caret behind the "b": moves the caret only
    EXPECT_TRUE(grid->IsEditing());
    Press(Qt::Key_Left);  // caret at the start: commits and moves
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(Cell(1, 4), "b");
    EXPECT_EQ(grid->CurrentColumn(), 1) << "never onto the key column";

    // The caret stands behind the single "c", already at the right edge, so one Right both commits
    // and moves to column 2.
    Type("c");
    Press(Qt::Key_Right);
    EXPECT_EQ(Cell(1, 4), "c");
    EXPECT_EQ(grid->CurrentColumn(), 2);

    ClickCell(2, 7);
    Type("d");
    Press(Qt::Key_Down);
    EXPECT_EQ(Cell(2, 7), "d");
    EXPECT_EQ(grid->CurrentRow(), 7) << "Down on the last row commits and stays";

    // Getting "e" below and not "de" shows that Down ended the edit even though there was no row
    // to move to.
    Type("e");
    Press(Qt::Key_Up);
    EXPECT_EQ(Cell(2, 7), "e");
    EXPECT_EQ(grid->CurrentRow(), 6);
}

TEST_F(GridEditingTest, TakingTheFocusAwayCommits)
{
    ClickCell(1, 3);
    Type("typed");
    // No key ends this edit; the line edit taking the focus is what makes the grid store the text.
    QTest::mouseClick(form->Edit1, Qt::LeftButton);
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(Cell(1, 3), "typed");

    // A click on another cell commits the edit and opens one there.
    ClickCell(1, 4);
    Type("moved");
    ClickCell(2, 4);
    EXPECT_EQ(Cell(1, 4), "moved");
    EXPECT_TRUE(grid->IsEditing());
}

TEST_F(GridEditingTest, KeysThatDoNotEndAnEditLeaveItOpenWhereItIs)
{
    const std::pair<const char*, QKeyCombination> keys[] = {
        {"Page Down", Qt::Key_PageDown},
        {"Page Up", Qt::Key_PageUp},
        {"Ctrl+End", Qt::ControlModifier | Qt::Key_End},
        {"Ctrl+Home", Qt::ControlModifier | Qt::Key_Home},
    };
    for (const auto& [name, key] : keys) {
        SCOPED_TRACE(name);
        ClickCell(2, 4);
        Type("kept");
        Press(key.key(), key.keyboardModifiers());
        EXPECT_TRUE(grid->IsEditing());
        EXPECT_EQ(Editor()->text(), "kept");
        EXPECT_EQ(grid->CurrentRow(), 4);
        // Cell gives the stored bytes, here "Мир" in cp1251. They stay as they were until a
        // commit, whatever the editor shows.
        EXPECT_EQ(Cell(2, 4), "\xcc\xe8\xf0");
        Press(Qt::Key_Return);
        EXPECT_EQ(Cell(2, 4), "kept");
        // The old bytes are put back for the next key in the list, which would otherwise find
        // "kept" in the cell and fail the check above.
        SetCell(2, 4, "\xcc\xe8\xf0");
    }
}

TEST_F(GridEditingTest, EscapeCancelsAnEditAndTheNextMoveStoresNothing)
{
    // Opened by typing, by F2 and by a click, in both text columns.
    const std::pair<const char*, std::function<void()>> openers[] = {
        {"typing", [this] { ClickCell(2, 4); Press(Qt::Key_Return); Type("x"); }},
        {"F2", [this] { ClickCell(1, 4); Press(Qt::Key_Return); Press(Qt::Key_F2); Type("y"); }},
        {"a click", [this] { ClickCell(2, 3); Type("z"); }},
    };
    for (const auto& [name, open] : openers) {
        SCOPED_TRACE(name);
        open();
        ASSERT_TRUE(grid->IsEditing());
        const int column = grid->CurrentColumn();
        const int row = grid->CurrentRow();
        // Reading the cell while the editor is open still gives the text from before the edit,
        // since typing alone stores nothing.
        const std::string before = Cell(column, row);
        Press(Qt::Key_Escape);
        EXPECT_FALSE(grid->IsEditing());
        EXPECT_FALSE(Editor()->isVisible());
        EXPECT_EQ(Focused(), grid);
        EXPECT_EQ(grid->CurrentRow(), row);
        // A move normally commits, so this would bring out cancelled text that was still waiting
        // to be stored. The saved column and row are needed because the current cell has moved on.
        Press(Qt::Key_Down);
        EXPECT_EQ(Cell(column, row), before);
    }
    EXPECT_FALSE(form->Undo1->isEnabled()) << "a cancelled edit is no step";
    EXPECT_TRUE(dialogs->boxes.empty());
}

// Escape in the open menu closes it, and again leaves the menu bar.
void EscapeTheMenu()
{
    // A menu must be open when this is called. The focus widget for the second key is looked up
    // only after the first Escape has closed the popup.
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
}

TEST_F(GridEditingTest, AMenuOpenedDuringAnEditGivesTheKeyboardBackToIt)
{
    const std::pair<const char*, std::function<void()>> menus[] = {
        {"Alt+F", [] { Press(Qt::Key_F, Qt::AltModifier); }},
        {"a click", [this] {
             // The click needs a point inside the menu's title, so it takes the centre of that
             // action's rectangle in the menu bar's own coordinates.
             QTest::mouseClick(form->MainMenu1, Qt::LeftButton, {},
                               form->MainMenu1->actionGeometry(form->EditMenu1->menuAction()).center());
         }},
    };
    for (const auto& [name, open] : menus) {
        SCOPED_TRACE(name);
        ClickCell(2, 4);
        Type("ab");
        open();
        ASSERT_TRUE(QApplication::activePopupWidget());
        EscapeTheMenu();
        EXPECT_EQ(Focused(), Editor());
        // "abc" proves that the same edit went on with its caret in place. Had the returning focus
        // selected the text again, "c" would have replaced "ab".
        Type("c");
        Press(Qt::Key_Return);
        EXPECT_EQ(Cell(2, 4), "abc");
        EXPECT_EQ(Focused(), grid);
    }

    // A command chosen in the menu (Find next empty entry) stores the edit; the keyboard then
    // types into the cell it went to.
    ClickCell(2, 4);
    Type("de");
    Press(Qt::Key_P, Qt::AltModifier);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return);
    EXPECT_EQ(Cell(2, 4), "de");
    EXPECT_EQ(Focused(), grid);
    EXPECT_EQ(grid->CurrentRow(), 5);
    Type("f");
    Press(Qt::Key_Return);
    EXPECT_EQ(Cell(2, 5), "f");

    // So does a dialog from the menu, cancelled.
    ClickCell(2, 4);
    Type("gh");
    // The answer is queued before the keys that open the dialog, because the fake dialog takes it
    // at once; nullopt stands for a cancelled choice.
    dialogs->fontAnswers.push_back(std::nullopt);
    Press(Qt::Key_O, Qt::AltModifier);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_S);
    EXPECT_EQ(dialogs->fontDialogs, 1);
    // Unlike the command above, the cancelled dialog leaves the edit open: "i" joins "gh". After a
    // commit it would have started a new edit and left only "i".
    Type("i");
    Press(Qt::Key_Return);
    EXPECT_EQ(Cell(2, 4), "ghi");
    EXPECT_TRUE(dialogs->boxes.empty());
}

TEST_F(GridEditingTest, F2OutsideTheGridReloadsTheSourceFile)
{
    // The focus decides what F2 does, so it has to leave the grid first. The refusal is queued
    // before the key that raises the question.
    form->Edit2->setFocus();
    dialogs->answers.push_back(parlex::BoxAnswer::No);
    Press(Qt::Key_F2);
    EXPECT_EQ(form->StatusText(0), "Source file was not (re)loaded.");
}

TEST_F(GridEditingTest, AnEditTheCodePageCannotHoldStaysOpenAndStoresNothing)
{
    ClickCell(2, 4);
    Type(QString::fromUtf8("Мир ü €"));
    Press(Qt::Key_Return);
    ASSERT_EQ(dialogs->boxes.size(), 1u);
    const FakeDialogs::Box& box = dialogs->boxes[0];
    EXPECT_EQ(box.title, "Error");
    EXPECT_EQ(box.icon, BoxIcon::Warning);
    EXPECT_TRUE(box.text.contains(QString::fromUtf8("\"ü\" (U+00FC)"))) << box.text.toStdString();
    EXPECT_FALSE(box.text.contains(QString::fromUtf8("€"))) << "cp1251 holds the euro sign";
    EXPECT_TRUE(grid->IsEditing());
    EXPECT_EQ(Editor()->text(), QString::fromUtf8("Мир ü €"));
    EXPECT_EQ(Focused(), Editor());
    // One character without a byte refuses the whole edit; the part that could be encoded is not
    // stored either.
    EXPECT_EQ(Cell(2, 4), "\xcc\xe8\xf0");

    // Saving stops at the refused edit, so nothing typed is lost silently.
    Press(Qt::Key_F7);
    // F7 tries to commit the open edit first and meets the same refusal, hence a second box. The
    // status text is still the one from loading, so the save never got as far as reporting a
    // result.
    EXPECT_EQ(dialogs->boxes.size(), 2u);
    EXPECT_EQ(form->StatusText(0), "Destination file was successfully loaded.");
    EXPECT_TRUE(grid->IsEditing());
}

TEST_F(GridEditingTest, BytesTheCodePageDoesNotDefineShowInTheEditorAndStayWhereTheyWere)
{
    // 0x98 has no character in cp1251 (Windows reads it as a C1 control, which draws nothing).
    SetCell(2, 6, "a\x98z");
    EXPECT_EQ(model->data(model->IndexOf(2, 6), Qt::DisplayRole).toString(), QString::fromUtf8("a\uFFFDz"));
    ClickCell(2, 6);
    EXPECT_EQ(Editor()->text(), QString::fromUtf8("a\uFFFDz"));
    // Positions in the tooltip count from 1: "a" is character 1 and the undefined byte is
    // character 2.
    EXPECT_TRUE(Editor()->toolTip().contains("0x98 (character 2)")) << Editor()->toolTip().toStdString();
    EXPECT_TRUE(Editor()->toolTip().contains("CP1251"));
    // U+FFFD has no byte in cp1251, so this commit can succeed only if the placeholder is matched
    // back to the 0x98 it stands for.
    Press(Qt::Key_Return);
    EXPECT_EQ(Cell(2, 6), "a\x98z") << "unchanged";
    EXPECT_TRUE(Editor()->toolTip().isEmpty()) << "the next edit may have none";

    // Only what is typed is encoded; the placeholder keeps its byte.
    Press(Qt::Key_F2);
    Press(Qt::Key_End);
    Type(QString::fromUtf8("ы"));
    Press(Qt::Key_Home);
    Type(QString::fromUtf8("Б"));
    Press(Qt::Key_Return);
    // "Б" is 0xC1 and "ы" is 0xFB in cp1251. The literal is split after \xc1 because "a" is a hex
    // digit and would otherwise be read as part of the escape.
    EXPECT_EQ(Cell(2, 6), "\xc1" "a\x98z\xfb");
    // Deleted, it is gone.
    Press(Qt::Key_F2);
    Press(Qt::Key_Home);
    // The text is now "Б", "a", the placeholder, "z", "ы". Two steps from the start put the caret
    // at position 2, right before the placeholder, and inside the text Right does not commit.
    for (int i = 0; i < 2; ++i)
        Press(Qt::Key_Right);
    Press(Qt::Key_Delete);
    Press(Qt::Key_Return);
    EXPECT_EQ(Cell(2, 6), "\xc1" "az\xfb");
    EXPECT_TRUE(dialogs->boxes.empty());
}

TEST_F(GridEditingTest, IntlEntryRowsAreGreenInTheirTextCellsOnly)
{
    // The rule is a case-sensitive prefix: "INTL_" alone is enough, while lower case, a missing
    // underscore or a letter in front is not.
    const std::pair<const char*, bool> keys[] = {
        {"INTL_", true}, {"INTL_ANYTHING", true}, {"intl_font", false}, {"INTL", false}, {"XINTL_FONT", false},
    };
    for (const auto& [key, green] : keys) {
        SetCell(0, 7, key);
        for (int column : {1, 2}) {
            const QVariant background = model->data(model->IndexOf(column, 7), Qt::BackgroundRole);
            EXPECT_EQ(background.value<QColor>() == QColor(0x80, 0xFF, 0x80), green) << key;
        }
        EXPECT_NE(model->data(model->IndexOf(0, 7), Qt::BackgroundRole).value<QBrush>().color(),
                  QColor(0x80, 0xFF, 0x80));
    }
    EXPECT_FALSE(model->headerData(1, Qt::Horizontal, Qt::BackgroundRole).isValid());

    // What is painted: the green text cell, and the highlight for the selected one.
    const QImage shot = grid->viewport()->grab().toImage();
    const QRect green = grid->visualRect(model->IndexOf(2, 1));
    // The point lies 40 pixels right of the centre and near the top edge, to hit background and
    // not text. The cell must therefore be more than 80 pixels wide.
    EXPECT_EQ(QColor(shot.pixel(green.center().x() + 40, green.top() + 3)), QColor(0x80, 0xFF, 0x80));
}

TEST_F(GridEditingTest, SelectingStylesTheEditorAndShowsTheWholeTextAbove)
{
    ClickCell(2, 2);  // INTL_CHARSET
    EXPECT_EQ(Editor()->palette().color(QPalette::Base), QColor(0x80, 0xFF, 0x80));
    EXPECT_EQ(Editor()->font().family(), "DejaVu Sans");
    EXPECT_EQ(Editor()->font().pointSize(), 10);
    EXPECT_EQ(form->Label4->text(), "RUSSIAN_CHARSET");
    Press(Qt::Key_Return);

    ClickCell(1, 5);
    // One editor serves both columns, so colour and font must be set again at every selection;
    // otherwise the green of the INTL_ row would still show here.
    EXPECT_EQ(Editor()->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(Editor()->font().family(), "Liberation Sans");
    // Each column's text is decoded with its own code page, not the destination's.
    EXPECT_EQ(form->Label4->text(), QString::fromUtf8("café"));
    Type("new");
    Press(Qt::Key_Return);
    EXPECT_EQ(form->Label4->text(), QString::fromUtf8("café")) << "the label shows the text as selected";
    EXPECT_EQ(form->StatusText(1), "Line number: 5");
    Press(Qt::Key_Down);
    EXPECT_EQ(form->StatusText(1), "Line number: 6");
}

TEST_F(GridEditingTest, PressesOnHeaderAndKeyCellsMoveNothing)
{
    ClickCell(1, 3);
    Type("typed");
    // The spy is attached after the first click, so it counts only the selections that the key
    // cell and header clicks cause.
    QSignalSpy selections(grid, &TranslationGrid::CellSelected);
    const QRect keyCell = grid->visualRect(model->IndexOf(0, 4));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, keyCell.center());
    EXPECT_FALSE(grid->IsEditing()) << "the focus left the editor";
    EXPECT_EQ(Cell(1, 3), "typed");
    EXPECT_EQ(grid->CurrentColumn(), 1);
    EXPECT_EQ(grid->CurrentRow(), 3);
    EXPECT_EQ(form->Label4->text(), "Hello");

    QHeaderView* header = grid->horizontalHeader();
    // Ten pixels in from the left edge of section 2 is inside the header cell and clear of the
    // border used for resizing.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(2) + 10, header->height() / 2));
    // A header click is reported as a selection of row 0: the label and the editor's colour follow
    // it, while the current cell stays at column 1, row 3.
    EXPECT_EQ(form->Label4->text(), "Destination file");
    EXPECT_EQ(Editor()->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(grid->CurrentColumn(), 1);
    EXPECT_EQ(grid->CurrentRow(), 3);
    ASSERT_EQ(selections.size(), 2);
    EXPECT_EQ(selections[1], (QList<QVariant>{2, 0}));
}

}  // namespace
