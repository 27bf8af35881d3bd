// The state filters of the grid with every command still on the whole table, copy source,
// the grid's clipboard keys, the live progress in the status bar and the whole texts in
// tooltips, on Cyrillic (CP1251) and Japanese (CP932) destinations.

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>

#include "Fill.h"
#include "main_window_fixture.h"
#include "translation_progress.h"

namespace {

using parlex::BoxAnswer;

// The INTL_CHARSET row is what makes the destination column decode as CP932. Only rows 1 to 3 have
// texts, so the later rows of a source start out empty.
const QByteArray kJapaneseBytes =
    "[Quillon]\r\n"
    "INTL_FONT=DejaVu Sans\r\n"
    "INTL_CHARSET=SHIFTJIS_CHARSET\r\n"
    "HELLO=\x82\xb1\x82\xf1\x82\xc9\x82\xbf\x82\xcd\r\n";  // こんにちは
const QByteArray kCafe = "\xca\xe0\xf4\xe5";                 // Кафе
const QByteArray kPrivet = "\xcf\xf0\xe8\xe2\xe5\xf2";        // Привет

class ViewCommandsTest : public MainWindowTest {
protected:
    void LoadPair(const QByteArray& destinationBytes, const QByteArray& sourceBytes = kSourceBytes)
    {
        source = WriteFile("en.lang", sourceBytes);
        destination = WriteFile("dest.lang", destinationBytes);
        LoadSource(source);
        LoadDestination(destination);
        dialogs->boxes.clear();
    }

    // The grid has the focus on (column, row), no edit open.
    void SelectCell(int column, int row)
    {
        // The click may open an edit, and Return closes it again with the text unchanged, so the
        // keys pressed next go to the grid and not to an editor.
        ClickCell(column, row);
        Press(Qt::Key_Return);
        ASSERT_EQ(Focused(), grid);
        ASSERT_EQ(grid->CurrentRow(), row);
    }

    void TypeInto(int column, int row, const QString& text)
    {
        ClickCell(column, row);
        Type(text);
        Press(Qt::Key_Return);
        // A refused text leaves its editor open, so this catches a setup text that the code page
        // could not hold. A failed ASSERT in a helper ends the helper, not the test that called
        // it.
        ASSERT_FALSE(grid->IsEditing());
    }

    void Fill(TFillForm& fillForm, const QString& text)
    {
        // The lambda may capture by reference because it runs inside the dialog's event loop,
        // while Press below has not yet returned.
        QTimer::singleShot(0, [&] {
            fillForm.Edit1->setText(text);
            QTest::mouseClick(fillForm.Button1, Qt::LeftButton);
        });
        Press(Qt::Key_F12);
        // The window is active again, as the dialog left it, for the menu's shortcuts.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == form.get(); }));
    }

    // The table rows the grid shows, in order.
    std::vector<int> ShownRows() const
    {
        // The view's rows count from 0 without gaps, while TableRow gives the row in the whole
        // table. With rows 5, 6 and 7 shown, view row 0 yields 5.
        std::vector<int> rows;
        for (int row = 0; row < model->rowCount(); ++row)
            rows.push_back(TableModel::TableRow(model->index(row, 0)));
        return rows;
    }

    CellEditor* Editor() const { return grid->Editor(); }
    QString LineNumber() const { return form->StatusText(1); }
    QString Progress() const { return form->StatusText(2); }
    // The live text is what counting the whole table again gives.
    void ExpectProgress(const char* text) const
    {
        // The expected text pins the numbers, and the recount below would show a running count
        // that has drifted from the table. Both are compared as std::string, which a failed check
        // prints readably.
        EXPECT_EQ(Progress().toStdString(), text);
        EXPECT_EQ(Progress().toStdString(), parlex::TranslationProgress(form->Table()).Text());
    }

    QString ToolTipOver(int column, int row)
    {
        QToolTip::hideText();
        const QModelIndex index = model->IndexOf(column, row);
        // A cell outside the viewport has no usable rectangle to hover over, so it is scrolled
        // into view before its centre is taken.
        grid->scrollTo(index);
        const QPoint at = grid->visualRect(index).center();
        // The event is sent straight to the viewport, so the test does not depend on the mouse
        // position or on the hover delay.
        QHelpEvent hover(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &hover);
        // The accepted flag decides, so a hover that shows nothing gives an empty string even if
        // an earlier tooltip's text were still there.
        return hover.isAccepted() ? QToolTip::text() : QString();
    }

