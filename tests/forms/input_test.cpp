// What reaches a cell from the keyboard, the input methods, the clipboard and the fill: composed
// characters, texts of any length, refused line breaks, the marked current cell, and one box
// for each refused edit.

#include <QClipboard>
#include <QInputMethodEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "Fill.h"
#include "main_window_fixture.h"

namespace {

// A German destination in cp1252 and a Japanese one in CP932, for the source kSourceBytes.
const QByteArray kGermanBytes =
    "[Quillon]\r\n"
    "INTL_FONT=DejaVu Sans\r\n"
    "INTL_CHARSET=ANSI_CHARSET\r\n"
    "HELLO=Hallo\r\n"
    "WORLD=Welt\r\n";
// The five characters of HELLO take two bytes each in CP932, the first being 0x82 0xb1. There is
// no WORLD entry, so row 4 has an empty destination cell to compose into.
const QByteArray kJapaneseBytes =
    "[Quillon]\r\n"
    "INTL_FONT=DejaVu Sans\r\n"
    "INTL_CHARSET=SHIFTJIS_CHARSET\r\n"
    "HELLO=\x82\xb1\x82\xf1\x82\xc9\x82\xbf\x82\xcd\r\n";  // こんにちは

const QByteArray kKoreanBytes =
    "[Quillon]\r\n"
    "INTL_FONT=DejaVu Sans\r\n"
    "INTL_CHARSET=HANGEUL_CHARSET\r\n";

// The destination is chosen per test because its charset entry decides which characters a cell can
// hold. The helpers send their events to whatever has the focus, grid or editor, so a test has to
// put the focus in place first, mostly through SelectCell.
class InputTest : public MainWindowTest {
protected:
    void LoadPair(const QByteArray& destination)
    {
        LoadSource(WriteFile("en.lang", kSourceBytes));
        LoadDestination(WriteFile("dest.lang", destination));
        dialogs->boxes.clear();
    }

    // The grid has the focus on (column, row), no edit open.
    void SelectCell(int column, int row)
    {
        ClickCell(column, row);
        // The click opened an edit. Return commits it unchanged, which stores nothing and hands
        // the focus back to the grid. A failed assertion here leaves just this helper, not the
        // calling test.
        Press(Qt::Key_Return);
        ASSERT_EQ(Focused(), grid);
    }

    // What an input method sends to the focus: a preedit to show, a text to commit, or both.
    static void Compose(const QString& preedit, const QString& commit = {})
    {
        QInputMethodEvent event(preedit, {});
        event.setCommitString(commit);
        // sendEvent delivers the event before it returns, so the caller can check the result on
        // the next line. During a preedit the receiver is still the grid, although the editor
        // shows the text.
        QApplication::sendEvent(Focused(), &event);
    }

    void SaveDestination()
    {
        Press(Qt::Key_F7);
        ASSERT_EQ(form->StatusText(0), "Saved destination file.");
    }

    // Whether anything is drawn on the white of an editor or cell.
    static bool HasInk(const QImage& image)
    {
        // A pixel counts as ink when its grey value is below 128 of 255, so light shading on the
        // white does not count. The first dark pixel ends the search.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    return true;
        return false;
    }

    // What an input method asks the focus, as the platform asks it.
    static QVariant AskInputMethod(Qt::InputMethodQuery query)
    {
        // The receiver writes its answer into the event, which is then read back for the same
        // query.
        QInputMethodQueryEvent event(query);
        QApplication::sendEvent(Focused(), &event);
        return event.value(query);
    }

