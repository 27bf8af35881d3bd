// The long-text editor: its keys, input method and drawing on their own, and in the grid a
// cell of a million characters opening, editing and committing whole within 100 ms.

#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QPainter>
#include <QTextCharFormat>
#include <QTimer>
#include <ctime>
#include <functional>

#include "LongTextEditor.h"
#include "main_window_fixture.h"

namespace {

// A key press as the keyboard makes it; a typed character travels as the text.
struct Stroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QString text = {};
};

Stroke Typed(const QString& text)
{
    return {Qt::Key_unknown, Qt::NoModifier, text};
}

// The platform's first key for `key`.
Stroke KeyFor(QKeySequence::StandardKey key)
{
    const QKeyCombination combination = QKeySequence::keyBindings(key).value(0)[0];
    return {combination.key(), combination.keyboardModifiers()};
}

void Send(QWidget* target, const Stroke& stroke)
{
    if (stroke.key == Qt::Key_unknown) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, stroke.modifiers, stroke.text);
        QApplication::sendEvent(target, &press);
    } else {
        QTest::keyClick(target, stroke.key, stroke.modifiers);
    }
}

// Whether anything dark is drawn.
bool HasInk(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

// The time limits are for the optimised build. A debug build with the sanitizers takes the
// same steps several times as long, and there the figures are only printed.
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
constexpr bool kTimeLimitsHold = true;
#else
constexpr bool kTimeLimitsHold = false;
#endif

// The CPU time `action` takes on this thread, in milliseconds: the machine's other load
// hardly changes it.
double ThreadMilliseconds(const std::function<void()>& action)
{
    timespec start{};
    timespec end{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    action();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
    return static_cast<double>(end.tv_sec - start.tv_sec) * 1e3 + static_cast<double>(end.tv_nsec - start.tv_nsec) / 1e6;
}

class LongTextEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        editor.resize(300, 24);
        editor.show();
        editor.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
        editor.setFocus();
    }

    LongTextEditor editor{nullptr};
};