    QString source;
    QString destination;
};

TEST_F(ViewCommandsTest, TheEditMenuHoldsCopySourceAndTheExclusiveFilters)
{
    const QList<QAction*> items = form->EditMenu1->actions();
    ASSERT_TRUE(items.contains(form->Copysourcetext1));
    EXPECT_EQ(form->Copysourcetext1->text(), "Copy source text");
    EXPECT_EQ(form->Copysourcetext1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));
    EXPECT_EQ(items.indexOf(form->Show1->menuAction()), items.indexOf(form->Copysourcetext1) + 1);
    QStringList filters;
    for (QAction* item : form->Show1->actions()) {
        filters << item->text();
        EXPECT_TRUE(item->isCheckable());
        EXPECT_EQ(item->actionGroup(), form->Allentries1->actionGroup());
    }
    EXPECT_EQ(filters.join('|'), "&All entries|&Empty translations|&Translated|&Changed since load or save|&Source changed|"
                                   "From &memory|With &problems");
    EXPECT_TRUE(form->Allentries1->actionGroup()->isExclusive());
    EXPECT_TRUE(form->Allentries1->isChecked());
}

TEST_F(ViewCommandsTest, EachFilterShowsItsRowsWithTheirRealLineNumbers)
{
    LoadPair(kRussianBytes);
    SelectCell(2, 4);
    form->Emptytranslations1->trigger();
    EXPECT_EQ(ShownRows(), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(grid->CurrentRow(), 5);  // the first shown row after the current one
    EXPECT_EQ(grid->CurrentColumn(), 2);
    EXPECT_EQ(LineNumber(), "Line number: 5");
    EXPECT_EQ(form->StatusText(0), "Showing 3 of 7 entries: Empty translations.");
    // View row 0 is table row 5 under this filter. IndexOf takes table rows, model->index takes
    // view rows, and mixing them up would read the wrong entry.
    EXPECT_EQ(model->data(model->index(0, 0), Qt::DisplayRole).toString(), "CAFE");
    EXPECT_EQ(Focused(), grid);

    form->Translated1->trigger();
    EXPECT_EQ(ShownRows(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(grid->CurrentRow(), 4);  // none after it: the last one
    EXPECT_EQ(model->data(model->IndexOf(2, 3), Qt::DisplayRole).toString(), QString::fromUtf8("Привет"));
    // A hidden table row has no place in the view, so IndexOf gives an invalid index, which
    // callers must expect.
    EXPECT_FALSE(model->IndexOf(2, 5).isValid());

    form->Changedsinceloadorsave1->trigger();
    // Nothing has been edited since the load, so no row is left to be current. The line number and
    // the content line have to go blank instead of keeping row 4.
    EXPECT_TRUE(ShownRows().empty());
    EXPECT_EQ(form->StatusText(0), "Showing 0 of 7 entries: Changed since load or save.");
    EXPECT_EQ(LineNumber(), "Line number: ");
    EXPECT_TRUE(form->Label4->text().isEmpty());

    form->Allentries1->trigger();
    EXPECT_EQ(ShownRows(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(form->StatusText(0), "Showing all 7 entries.");
}

TEST_F(ViewCommandsTest, AnEditedRowStaysShownUntilTheFilterIsChosenAgain)
{
    LoadPair(kRussianBytes);
    form->Emptytranslations1->trigger();
    TypeInto(2, 6, QString::fromUtf8("Шесть"));  // the second shown row
    EXPECT_EQ(Cell(2, 6), "\xd8\xe5\xf1\xf2\xfc");
    // Row 6 now has a text and no longer matches, but the rows are picked when a filter is chosen,
    // not after an edit. Otherwise the row would vanish under the user's hands.
    EXPECT_EQ(ShownRows(), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(LineNumber(), "Line number: 6");

    form->Changedsinceloadorsave1->trigger();
    // Row 6 alone differs from what was loaded. Going back to the empty filter then picks its rows
    // afresh and drops row 6.
    EXPECT_EQ(ShownRows(), (std::vector<int>{6}));
    form->Emptytranslations1->trigger();
    EXPECT_EQ(ShownRows(), (std::vector<int>{5, 7}));

    // A refused open edit keeps the filter.
    ClickCell(2, 5);
    Type(QString::fromUtf8("日本"));
    form->Translated1->trigger();
    EXPECT_EQ(dialogs->boxes.size(), 1u);
    EXPECT_TRUE(grid->IsEditing());
    // Triggering an action of an exclusive group checks it at once, so after the refusal the check
    // mark has to be put back on the filter still in force.
    EXPECT_TRUE(form->Emptytranslations1->isChecked());
    EXPECT_EQ(ShownRows(), (std::vector<int>{5, 7}));
}

TEST_F(ViewCommandsTest, UnderAFilterF11FillSaveAndUndoWorkOnTheWholeTable)
{
    TFillForm fillForm(form.get());
    form->SetFillForm(&fillForm);
    LoadPair(kRussianBytes);
    form->Translated1->trigger();
    SelectCell(2, 3);

    // F11 goes to the next empty entry, which the filter hid: it is shown from now on.
    Press(Qt::Key_F11);
    EXPECT_EQ(grid->CurrentRow(), 5);
    EXPECT_EQ(grid->CurrentColumn(), 2);
    EXPECT_EQ(LineNumber(), "Line number: 5");
    // Row 5 joins the shown rows because the current cell must be visible. Rows 6 and 7, empty as
    // well, stay hidden.
    EXPECT_EQ(ShownRows(), (std::vector<int>{1, 2, 3, 4, 5}));
    Type(QString::fromUtf8("Кафе"));
    Press(Qt::Key_Return);
    EXPECT_EQ(Cell(2, 5), kCafe.toStdString());

    Fill(fillForm, QStringLiteral("TODO"));
    // The fill reaches rows 6 and 7 although the filter hides them, and unlike F11 it does not
    // bring them into view.
    EXPECT_EQ(Cell(2, 6), "TODO");
    EXPECT_EQ(Cell(2, 7), "TODO");
    EXPECT_EQ(ShownRows(), (std::vector<int>{1, 2, 3, 4, 5}));

    Press(Qt::Key_F7);
    EXPECT_EQ(form->StatusText(0), "Saved destination file.");
    // The saved file is read back to show that the hidden rows 6 and 7 are written along with the
    // visible ones.
    const QByteArray saved = ReadFile(destination);
    for (const QByteArray& line : {"HELLO=" + kPrivet, "CAFE=" + kCafe, QByteArray("EMPTY_6=TODO"), QByteArray("SEVEN=TODO")})
        EXPECT_TRUE(saved.contains(line + "\r\n")) << line.toStdString();

    // The fill's undo shows the first row it changed, hidden until then.
    grid->setFocus();
    Press(Qt::Key_Z, Qt::ControlModifier);
    // The whole fill is one undo step, so a single Ctrl+Z empties both rows. Row 6, the first of
    // them, becomes current and visible, while row 7 stays hidden.
    EXPECT_EQ(Cell(2, 6), "");
    EXPECT_EQ(Cell(2, 7), "");
    EXPECT_EQ(grid->CurrentRow(), 6);
    EXPECT_EQ(LineNumber(), "Line number: 6");
    EXPECT_EQ(ShownRows(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // The step before the fill was the text typed into row 5, so the second undo takes that back.
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Cell(2, 5), "");

    // A load chooses the filter's rows again, from what it read.
    dialogs->answers.push_back(BoxAnswer::Yes);
    // The table holds texts that the load would replace, so it asks first; the queued Yes answers
    // that box.
    LoadDestination(destination);
    EXPECT_EQ(ShownRows(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));  // the saved file translates all
    EXPECT_TRUE(form->Translated1->isChecked());
    form->Changedsinceloadorsave1->trigger();
    EXPECT_TRUE(ShownRows().empty());
}

TEST_F(ViewCommandsTest, ASourceLoadChoosesTheFiltersRowsAgainInTheShorterTable)
{
    LoadPair(kRussianBytes);
    form->Emptytranslations1->trigger();
    const QByteArray shorter = QByteArray(kSourceBytes).replace("SEVEN=Seven\r\n", "");
    dialogs->answers.push_back(BoxAnswer::Yes);
    LoadSource(WriteFile("short.lang", shorter));
    // Without SEVEN six entries remain, in rows 1 to 6, and RowCount() is one more than the last
    // row number.
    EXPECT_EQ(form->Table().RowCount(), 7);
    EXPECT_EQ(ShownRows(), (std::vector<int>{5, 6}));
}

// The source is in cp1252: the euro sign is byte 0x80 there, 0x88 in CP1251 and missing in
// CP932; the plus-minus sign is 0xB1 in both single-byte pages and 0x81 0x7D in CP932.
const QByteArray kSignsSourceBytes =
    "[Quillon]\r\n"
    "INTL_FONT=Liberation Sans\r\n"
    "INTL_CHARSET=ANSI_CHARSET\r\n"
    "HELLO=Hello\r\n"
    "PRICE=5 \x80\r\n"
    "TOLERANCE=\xb1" "1 mm\r\n"
    "CAFE=caf\xe9\r\n";

TEST_F(ViewCommandsTest, CopySourceEncodesTheSourceTextIntoTheDestinationsCodePageOrIsRefused)
{
    struct Case {
        const char* name;
        QByteArray destination;
        int row;
        const char* copied;     // nullptr: refused
        const char* character;  // named by the refusal
    };
    // Rows count the entries of kSignsSourceBytes: PRICE is 4, TOLERANCE 5 and CAFE 6. Their
    // destination texts start out empty. For the first case, byte 0x80 decodes to U+20AC in
    // cp1252, and CP1251 encodes that as 0x88.
    const Case cases[] = {
        {"euro into CP1251", kRussianBytes, 4, "5 \x88", nullptr},
        {"plus-minus into CP1251", kRussianBytes, 5, "\xb1" "1 mm", nullptr},
        {"e acute into CP1251", kRussianBytes, 6, nullptr, "U+00E9"},
        {"euro into CP932", kJapaneseBytes, 4, nullptr, "U+20AC"},
        {"plus-minus into CP932", kJapaneseBytes, 5, "\x81\x7d" "1 mm", nullptr},
        {"e acute into CP932", kJapaneseBytes, 6, nullptr, "U+00E9"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The first pass loads into an empty window and is asked nothing. Comparing addresses
        // works because the loop takes the cases by reference.
        if (&test != &cases[0])  // both sides are reloaded over texts
            dialogs->answers.insert(dialogs->answers.end(), {BoxAnswer::Yes, BoxAnswer::Yes});
        LoadPair(test.destination, kSignsSourceBytes);
        // The copy starts from the source column, and the checks below expect it to end on the
        // same row in column 2.
        SelectCell(1, test.row);
        Press(Qt::Key_B, Qt::ControlModifier);
        EXPECT_EQ(grid->CurrentColumn(), 2);
        EXPECT_EQ(grid->CurrentRow(), test.row);
        if (!test.copied) {
            ASSERT_EQ(dialogs->boxes.size(), 1u);
            EXPECT_EQ(dialogs->boxes[0].title, "Error");
            EXPECT_TRUE(dialogs->boxes[0].text.contains(test.character)) << dialogs->boxes[0].text.toStdString();
            EXPECT_EQ(Cell(2, test.row), "");
            // A refused copy adds no undo step. The case before it may have left one, so this also
            // shows that loading clears the history.
            EXPECT_FALSE(form->Undo1->isEnabled());
            continue;
        }
        EXPECT_TRUE(dialogs->boxes.empty());
        EXPECT_EQ(Cell(2, test.row), test.copied);
        EXPECT_TRUE(form->Undo1->text().startsWith("&Undo copy of the source text into "));
        Press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Cell(2, test.row), "");
        // The redo puts the copy back, so the next case loads over a table with an undo step in
        // its history.
        Press(Qt::Key_Y, Qt::ControlModifier);
    }
}

TEST_F(ViewCommandsTest, CopySourceOverAnOpenEditStoresTheEditAsItsOwnStep)
{
    LoadPair(kRussianBytes);
    ClickCell(2, 3);
    Type(QString::fromUtf8("Здравствуйте"));
    // The copy would overwrite what is being typed, so the open edit is stored first. That makes
    // two steps: one undo brings back Здравствуйте, the next the loaded Привет.
    Press(Qt::Key_B, Qt::ControlModifier);
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(Cell(2, 3), "Hello");
    EXPECT_EQ(form->Label4->text(), "Hello");  // the content line shows the copied text
    EXPECT_EQ(form->Undo1->text(), "&Undo copy of the source text into HELLO");
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Cell(2, 3), "\xc7\xe4\xf0\xe0\xe2\xf1\xf2\xe2\xf3\xe9\xf2\xe5");
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Cell(2, 3), kPrivet.toStdString());
}

TEST_F(ViewCommandsTest, CopyCutAndPasteCarryDecodedTextsAsOneStepEach)
{
    LoadPair(kRussianBytes);
    QClipboard* clipboard = QApplication::clipboard();
    SelectCell(2, 3);
    Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QString::fromUtf8("Привет"));
    SelectCell(1, 5);
    Press(Qt::Key_C, Qt::ControlModifier);
    // The source byte 0xE9 is decoded through cp1252 before it is copied. The clipboard holds
    // Unicode text, which is why texts can pass between columns with different code pages.
    EXPECT_EQ(clipboard->text(), QString::fromUtf8("café"));

    // Pasting over a source cell changes nothing; over a destination cell it is an edit.
    clipboard->setText(QString::fromUtf8("Кафе"));
    // The current cell is still (1, 5) in the source column, so this paste has to be turned down.
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Cell(1, 5), "caf\xe9");
    EXPECT_EQ(form->StatusText(0), "Paste and cut work on destination cells.");
    SelectCell(2, 5);
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Cell(2, 5), kCafe.toStdString());
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(form->Undo1->text(), "&Undo paste into CAFE");

    SelectCell(2, 4);
    Press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QString::fromUtf8("Мир"));
    EXPECT_EQ(Cell(2, 4), "");
    EXPECT_EQ(form->Undo1->text(), "&Undo cut of WORLD");
    // Undo runs backwards: the cut in row 4 was the last step, and the paste into row 5 the one
    // before it.
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Cell(2, 4), "\xcc\xe8\xf0");
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Cell(2, 5), "");
    EXPECT_TRUE(dialogs->boxes.empty());
}