    QLineEdit* Editor() { return form->EditCellEditor1; }
    // In Qt the current index and the selection are separate states: a cell can be current without
    // being selected, and then it is not highlighted. The tests therefore check both.
    bool CurrentIsSelected() { return grid->selectionModel()->isSelected(grid->currentIndex()); }
};

TEST_F(InputTest, ADeadKeyOverACellGivesTheComposedCharacterInTheFile)
{
    LoadPair(kGermanBytes);
    // The compose input method commits the character; a platform that composes itself sends
    // it as the text of the second key press. Either way the dead key alone opens nothing.
    const std::pair<const char*, std::function<void()>> composers[] = {
        {"input method", [] { Compose({}, QString::fromUtf8("é")); }},
        {"key press", [] { Type(QString::fromUtf8("é")); }},
    };
    // The input method writes into row 3 (HELLO) and the key press into row 4 (WORLD), so one
    // saved file shows both results.
    int row = 3;
    for (const auto& [name, compose] : composers) {
        SCOPED_TRACE(name);
        SelectCell(2, row);
        // A platform sends composition events to a widget that reports itself enabled for them, so
        // the grid has to say yes before any editor is open.
        EXPECT_TRUE(AskInputMethod(Qt::ImEnabled).toBool());
        // A dead key arrives with an empty text; the grid must not take it for typing and open an
        // edit.
        QKeyEvent deadKey(QEvent::KeyPress, Qt::Key_Dead_Acute, Qt::NoModifier, QString());
        QApplication::sendEvent(Focused(), &deadKey);
        EXPECT_FALSE(grid->IsEditing());
        compose();
        ASSERT_TRUE(grid->IsEditing());
        EXPECT_EQ(Editor()->text(), QString::fromUtf8("é"));
        EXPECT_EQ(Focused(), Editor());
        // The composed character must be in the editor unselected with the caret behind it. The
        // "t" then gives "ét", which is 0xe9 and "t" in cp1252; with a selection it would give "t"
        // alone.
        Type("t");
        Press(Qt::Key_Return);
        ++row;
    }
    SaveDestination();
    EXPECT_TRUE(ReadFile(form->Edit2->text()).contains("\r\nHELLO=\xe9t\r\nWORLD=\xe9t\r\n"))
        << ReadFile(form->Edit2->text()).toStdString();
}

TEST_F(InputTest, AnInputMethodsPreeditShowsInTheEditorAndItsCommitIsStored)
{
    LoadPair(kJapaneseBytes);
    SelectCell(2, 4);
    const QRect cell = grid->visualRect(model->IndexOf(2, 4));

    Compose(QString::fromUtf8("にほん"));
    ASSERT_TRUE(grid->IsEditing());
    EXPECT_TRUE(Editor()->isVisible());
    EXPECT_EQ(Editor()->geometry(), cell);
    EXPECT_EQ(Editor()->text(), "") << "a preedit is not typed text yet";
    EXPECT_EQ(Focused(), grid) << "moving the focus would end the composition";
    // The cell was empty and the editor's text still is, so dark pixels can come from the preedit
    // alone.
    EXPECT_TRUE(HasInk(Editor()->grab().toImage())) << "the preedit is drawn in the editor";
    // The input method places its candidates by the editor's caret, in the grid's coordinates.
    const QRect caret = AskInputMethod(Qt::ImCursorRectangle).toRect();
    // The editor's geometry is relative to the viewport, while the caret is reported relative to
    // the grid. Adding the viewport's position, which leaves room for the headers, brings both
    // into the same coordinates.
    EXPECT_TRUE(Editor()->geometry().translated(grid->viewport()->pos()).contains(caret.center()));

    Compose(QString::fromUtf8("にほんご"));
    // An empty preedit with a commit string ends the composition. From here the text is real and
    // the focus can move to the editor.
    Compose({}, QString::fromUtf8("日本語"));
    EXPECT_EQ(Editor()->text(), QString::fromUtf8("日本語"));
    EXPECT_EQ(Focused(), Editor());
    Press(Qt::Key_Return);
    // Three characters become six bytes in CP932: 0x93fa, 0x967b and 0x8cea.
    EXPECT_EQ(Cell(2, 4), "\x93\xfa\x96\x7b\x8c\xea");
    SaveDestination();
    EXPECT_TRUE(ReadFile(form->Edit2->text()).contains("\r\nWORLD=\x93\xfa\x96\x7b\x8c\xea\r\n"));
}

// A Hangul input method commits each syllable as the next one begins, in the same event as
// that syllable's first preedit; the composition goes on until a preedit comes back empty.
TEST_F(InputTest, AHangulCompositionGoesOnAcrossTheCommitsOfItsSyllables)
{
    LoadPair(kKoreanBytes);
    SelectCell(2, 3);
    Compose(QString::fromUtf8("ㅎ"));
    Compose(QString::fromUtf8("하"));
    Compose(QString::fromUtf8("한"));
    Compose(QString::fromUtf8("ㄱ"), QString::fromUtf8("한"));
    EXPECT_EQ(Focused(), grid) << "the focus moving now would end the second syllable half made";
    Compose(QString::fromUtf8("그"));
    Compose(QString::fromUtf8("글"));
    EXPECT_EQ(Editor()->text(), QString::fromUtf8("한"));
    Compose({}, QString::fromUtf8("글"));
    EXPECT_EQ(Editor()->text(), QString::fromUtf8("한글"));
    EXPECT_EQ(Focused(), Editor());
    Press(Qt::Key_Return);
    EXPECT_EQ(Cell(2, 3), "\xc7\xd1\xb1\xdb");

    EXPECT_TRUE(dialogs->boxes.empty());
}

TEST_F(InputTest, ACompositionEndedWithoutATextLeavesTheCellAsItWas)
{
    LoadPair(kJapaneseBytes);
    const std::pair<const char*, std::function<void()>> endings[] = {
        {"cancelled", [] { Compose({}); }},
        {"Enter", [] { Press(Qt::Key_Return); }},
        {"a click on another cell", [this] { ClickCell(1, 5); }},
        {"the focus in a path box", [this] { QTest::mouseClick(form->Edit1, Qt::LeftButton); }},
    };
    for (const auto& [name, end] : endings) {
        SCOPED_TRACE(name);
        SelectCell(2, 3);
        Compose(QString::fromUtf8("か"));
        ASSERT_TRUE(grid->IsEditing());
        end();
        // The check names column 2 instead of asking whether an edit is open, because the click on
        // (1, 5) opens a new one in column 1.
        EXPECT_NE(grid->EditColumn(), 2);
        EXPECT_EQ(Cell(2, 3), "\x82\xb1\x82\xf1\x82\xc9\x82\xbf\x82\xcd");
    }
    EXPECT_TRUE(dialogs->boxes.empty());
}

TEST_F(InputTest, ALongTextSurvivesAClickAMoveAndASaveByteForByte)
{
    // 40,000 characters of Cyrillic and Latin letters in cp1251, beyond a line edit's default
    // limit of 32767, opened in the long-text editor.
    QByteArray longText;
    // Every third byte is a Latin letter and the rest run through 0xc0 to 0xff, the Cyrillic
    // letters А to я: i = 0, 1, 2, 3 gives "a", 0xc1, 0xc2, "d". A shifted or lost byte would show
    // in the comparison, and no blank or line break can end the value early.
    for (int i = 0; longText.size() < 40000; ++i)
        longText += static_cast<char>(i % 3 == 0 ? 'a' + i % 26 : 0xc0 + i % 64);
    LoadPair(kRussianBytes + "CAFE=" + longText + "\r\n");

    ClickCell(2, 5);
    ASSERT_TRUE(grid->IsEditing());
    EXPECT_EQ(grid->EditorWidget(), grid->LongEditor());
    // cp1251 uses one byte per character, so the byte count is the character count as well.
    EXPECT_EQ(grid->LongEditor()->text().size(), 40000);
    Press(Qt::Key_Down);
    EXPECT_EQ(grid->CurrentRow(), 6);
    EXPECT_EQ(QByteArray::fromStdString(Cell(2, 5)), longText);
    SaveDestination();
    EXPECT_TRUE(ReadFile(form->Edit2->text()).contains("\r\nCAFE=" + longText + "\r\n"));

    ClickCell(2, 5);
    // The click selected the whole text; without End the "!" would replace all 40,000 characters.
    Press(Qt::Key_End);
    Type("!");
    Press(Qt::Key_Return);
    EXPECT_EQ(QByteArray::fromStdString(Cell(2, 5)), longText + "!");
}

TEST_F(InputTest, ATextWithALineBreakIsRefusedAndStaysInTheEditor)
{
    LoadPair(kRussianBytes);
    const std::pair<const char*, const char*> breaks[] = {{"LF", "\n"}, {"CR", "\r"}, {"CR LF", "\r\n"}};
    const std::pair<const char*, std::function<void(const QString&)>> ways[] = {
        {"typed over the cell", [](const QString& text) {
             // The break travels as the text of a single key press, so the grid receives "one",
             // the break and "two" together and has to open the editor with the lot.
             QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
             QApplication::sendEvent(Focused(), &press);
         }},
        {"pasted into the editor", [this](const QString& text) {
             QApplication::clipboard()->setText(text);
             // F2 opens the editor with the old text selected, so the paste replaces it and the
             // editor holds the pasted text alone.
             Press(Qt::Key_F2);
             Press(Qt::Key_V, Qt::ControlModifier);
         }},
        {"committed by an input method", [](const QString& text) { Compose({}, text); }},
    };
    for (const auto& [breakName, lineBreak] : breaks) {
        for (const auto& [wayName, enter] : ways) {
            SCOPED_TRACE(std::string(wayName) + ", " + breakName);
            dialogs->boxes.clear();
            SelectCell(2, 4);
            const QString text = QStringLiteral("one") + QString::fromLatin1(lineBreak) + QStringLiteral("two");
            enter(text);
            ASSERT_TRUE(grid->IsEditing());
            ASSERT_EQ(Editor()->text(), text);
            Press(Qt::Key_Return);
            ASSERT_EQ(dialogs->boxes.size(), 1u);
            EXPECT_EQ(dialogs->boxes[0].title, "Error");
            EXPECT_TRUE(dialogs->boxes[0].text.contains("line break")) << dialogs->boxes[0].text.toStdString();
            EXPECT_EQ(Cell(2, 4), "\xcc\xe8\xf0");
            EXPECT_TRUE(grid->IsEditing());
            EXPECT_EQ(Editor()->text(), text);
            EXPECT_EQ(Focused(), Editor());
            // The break is selected, so typing over it mends the text.
            EXPECT_EQ(Editor()->selectedText(), QString::fromLatin1(lineBreak).left(1));
            // One character of the break is selected, so the space replaces just that one: for LF
            // and CR the text is now "one two".
            Type(" ");
            // With CR LF the space took the place of the CR and the LF is still behind the caret.
            // Delete removes it; otherwise the next Return would be refused again.
            if (Editor()->text().contains('\n'))
                Press(Qt::Key_Delete);
            Press(Qt::Key_Return);
            EXPECT_EQ(Cell(2, 4), "one two");
            EXPECT_EQ(dialogs->boxes.size(), 1u);
            // The nine combinations share this cell, and each expects the old bytes to survive the
            // refusal.
            SetCell(2, 4, "\xcc\xe8\xf0");
        }
    }
}

TEST_F(InputTest, TheCurrentCellStaysMarkedAfterAClickBelowTheRows)
{
    LoadPair(kRussianBytes);
    ClickCell(1, 3);
    Type("typed");
    const QRect last = grid->visualRect(model->IndexOf(1, 7));
    // Thirty pixels below the last row there is no cell, so the press has no index to make
    // current.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(last.center().x(), last.bottom() + 30));
    EXPECT_EQ(Cell(1, 3), "typed") << "the click committed the edit";
    EXPECT_EQ(grid->CurrentRow(), 3);
    EXPECT_EQ(grid->CurrentColumn(), 1);
    EXPECT_TRUE(CurrentIsSelected());
    // Drawn in the highlight colour, give or take the style's shading.
    const QRect current = grid->visualRect(grid->currentIndex());
    // Three pixels in from the bottom right corner the pixel shows the cell's background, clear of
    // the short text and the grid line.
    const QColor drawn = grid->viewport()->grab().toImage().pixelColor(current.right() - 3, current.bottom() - 3);
    const QColor highlight = grid->palette().color(QPalette::Highlight);
    // The differences of the three channels are added up: a shade off by 8 in each of red, green
    // and blue gives 24 and still passes.
    EXPECT_LE(std::abs(drawn.red() - highlight.red()) + std::abs(drawn.green() - highlight.green()) +
                  std::abs(drawn.blue() - highlight.blue()),
              24)
        << drawn.name().toStdString() << " for " << highlight.name().toStdString();

    // Typing goes into the marked cell.
    ASSERT_EQ(Focused(), grid);
    Type("x");
    EXPECT_EQ(grid->EditColumn(), 1);
    Press(Qt::Key_Return);
    EXPECT_EQ(Cell(1, 3), "x");
}

TEST_F(InputTest, TheCurrentCellStaysMarkedAfterALoadThatLeavesFewerRows)
{
    const QByteArray twoEntries = "[Quillon]\r\nHELLO=Hello\r\nWORLD=World\r\n";
    LoadPair(kRussianBytes);
    SelectCell(2, 7);
    // The answer must be waiting before the load starts, since the load asks while it runs.
    dialogs->answers.push_back(parlex::BoxAnswer::Yes);  // losing the source texts
    LoadSource(WriteFile("short.lang", twoEntries));
    // Row 7 no longer exists among two entries, so the current cell goes to the last row left, 2,
    // and keeps its column.
    EXPECT_EQ(grid->CurrentRow(), 2);
    EXPECT_EQ(grid->CurrentColumn(), 2);
    EXPECT_TRUE(CurrentIsSelected());
    EXPECT_EQ(form->StatusText(1), "Line number: 2");
}

TEST_F(InputTest, AnEditOnARowThatALoadRemovesCloses)
{
    // At start the four rows are empty, so the load asks nothing; the tool button leaves the
    // focus in the editor.
    ClickCell(1, 4);
    Type("typed");
    LoadSource(WriteFile("short.lang", "[Quillon]\r\nHELLO=Hello\r\nWORLD=World\r\n"));
    ASSERT_EQ(form->StatusText(0), "Source file was successfully loaded.");
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_FALSE(Editor()->isVisible());
    // Row 4 can still be read after the load. An empty cell shows that closing the editor dropped
    // "typed" and did not commit it.
    EXPECT_EQ(Cell(1, 4), "") << "nothing stored in the row the load hid";
    EXPECT_EQ(grid->CurrentRow(), 2);
    EXPECT_TRUE(CurrentIsSelected());
    // The current cell moved to row 2 while the edit was closing; the loaded text there must not
    // be overwritten by the typed one.
    EXPECT_EQ(Cell(1, 2), "World");
}

TEST_F(InputTest, ARefusedEditIsReportedOnceHoweverItEnds)
{
    LoadPair(kRussianBytes);
    // A real message box takes the focus, and the window is active again only some time after
    // the box closed, when the window manager gets round to it.
    QObject::connect(grid, &TranslationGrid::EditRejected, grid, [] {
        // The box takes the activation while the refusal is still being handled, so the editor
        // loses the focus in the middle of it. That second reason to commit must not raise a
        // second report.
        QWidget box;
        box.show();
        box.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        box.hide();
    });
    const QRect last = grid->visualRect(model->IndexOf(1, 7));
    const std::pair<const char*, std::function<void()>> endings[] = {
        {"Enter", [] { Press(Qt::Key_Return); }},
        {"Down", [] { Press(Qt::Key_Down); }},
        {"a click on another cell", [this] { ClickCell(2, 5); }},
        {"a click on a key cell", [this] { ClickCell(0, 5); }},
        {"a click below the rows", [&] {
             QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(last.center().x(), last.bottom() + 30));
         }},
        {"a click in a path box", [this] { QTest::mouseClick(form->Edit1, Qt::LeftButton); }},
        {"a save", [] { Press(Qt::Key_F7); }},
    };
    for (const auto& [name, end] : endings) {
        SCOPED_TRACE(name);
        dialogs->boxes.clear();
        ClickCell(2, 4);
        Type(QString::fromUtf8("ü"));
        end();
        EXPECT_EQ(dialogs->boxes.size(), 1u);
        EXPECT_TRUE(grid->IsEditing());
        EXPECT_EQ(Cell(2, 4), "\xcc\xe8\xf0");
        // The window is made active again before the focus is checked, because a widget in an
        // inactive window does not hold the application's focus.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        EXPECT_EQ(Focused(), Editor());
        EXPECT_EQ(Editor()->text(), QString::fromUtf8("ü"));
        // "Мир" is the text the cell already holds, so the next ending starts from the same bytes.
        // Closing the edit here also keeps a leftover refusal out of the next count.
        Editor()->setText(QString::fromUtf8("Мир"));
        Press(Qt::Key_Return);
        ASSERT_FALSE(grid->IsEditing());
    }
}