TEST_F(LongTextEditorTest, KeysEditTheTextAsALineEditDoes)
{
    const QString emoji = QString::fromUtf8("😀");
    const QString accented = QString::fromUtf8("e\u0301");
    constexpr int kAsLineEdit = -1;  // a cursor position only the line edit tells
    struct Case {
        const char* name;
        QString text;
        std::vector<Stroke> strokes;
        QString expected;
        int cursor;
        QString selected = {};
    };
    const Case cases[] = {
        {"typing at the end", "abc", {Typed("d")}, "abcd", 4},
        {"Home, then typing", "abc", {{Qt::Key_Home}, Typed("x")}, "xabc", 1},
        {"Left twice and Backspace", "abcd", {{Qt::Key_Left}, {Qt::Key_Left}, {Qt::Key_Backspace}}, "acd", 1},
        {"Home and Delete", "abcd", {{Qt::Key_Home}, {Qt::Key_Delete}}, "bcd", 0},
        {"Shift+Left selects", "abcd", {{Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_Left, Qt::ShiftModifier}},
         "abcd", 2, "cd"},
        {"Shift+Home and typing replace", "abcd", {{Qt::Key_Home, Qt::ShiftModifier}, Typed("z")}, "z", 1},
        // Whether an arrow ends a selection at its side or steps from the caret depends on the
        // platform's keyboard scheme: as in the line edit, whichever it is.
        {"Left with a selection", "abcd", {{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_Left}}, "abcd", kAsLineEdit},
        {"Right with a selection", "abcd",
         {{Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_Right}}, "abcd", kAsLineEdit},
        {"Shift+End from the middle", "abcd", {{Qt::Key_Home}, {Qt::Key_Right}, {Qt::Key_End, Qt::ShiftModifier}},
         "abcd", 4, "bcd"},
        {"Right over a surrogate pair", "a" + emoji + "b", {{Qt::Key_Home}, {Qt::Key_Right}, {Qt::Key_Right}},
         "a" + emoji + "b", 3},
        {"Backspace takes a whole surrogate pair", "a" + emoji, {{Qt::Key_Backspace}}, "a", 1},
        {"Delete takes a whole surrogate pair", emoji + "b", {{Qt::Key_Home}, {Qt::Key_Delete}}, "b", 0},
        {"a pair typed by one key", "a", {Typed(emoji)}, "a" + emoji, 3},
        {"half a pair typed", "a", {Typed(emoji.left(1)), Typed(emoji.right(1))}, "a", 1},
        {"Left over an accented letter", accented + "x", {{Qt::Key_End}, {Qt::Key_Left}, {Qt::Key_Left}},
         accented + "x", 0},
        {"Backspace takes only the accent", accented, {{Qt::Key_Backspace}}, "e", 1},
        {"Right in Arabic goes back", QString::fromUtf8("نص طويل"), {{Qt::Key_Right}}, QString::fromUtf8("نص طويل"), 6},
        {"Ctrl+Left in Hebrew to the next word", QString::fromUtf8("שלום עולם"),
         {{Qt::Key_Home}, {Qt::Key_Left, Qt::ControlModifier}}, QString::fromUtf8("שלום עולם"), 5},
        {"Ctrl+Right to the next word", "one two three", {{Qt::Key_Home}, {Qt::Key_Right, Qt::ControlModifier}},
         "one two three", 4},
        {"Ctrl+Left to the word's start", "one two", {{Qt::Key_Left, Qt::ControlModifier}}, "one two", 4},
        {"Ctrl+Backspace takes the word before", "one two", {{Qt::Key_Backspace, Qt::ControlModifier}}, "one ", 4},
        {"Ctrl+Delete takes the word after", "one two",
         {{Qt::Key_Home}, {Qt::Key_Delete, Qt::ControlModifier}}, "two", 0},
        {"Ctrl+Z takes back the typing", "abc", {Typed("d"), Typed("e"), {Qt::Key_Z, Qt::ControlModifier}}, "abc", 3},
        {"Ctrl+Z restores a replaced selection", "abc",
         {{Qt::Key_A, Qt::ControlModifier}, Typed("x"), {Qt::Key_Z, Qt::ControlModifier}}, "abc", 3, "abc"},
        {"Redo brings it back", "abc", {Typed("d"), {Qt::Key_Z, Qt::ControlModifier}, KeyFor(QKeySequence::Redo)},
         "abcd", 4},
        {"Ctrl+X and Ctrl+V twice", "abc",
         {{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_X, Qt::ControlModifier}, {Qt::Key_V, Qt::ControlModifier},
          {Qt::Key_V, Qt::ControlModifier}},
         "abcabc", 6},
        {"Escape, Ctrl+letters and control characters type nothing", "abc",
         {{Qt::Key_Escape}, Typed("\x1b"), {Qt::Key_B, Qt::ControlModifier}, Typed("\n")}, "abc", 3},
    };
    // Each case also goes to the line edit, which must end the same way.
    CellEditor lineEdit(nullptr);
    lineEdit.resize(editor.size());
    lineEdit.show();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        editor.setText(test.text);
        lineEdit.setText(test.text);
        for (const Stroke& stroke : test.strokes) {
            Send(&editor, stroke);
            Send(&lineEdit, stroke);
        }
        EXPECT_EQ(editor.text(), test.expected);
        EXPECT_EQ(editor.cursorPosition(), test.cursor == kAsLineEdit ? lineEdit.cursorPosition() : test.cursor);
        EXPECT_EQ(editor.selectedText(), test.selected);
        EXPECT_EQ(lineEdit.text(), test.expected) << "the line edit";
        if (test.cursor != kAsLineEdit) {
            EXPECT_EQ(lineEdit.cursorPosition(), test.cursor) << "the line edit";
        }
        EXPECT_EQ(lineEdit.selectedText(), test.selected) << "the line edit";
    }
}

TEST_F(LongTextEditorTest, CopyTakesTheSelectionAndPasteKeepsLineBreaks)
{
    editor.setText("one two");
    editor.setSelection(4, 3);
    QTest::keyClick(&editor, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "two");
    EXPECT_EQ(editor.text(), "one two");

    // The commit refuses the line break, with the text whole; the paste keeps it as it came.
    QApplication::clipboard()->setText("a\r\nb");
    QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor.text(), "one a\r\nb");
}