TEST_F(ViewCommandsTest, APasteIsRefusedWholeForACharacterTheCharacterSetLacks)
{
    LoadPair(kRussianBytes);
    const std::pair<QString, const char*> refused[] = {
        {QString::fromUtf8("日本"), "U+65E5"},
        {QString::fromUtf8("Да\n日本\n"), "U+65E5"},  // over two rows: the first is not stored either
    };
    for (const auto& [text, said] : refused) {
        SCOPED_TRACE(said);
        dialogs->boxes.clear();
        QApplication::clipboard()->setText(text);
        SelectCell(2, 4);
        Press(Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(dialogs->boxes.size(), 1u);
        EXPECT_EQ(dialogs->boxes[0].title, "Error");
        EXPECT_TRUE(dialogs->boxes[0].text.contains(said)) << dialogs->boxes[0].text.toStdString();
        EXPECT_EQ(Cell(2, 4), "\xcc\xe8\xf0");
        EXPECT_FALSE(form->Undo1->isEnabled());
    }
}

TEST_F(ViewCommandsTest, TheClipboardKeysCarryASelectedBlockAsSpreadsheetsDo)
{
    LoadPair(kRussianBytes);
    QClipboard* clipboard = QApplication::clipboard();
    SelectCell(1, 3);
    Press(Qt::Key_Right, Qt::ShiftModifier);
    Press(Qt::Key_Down, Qt::ShiftModifier);
    Press(Qt::Key_Down, Qt::ShiftModifier);
    Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QString::fromUtf8("Hello\tПривет\nWorld\tМир\ncafé\t\n"));
    SelectCell(2, 6);
    Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), "") << "an empty cell copies an empty text";

    // Lines go down the destination column from the current cell, as one step.
    clipboard->setText(QString::fromUtf8("Один\nДва\n"));
    SelectCell(2, 5);
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Cell(2, 5), "\xce\xe4\xe8\xed");
    EXPECT_EQ(Cell(2, 6), "\xc4\xe2\xe0");
    EXPECT_EQ(Cell(2, 7), "");
    EXPECT_EQ(form->Undo1->text(), "&Undo paste into 2 cells");
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Cell(2, 5), "");
    EXPECT_EQ(Cell(2, 6), "");

    // Laid from a source cell, the second column of each line goes to the destination; the
    // source texts stay. Below the last row nothing is pasted.
    clipboard->setText(QString::fromUtf8("Six\tШесть\nSeven\tСемь\nEight\tВосемь\n"));
    SelectCell(1, 6);
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Cell(1, 6), "Six");
    EXPECT_EQ(Cell(2, 6), "\xd8\xe5\xf1\xf2\xfc");
    EXPECT_EQ(Cell(2, 7), "\xd1\xe5\xec\xfc");

    // One text fills every selected destination cell; from the destination column a tab is
    // part of the text.
    clipboard->setText(QStringLiteral("a\tb"));
    SelectCell(2, 5);
    Press(Qt::Key_Down, Qt::ShiftModifier);
    Press(Qt::Key_Down, Qt::ShiftModifier);
    Press(Qt::Key_V, Qt::ControlModifier);
    for (int row : {5, 6, 7})
        EXPECT_EQ(Cell(2, row), "a\tb") << row;

    // A cut copies the block and empties its destination cells, as one step.
    SelectCell(2, 3);
    Press(Qt::Key_Down, Qt::ShiftModifier);
    Press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QString::fromUtf8("Привет\nМир\n"));
    EXPECT_EQ(Cell(2, 3), "");
    EXPECT_EQ(Cell(2, 4), "");
    EXPECT_EQ(form->Undo1->text(), "&Undo cut of 2 cells");
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Cell(2, 3), kPrivet.toStdString());
    EXPECT_EQ(Cell(2, 4), "\xcc\xe8\xf0");
    EXPECT_TRUE(dialogs->boxes.empty());
}