TEST_F(InputTest, AFillTextWithALineBreakIsRefusedAndTheDialogKeepsIt)
{
    TFillForm fillForm(form.get());
    form->SetFillForm(&fillForm);
    LoadPair(kRussianBytes);
    for (const char* text : {"to\ndo", "to\rdo"}) {
        SCOPED_TRACE(text);
        dialogs->boxes.clear();
        bool stillOpen = false;
        QString kept;
        // F12 below does not return until the dialog is closed, so the steps inside the dialog are
        // queued first and run in its own event loop. Their results go into variables that are
        // checked afterwards.
        QTimer::singleShot(0, [&] {
            QApplication::clipboard()->setText(QString::fromLatin1(text));
            // The second round finds the field in the same dialog object, so the old text is
            // selected and the paste replaces it.
            fillForm.Edit1->selectAll();
            QTest::keyClick(fillForm.Edit1, Qt::Key_V, Qt::ControlModifier);
            QTest::mouseClick(fillForm.Button1, Qt::LeftButton);
            // Visibility and text are read before close(), which would hide the dialog whether or
            // not the button had accepted the text.
            stillOpen = fillForm.isVisible();
            kept = fillForm.Edit1->text();
            // The refused text keeps the dialog open, so it has to be closed here for the F12
            // press to return.
            fillForm.close();
        });
        Press(Qt::Key_F12);
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(kept, QString::fromLatin1(text));
        ASSERT_EQ(dialogs->boxes.size(), 1u);
        EXPECT_TRUE(dialogs->boxes[0].text.contains("line break"));
        EXPECT_EQ(Cell(2, 5), "");
    }
}

}  // namespace