TEST_F(LongTextEditorTest, AnInputMethodsPreeditIsShownAndItsCommitTyped)
{
    editor.setText("ab");
    editor.setSelection(1, 1);
    const QImage before = editor.grab().toImage();

    QInputMethodEvent preedit(QString::fromUtf8("にほん"), {});
    QApplication::sendEvent(&editor, &preedit);
    EXPECT_EQ(editor.text(), "a") << "the preedit replaces the selection, but is not typed yet";
    EXPECT_EQ(editor.preeditText(), QString::fromUtf8("にほん"));
    EXPECT_NE(editor.grab().toImage(), before);
    EXPECT_EQ(editor.inputMethodQuery(Qt::ImSurroundingText).toString(), "a");

    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("日本"));
    QApplication::sendEvent(&editor, &commit);
    EXPECT_EQ(editor.text(), QString::fromUtf8("a日本"));
    EXPECT_EQ(editor.preeditText(), "");
    EXPECT_EQ(editor.cursorPosition(), 3);

    // A commit may replace text before the caret, as a compose input method does with a dead
    // key's character.
    QInputMethodEvent replace;
    replace.setCommitString(QString::fromUtf8("語"), -1, 1);
    QApplication::sendEvent(&editor, &replace);
    EXPECT_EQ(editor.text(), QString::fromUtf8("a日語"));
    EXPECT_TRUE(editor.inputMethodQuery(Qt::ImEnabled).toBool());
    EXPECT_TRUE(editor.rect().contains(editor.inputMethodQuery(Qt::ImCursorRectangle).toRect().center()));
}