TEST_F(ViewCommandsTest, InsideTheOpenEditorTheClipboardKeysAreTheEditorsOwn)
{
    LoadPair(kJapaneseBytes);
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->setText(QString::fromUtf8("世界"));
    SelectCell(2, 3);
    Press(Qt::Key_F2);
    // End drops any selection F2 may have made and puts the cursor behind the text, so the paste
    // appends instead of replacing.
    Press(Qt::Key_End);
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Editor()->text(), QString::fromUtf8("こんにちは世界"));
    EXPECT_EQ(Cell(2, 3), "\x82\xb1\x82\xf1\x82\xc9\x82\xbf\x82\xcd");  // nothing stored yet
    // Shift+Home selects from the end back to the start, so the cut takes the whole text of the
    // editor.
    Press(Qt::Key_Home, Qt::ShiftModifier);
    Press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QString::fromUtf8("こんにちは世界"));
    EXPECT_TRUE(Editor()->text().isEmpty());
    // Changes inside the editor are not steps of the table. The cell keeps its bytes until Return
    // stores the emptied text.
    EXPECT_FALSE(form->Undo1->isEnabled());
    Press(Qt::Key_Return);
    EXPECT_EQ(Cell(2, 3), "");

    // A cell longer than the grid shows is copied whole.
    std::string hiragana;
    for (int i = 0; i < 3000; ++i)
        hiragana += "\x82\xa0";  // あ
    SetCell(2, 4, hiragana);
    SelectCell(2, 4);
    Press(Qt::Key_C, Qt::ControlModifier);
    // The copy must take the cell's whole decoded text, since the display text stops at
    // kShownLength characters.
    EXPECT_EQ(clipboard->text(), QString(3000, QChar(0x3042)));
}