TEST_F(LongTextEditorTest, TheContextMenuHoldsTheLineEditsItems)
{
    editor.setText("one two");
    editor.setSelection(0, 3);
    QApplication::clipboard()->setText("x");
    QStringList items;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* item : menu->actions()) {
            if (!item->isSeparator())
                items << item->text() + (item->isEnabled() ? "" : " (off)");
            if (item->text() == "Cu&t")
                item->trigger();
        }
        menu->close();
    });
    QContextMenuEvent press(QContextMenuEvent::Mouse, QPoint(5, 5), editor.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&editor, &press);
    EXPECT_EQ(items, QStringList({"&Undo (off)", "&Redo (off)", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"}));
    EXPECT_EQ(editor.text(), " two");
    EXPECT_EQ(QApplication::clipboard()->text(), "one");
}

// An input method is shown the text around the caret, not the whole of a long text, and the
// positions it sends back count in what it was shown.
TEST_F(LongTextEditorTest, AnInputMethodSeesTheTextAroundTheCaret)
{
    editor.setText(QString(50000, u'a') + "XYZ" + QString(50000, u'b'));
    editor.setCursorPosition(50001);
    const QString surrounding = editor.inputMethodQuery(Qt::ImSurroundingText).toString();
    const int caret = editor.inputMethodQuery(Qt::ImCursorPosition).toInt();
    EXPECT_LT(surrounding.size(), 2000);
    EXPECT_EQ(surrounding.mid(caret - 1, 3), "XYZ");
    EXPECT_EQ(editor.inputMethodQuery(Qt::ImAbsolutePosition).toInt(), 50001);

    QInputMethodEvent select({}, {{QInputMethodEvent::Selection, caret - 1, 3, {}}});
    QApplication::sendEvent(&editor, &select);
    EXPECT_EQ(editor.selectedText(), "XYZ");
    EXPECT_EQ(editor.text().size(), 100003);
}

// `image` moved right by `dx` pixels onto white.
QImage Shifted(const QImage& image, int dx)
{
    QImage shifted(image.size(), image.format());
    shifted.fill(Qt::white);
    QPainter painter(&shifted);
    painter.drawImage(dx, 0, image);
    return shifted;
}

// Side by side with the line edit of the same size, font and colours, selected or not: the
// same pixels for a text of Latin, Cyrillic and CJK letters; for Arabic and Hebrew, read from
// the right edge, the same pixels but for the line edit's rounding of where the text ends.
TEST_F(LongTextEditorTest, DrawsATextAsTheLineEditDoes)
{
    CellEditor lineEdit(nullptr);
    lineEdit.show();
    editor.setFont(lineEdit.font());
    editor.setPalette(lineEdit.palette());
    editor.clearFocus();  // no caret in either drawing
    struct Case {
        QString text;
        int width;
        bool rightToLeft;
    };
    const Case cases[] = {
        {QString::fromUtf8("Hello, Привет 日本語 gjpq"), 300, false},
        {QString::fromUtf8("مرحبا بالعالم هذا نص طويل"), 300, true},
        {QString::fromUtf8("مرحبا بالعالم هذا نص طويل"), 251, true},
        {QString::fromUtf8("שלום עולם"), 300, true},
    };
    const std::pair<int, int> selections[] = {{0, 0}, {3, 9}};
    for (const Case& test : cases) {
        for (const auto& [start, length] : selections) {
            SCOPED_TRACE(test.text.toStdString() + ", selected " + std::to_string(length));
            lineEdit.resize(test.width, 24);
            editor.resize(test.width, 24);
            lineEdit.setText(test.text);
            editor.setText(test.text);
            lineEdit.setSelection(start, length);
            editor.setSelection(start, length);
            const QImage drawn = editor.grab().toImage();
            const QImage expected = lineEdit.grab().toImage();
            EXPECT_TRUE(HasInk(drawn));
            if (test.rightToLeft)
                EXPECT_TRUE(drawn == expected || Shifted(drawn, -1) == expected);
            else
                EXPECT_EQ(drawn, expected);
        }
    }
}

// A long text of words, Latin or Arabic: at either end the editor draws what it draws for a
// short text of the same characters, so the piece it lays out lines up with the text.
TEST_F(LongTextEditorTest, ALongTextIsDrawnAsThePieceInView)
{
    QString latin;
    for (int i = 0; latin.size() < 1000000; ++i)
        latin += QString::number(i, 36) + (i % 7 == 0 ? QStringLiteral(". ") : QStringLiteral(" "));
    latin += QStringLiteral("END");
    QString arabic;
    while (arabic.size() < 100000)
        arabic += QString::fromUtf8("مرحبا بالعالم هذا نص طويل ");
    arabic += QString::fromUtf8("النهاية");
    LongTextEditor shortEditor(nullptr);
    shortEditor.resize(editor.size());
    shortEditor.show();
    editor.clearFocus();  // no caret in either drawing

    for (const QString& text : {latin, arabic}) {
        for (const bool atStart : {true, false}) {
            SCOPED_TRACE(text.right(3).toStdString() + (atStart ? ", at the start" : ", at the end"));
            editor.setText(text);
            shortEditor.setText(atStart ? text.left(400) : text.right(400));
            if (atStart) {
                editor.home(false);
                shortEditor.home(false);
            }
            const QImage drawn = editor.grab().toImage();
            EXPECT_TRUE(HasInk(drawn));
            EXPECT_EQ(drawn, shortEditor.grab().toImage());
            EXPECT_TRUE(editor.rect().contains(editor.inputMethodQuery(Qt::ImCursorRectangle).toRect().center()));
        }
    }
}

TEST_F(LongTextEditorTest, TheCaretStaysInViewWhileItMovesThroughALongText)
{
    editor.setText(QString(100000, u'w'));
    const std::pair<const char*, std::function<void()>> moves[] = {
        {"a click at the right edge", [&] { QTest::mouseClick(&editor, Qt::LeftButton, {}, {editor.width() - 3, 10}); }},
        {"Home", [&] { QTest::keyClick(&editor, Qt::Key_Home); }},
        {"Right, far", [&] { for (int i = 0; i < 200; ++i) QTest::keyClick(&editor, Qt::Key_Right); }},
        {"End", [&] { QTest::keyClick(&editor, Qt::Key_End); }},
        {"Left, far", [&] { for (int i = 0; i < 200; ++i) QTest::keyClick(&editor, Qt::Key_Left); }},
        {"Backspace", [&] { QTest::keyClick(&editor, Qt::Key_Backspace); }},
        {"a long preedit at the caret", [&] {
             QInputMethodEvent preedit(QString(60, u'p'), {});
             QApplication::sendEvent(&editor, &preedit);
         }},
    };
    for (const auto& [name, move] : moves) {
        SCOPED_TRACE(name);
        move();
        EXPECT_TRUE(editor.rect().contains(editor.inputMethodQuery(Qt::ImCursorRectangle).toRect().center()));
    }
    EXPECT_EQ(editor.cursorPosition(), 100000 - 201);
    EXPECT_EQ(editor.text().size(), 99999);
}

TEST_F(LongTextEditorTest, ADoubleClickSelectsTheWordAndATripleClickTheText)
{
    editor.setText("one two three");
    editor.setCursorPosition(5);  // inside "two"
    const QPoint inside = editor.inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QTest::mouseDClick(&editor, Qt::LeftButton, {}, inside);
    EXPECT_EQ(editor.selectedText(), "two");
    EXPECT_EQ(editor.cursorPosition(), 7);

    // A third click there selects the whole text.
    QTest::mousePress(&editor, Qt::LeftButton, {}, inside);
    EXPECT_EQ(editor.selectedText(), "one two three");
    QTest::mouseRelease(&editor, Qt::LeftButton, {}, inside);
}

// The window with one long cell in its destination column.
class LongCellTest : public MainWindowTest {
protected:
    void LoadLongCell(const QByteArray& header, const QByteArray& longText)
    {
        if (loaded_)  // both loads ask before they replace the files loaded before
            dialogs->answers.insert(dialogs->answers.end(), 2, parlex::BoxAnswer::Yes);
        loaded_ = true;
        LoadSource(WriteFile("en.lang", kSourceBytes));
        LoadDestination(WriteFile("dest.lang", header + "CAFE=" + longText + "\r\n"));
        dialogs->boxes.clear();
    }

    // The click that opens the long cell, and the editor painted once after it.
    double OpenLongCell()
    {
        const QModelIndex cell = model->IndexOf(2, 5);
        grid->scrollTo(cell);
        const QPoint centre = grid->visualRect(cell).center();
        return ThreadMilliseconds([&] {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
            grid->EditorWidget()->repaint();
        });
    }

    static QByteArray Cp1251Text(int length)
    {
        QByteArray text;
        for (int i = 0; text.size() < length; ++i)
            text += static_cast<char>(i % 9 == 8 ? ' ' : i % 3 == 0 ? 'a' + i % 26 : 0xc0 + i % 64);
        if (text.endsWith(' '))  // the reader trims a trailing blank
            text.back() = 'z';
        return text;
    }

    bool loaded_ = false;
};

const QByteArray kRussianHeader = "[Quillon]\r\nINTL_FONT=DejaVu Sans\r\nINTL_CHARSET=RUSSIAN_CHARSET\r\n";
const QByteArray kJapaneseHeader = "[Quillon]\r\nINTL_FONT=DejaVu Sans\r\nINTL_CHARSET=SHIFTJIS_CHARSET\r\n";

// Each length and code page timed from the click that opens the cell until the editor is
// painted, for a keystroke with its painting, and for Enter; the figures are printed.
TEST_F(LongCellTest, LongCellsOpenAndCommitWithin100Milliseconds)
{
    // Hiragana and kanji, two bytes each in CP932.
    QByteArray japanese;
    const char* const characters[] = {"\x82\xb1", "\x82\xf1", "\x93\xfa", "\x96\x7b", "\x8c\xea", "\x82\xcd"};
    for (int i = 0; japanese.size() < 2000000; ++i)
        japanese += characters[i % 6];
    QByteArray ascii = Cp1251Text(1000000);
    for (char& byte : ascii)
        byte &= 0x7f;
    struct File {
        const char* name;
        QByteArray header;
        QByteArray longText;
        int length;
    };
    const File files[] = {
        {"cp1251, 4,999 characters", kRussianHeader, Cp1251Text(4999), 4999},
        {"cp1251, 9,990 characters", kRussianHeader, Cp1251Text(9990), 9990},
        {"cp1251, 40,000 characters", kRussianHeader, Cp1251Text(40000), 40000},
        {"cp1251, 100,000 characters", kRussianHeader, Cp1251Text(100000), 100000},
        {"cp1251, 300,000 characters", kRussianHeader, Cp1251Text(300000), 300000},
        {"cp1251, 1,000,000 characters", kRussianHeader, Cp1251Text(1000000), 1000000},
        {"CP932, 1,000,000 characters", kJapaneseHeader, japanese, 1000000},
        {"ASCII in cp1251, 1,000,000 characters", kRussianHeader, ascii, 1000000},
    };
    for (const File& file : files) {
        SCOPED_TRACE(file.name);
        LoadLongCell(file.header, file.longText);
        // The best of three: the first of a kind may pay for caches the later ones find filled.
        double open = 1e9;
        double unchangedCommit = 1e9;
        double keystroke = 1e9;
        double changedCommit = 1e9;
        for (int i = 0; i < 3; ++i) {
            open = std::min(open, OpenLongCell());
            QWidget* const editor = grid->EditorWidget();
            EXPECT_EQ(Focused(), editor);
            EXPECT_EQ(editor->geometry(), grid->visualRect(model->IndexOf(2, 5)));
            EXPECT_TRUE(HasInk(editor->grab().toImage()));
            unchangedCommit = std::min(unchangedCommit, ThreadMilliseconds([] { Press(Qt::Key_Return); }));
            ASSERT_FALSE(grid->IsEditing());

            OpenLongCell();
            Press(Qt::Key_End);
            keystroke = std::min(keystroke, ThreadMilliseconds([editor] {
                                     Type("!");
                                     editor->repaint();
                                 }));
            changedCommit = std::min(changedCommit, ThreadMilliseconds([] { Press(Qt::Key_Return); }));
            ASSERT_FALSE(grid->IsEditing());
            ASSERT_EQ(QByteArray::fromStdString(Cell(2, 5)), file.longText + QByteArray(i + 1, '!'));
        }
        std::printf("%s: open %.1f ms, unchanged commit %.1f ms, keystroke %.1f ms, changed commit %.1f ms "
                    "(thread CPU, best of 3)\n",
                    file.name, open, unchangedCommit, keystroke, changedCommit);
        if (kTimeLimitsHold) {
            EXPECT_LT(open, 100);
            EXPECT_LT(unchangedCommit, 100);
            // The line edit lays out its whole text for each keystroke; a shorter text stays there.
            if (file.length >= TranslationGrid::kLongTextLength) {
                EXPECT_LT(keystroke, 20);
            }
            EXPECT_LT(changedCommit, 100);
        }
        EXPECT_TRUE(dialogs->boxes.empty());
    }
}

// The whole text is in the editor, a keystroke edits it there.
TEST_F(LongCellTest, AMillionCharactersOpenWholeInTheLongEditor)
{
    LoadLongCell(kRussianHeader, Cp1251Text(1000000));
    OpenLongCell();
    ASSERT_EQ(grid->EditorWidget(), grid->LongEditor());
    EXPECT_EQ(Focused(), grid->LongEditor());
    EXPECT_EQ(grid->LongEditor()->text().size(), 1000000);
    EXPECT_EQ(grid->LongEditor()->selectedText().size(), 1000000) << "a click selects the whole text";
    Press(Qt::Key_Home);
    Type("x");
    EXPECT_EQ(grid->LongEditor()->text(), "x" + model->CellText(2, 5));
}

// The line edit shapes a text shorter than kShapedLength; the long-text editor always does.
TEST_F(LongCellTest, TheLengthDecidesWhichEditorOpensAndWhetherItShapes)
{
    struct Case {
        int length;
        bool opensLong;
        bool shaped;
    };
    const Case cases[] = {
        {TranslationGrid::kShapedLength - 1, false, true},
        {TranslationGrid::kShapedLength, false, false},
        {TranslationGrid::kLongTextLength - 1, false, false},
        {TranslationGrid::kLongTextLength, true, true},
        {10, false, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.length);
        LoadLongCell(kRussianHeader, Cp1251Text(test.length));
        OpenLongCell();
        ASSERT_TRUE(grid->IsEditing());
        QWidget* const expected = test.opensLong ? static_cast<QWidget*>(grid->LongEditor()) : grid->Editor();
        EXPECT_EQ(grid->EditorWidget(), expected);
        EXPECT_EQ(Focused(), expected);
        EXPECT_TRUE(expected->isVisible());
        EXPECT_NE(grid->Editor()->isVisible(), grid->LongEditor()->isVisible());
        EXPECT_EQ(!(expected->font().styleStrategy() & QFont::PreferNoShaping), test.shaped);
        EXPECT_EQ(expected->font().family(), QStringLiteral("DejaVu Sans")) << "the column's face";
        Press(Qt::Key_Return);
        EXPECT_FALSE(grid->LongEditor()->isVisible());
    }
}

TEST_F(LongCellTest, ARefusedLongEditIsReportedOnceHoweverItEnds)
{
    const QByteArray longText = Cp1251Text(60000);
    LoadLongCell(kRussianHeader, longText);
    // A real message box takes the focus, and the window is active again only some time after
    // the box closed.
    QObject::connect(grid, &TranslationGrid::EditRejected, grid, [] {
        QWidget box;
        box.show();
        box.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        box.hide();
    });
    const std::pair<const char*, std::function<void()>> endings[] = {
        {"Enter", [] { Press(Qt::Key_Return); }},
        {"Down", [] { Press(Qt::Key_Down); }},
        {"a click on another cell", [this] { ClickCell(2, 4); }},
        {"a click on a key cell", [this] { ClickCell(0, 4); }},
        {"a click in a path box", [this] { QTest::mouseClick(form->Edit1, Qt::LeftButton); }},
        {"a save", [] { Press(Qt::Key_F7); }},
    };
    for (const auto& [name, end] : endings) {
        SCOPED_TRACE(name);
        dialogs->boxes.clear();
        OpenLongCell();
        Press(Qt::Key_End);
        Type(QString::fromUtf8("ü"));
        end();
        EXPECT_EQ(dialogs->boxes.size(), 1u);
        EXPECT_TRUE(grid->IsEditing());
        EXPECT_EQ(QByteArray::fromStdString(Cell(2, 5)), longText);
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        EXPECT_EQ(Focused(), grid->LongEditor());
        EXPECT_EQ(grid->LongEditor()->text().size(), 60001);
        Press(Qt::Key_Backspace);
        Press(Qt::Key_Return);
        ASSERT_FALSE(grid->IsEditing());
    }
}

TEST_F(LongCellTest, TheLongEditorKeepsTheGridsEditingRules)
{
    // 0x98 has no character in cp1251: an unchanged commit must keep it.
    const QByteArray longText = Cp1251Text(60000) + "\x98" + "z";
    LoadLongCell(kRussianHeader, longText);
    LongTextEditor* const editor = grid->LongEditor();
    EXPECT_EQ(editor->font().family(), grid->Editor()->font().family()) << "the column's face";
    EXPECT_EQ(editor->palette().color(QPalette::Base), grid->Editor()->palette().color(QPalette::Base));

    OpenLongCell();
    Press(Qt::Key_Return);
    EXPECT_EQ(QByteArray::fromStdString(Cell(2, 5)), longText) << "unchanged, byte for byte";
    const QByteArray plain = Cp1251Text(60002);
    SetCell(2, 5, plain.toStdString());

    // Left at the start and Right at the end commit and move; inside the text they move the caret.
    OpenLongCell();
    Press(Qt::Key_Home);
    Press(Qt::Key_Right);
    Press(Qt::Key_Left);
    EXPECT_TRUE(grid->IsEditing());
    Press(Qt::Key_Left);
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(grid->CurrentColumn(), 1);
    ClickCell(2, 5);
    Press(Qt::Key_End);
    Press(Qt::Key_Right);
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(grid->CurrentRow(), 5);

    // Escape closes the edit and keeps the cell's text.
    OpenLongCell();
    Type("typed");
    Press(Qt::Key_Escape);
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(Focused(), grid);
    EXPECT_EQ(QByteArray::fromStdString(Cell(2, 5)), plain);

    // Keys that end no edit leave it open.
    OpenLongCell();
    for (const QKeyCombination key : {QKeyCombination(Qt::Key_PageDown), Qt::ControlModifier | Qt::Key_Home}) {
        Press(key.key(), key.keyboardModifiers());
        EXPECT_TRUE(grid->IsEditing());
        EXPECT_EQ(Focused(), editor);
        EXPECT_EQ(grid->CurrentRow(), 5);
    }

    // A pasted line break is refused once, selected, and the text stays in the editor.
    Press(Qt::Key_End);
    QApplication::clipboard()->setText("one\ntwo");
    Press(Qt::Key_V, Qt::ControlModifier);
    Press(Qt::Key_Return);
    ASSERT_EQ(dialogs->boxes.size(), 1u);
    EXPECT_TRUE(dialogs->boxes[0].text.contains("line break"));
    EXPECT_TRUE(grid->IsEditing());
    EXPECT_EQ(Focused(), editor);
    EXPECT_EQ(editor->selectedText(), "\n");
    EXPECT_EQ(editor->text().size(), 60002 + 7);
    EXPECT_EQ(QByteArray::fromStdString(Cell(2, 5)), plain);

    // Typing over the break mends it; the focus going to a path box commits.
    Type(" ");
    QTest::mouseClick(form->Edit1, Qt::LeftButton);
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(QByteArray::fromStdString(Cell(2, 5)), plain + "one two");
    EXPECT_EQ(dialogs->boxes.size(), 1u);

    // F2 opens the whole text selected; Ctrl+C inside the editor copies it, not the cell.
    ClickCell(2, 5);
    Press(Qt::Key_Return);
    Press(Qt::Key_F2);
    ASSERT_EQ(grid->EditorWidget(), editor);
    EXPECT_EQ(editor->selectedText().size(), 60009);
    editor->setSelection(0, 3);
    Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), editor->text().left(3));
    EXPECT_TRUE(grid->IsEditing());
}

}  // namespace