TEST_F(ViewCommandsTest, TheProgressFollowsEveryEditFillUndoAndLoad)
{
    TFillForm fillForm(form.get());
    form->SetFillForm(&fillForm);
    LoadSource(WriteFile("en.lang", kSourceBytes));
    ExpectProgress("Translated: 0 of 7 (0 %)");
    destination = WriteFile("ru.lang", kRussianBytes);
    LoadDestination(destination);
    ExpectProgress("Translated: 4 of 7 (57 %)");

    TypeInto(2, 5, QString::fromUtf8("Кафе"));
    ExpectProgress("Translated: 5 of 7 (71 %)");
    Fill(fillForm, QStringLiteral("TODO"));
    ExpectProgress("Translated: 7 of 7 (100 %)");
    // The fill wrote two rows as one step, so one undo goes from 7 back to 5.
    Press(Qt::Key_Z, Qt::ControlModifier);
    ExpectProgress("Translated: 5 of 7 (71 %)");
    Press(Qt::Key_Z, Qt::ControlModifier);
    ExpectProgress("Translated: 4 of 7 (57 %)");
    Press(Qt::Key_Y, Qt::ControlModifier);
    ExpectProgress("Translated: 5 of 7 (71 %)");
    SelectCell(2, 3);
    Press(Qt::Key_X, Qt::ControlModifier);
    ExpectProgress("Translated: 4 of 7 (57 %)");
    TypeInto(2, 3, QStringLiteral(" "));  // a text of blanks is translated
    ExpectProgress("Translated: 5 of 7 (71 %)");

    // A longer source carries the translations to their keys.
    dialogs->answers.push_back(BoxAnswer::Yes);
    LoadSource(WriteFile("longer.lang", kSourceBytes + "EIGHT=Eight\r\nNINE=Nine\r\n"));
    // All five texts, unsaved edits included, find their keys again in the longer table. 5 of 9 is
    // 55.5 %, and the percentage is cut off, not rounded up.
    ExpectProgress("Translated: 5 of 9 (55 %)");
    dialogs->answers.push_back(BoxAnswer::Yes);
    LoadDestination(destination);
    // The edits were never saved, so loading the file again brings back its four texts.
    ExpectProgress("Translated: 4 of 9 (44 %)");
}

TEST_F(ViewCommandsTest, ATextCellsTooltipHoldsItsWholeDecodedText)
{
    LoadPair(kJapaneseBytes);
    EXPECT_TRUE(ToolTipOver(2, 3).contains(QString::fromUtf8("こんにちは")));
    EXPECT_TRUE(ToolTipOver(1, 5).contains(QString::fromUtf8("café")));
    EXPECT_TRUE(ToolTipOver(2, 5).isEmpty());  // an empty cell has none

    std::string hiragana;
    for (int i = 0; i < 3000; ++i)
        hiragana += "\x82\xa0";  // あ
    SetCell(2, 4, hiragana);
    EXPECT_EQ(model->data(model->IndexOf(2, 4), Qt::DisplayRole).toString().size(), TableModel::kShownLength);
    const QString whole = ToolTipOver(2, 4);
    EXPECT_TRUE(whole.contains(QString(3000, QChar(0x3042))));
    EXPECT_FALSE(whole.contains("The first"));

    // Past what a screen holds, the tooltip says how much of the text it shows.
    for (int i = 0; i < 3000; ++i)
        hiragana += "\x82\xa2";  // い
    SetCell(2, 4, hiragana);
    const QString cut = ToolTipOver(2, 4);
    // The limit is 4000 characters: the 3000 あ and the first 1000 い, closed by an ellipsis. At
    // 3000 characters the text above stayed below it and needed no note.
    EXPECT_TRUE(cut.contains(QString(3000, QChar(0x3042)) + QString(1000, QChar(0x3044)) + QChar(0x2026)));
    EXPECT_FALSE(cut.contains(QString(1001, QChar(0x3044))));
    EXPECT_TRUE(cut.contains("The first 4000 of 6000 characters; F2 opens the whole text.")) << cut.toStdString();

    // The text's markup is shown as typed; the key column keeps its change mark's tooltip.
    SetCell(1, 6, "<b>Six</b> & more");
    // The tooltip is rich text, so the cell's <, > and & must be escaped or they would be taken as
    // tags.
    const QString escaped = ToolTipOver(1, 6);
    EXPECT_TRUE(escaped.contains("&lt;b&gt;Six&lt;/b&gt; &amp; more")) << escaped.toStdString();
    // SetCell above changed row 6, so its key cell carries the change mark, and hovering there
    // explains the mark instead of showing the key.
    EXPECT_EQ(ToolTipOver(0, 6), "Changed since it was loaded or saved");
    QToolTip::hideText();
}

}  // namespace
