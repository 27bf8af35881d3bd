// Start state, layout, menus, command switches and closing of the main window.

#include <QAction>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>

#include "main_window_fixture.h"

namespace {

using parlex::BoxButtons;
using parlex::BoxIcon;

// The checks count on SetUp clearing the stored settings before it builds the window, so both path
// boxes start empty. Headers and cells share one column numbering: 0 has no caption, 1 is the
// source and 2 the destination.
TEST_F(MainWindowTest, StartsInItsStartState)
{
    EXPECT_EQ(form->windowTitle(), "parlex 1.5[*]");  // [*]: where the unsaved-changes marker goes
    EXPECT_FALSE(form->isWindowModified());
    EXPECT_EQ(form->size(), QSize(1080, 878));
    EXPECT_EQ(form->minimumSize(), QSize(666, 200));
    EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "");
    EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Source file");
    EXPECT_EQ(model->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Destination file");
    EXPECT_EQ(form->StatusText(0), "Ready.");
    EXPECT_EQ(form->StatusText(1), "Line number: 1");
    EXPECT_EQ(form->Label4->text(), "");
    EXPECT_EQ(form->Edit1->text(), "");
    EXPECT_EQ(form->Edit2->text(), "");
    EXPECT_EQ(Focused(), form->Edit1);
    // The table has four rows before any load, and the current cell is column 1, row 1, in step
    // with "Line number: 1" in the status bar.
    EXPECT_EQ(model->rowCount(), 4);
    EXPECT_EQ(grid->CurrentColumn(), 1);
    EXPECT_EQ(grid->CurrentRow(), 1);

    // The buttons and menu items that are off and those that are on are listed apart, and each
    // check streams the tooltip or caption, so a failure names the control and not just the pass
    // of the loop.
    for (QToolButton* off : {form->SpeedButton1, form->SpeedButton2, form->SpeedButton3, form->SpeedButton11})
        EXPECT_FALSE(off->isEnabled()) << off->toolTip().toStdString();
    for (QAction* off : {form->Savesourcefile1, form->Savesourcefileas1, form->Savedestinationfile1,
                         form->Findnextemptyentry1})
        EXPECT_FALSE(off->isEnabled()) << off->text().toStdString();
    for (QToolButton* on : {form->SpeedButton4, form->SpeedButton5, form->SpeedButton6, form->SpeedButton7,
                            form->SpeedButton8, form->SpeedButton9, form->SpeedButton10})
        EXPECT_TRUE(on->isEnabled()) << on->toolTip().toStdString();
    // Savedestinationfileas1 is on although Savedestinationfile1 is off: saving under a chosen
    // name needs no loaded file.
    for (QAction* on : {form->Loadsourcefile1, form->Relloadsourcefile1, form->Loaddestinationfile1,
                        form->RelLoaddestinationfile1, form->Savedestinationfileas1, form->Quit1,
                        form->Setsourcefilefont1, form->Setdestinationfilefont1, form->Fillallemptyentries1,
                        form->Setcharset1, form->Manual1, form->About1})
        EXPECT_TRUE(on->isEnabled()) << on->text().toStdString();
}

TEST_F(MainWindowTest, DisabledCommandsIgnoreTheirShortcutsWhileSaveAsWorks)
{
    form->Edit1->setFocus();
    // These are the shortcuts of the four menu items that start disabled. A command that ran
    // anyway would show up as a message box, a save dialog or a changed status text.
    for (Qt::Key key : {Qt::Key_F3, Qt::Key_F4, Qt::Key_F7, Qt::Key_F11})
        Press(key);
    EXPECT_TRUE(dialogs->boxes.empty());
    EXPECT_TRUE(dialogs->saveDialogs.empty());
    EXPECT_EQ(form->StatusText(0), "Ready.");

    // An empty optional plays the user cancelling the save dialog. With nothing queued, the fake
    // would report an unexpected dialog and fail the test.
    dialogs->fileAnswers.push_back(std::nullopt);
    Press(Qt::Key_F8);
    ASSERT_EQ(dialogs->saveDialogs.size(), 1u);
    EXPECT_EQ(dialogs->saveDialogs[0].title, "Save destination language file as");
}

TEST_F(MainWindowTest, ColumnsShareTheWindowWidth)
{
    // Three columns of 349 take 1047 of the 1080 pixels and leave 33 outside them. At the minimum
    // width of 666 the same 33 remain, and 633 / 3 gives 211.
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(grid->columnWidth(column), 349);
    form->resize(666, 400);
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(grid->columnWidth(column), 211);
    // Qt bounds a resize by the minimum size, so asking for 300 by 100 yields 666 by 200.
    form->resize(300, 100);
    EXPECT_EQ(form->size(), QSize(666, 200));
}

// Places are compared to the pixel, relative to each control's parent. The captions are measured
// with '&' taken out, so that it does not count towards their width, and must end left of x = 88,
// where the path boxes begin.
TEST_F(MainWindowTest, PanelControlsKeepTheirPlacesAndCaptionsFit)
{
    struct Place {
        QWidget* control;
        QRect geometry;
    };
    const Place places[] = {
        {form->Edit1, {88, 8, 381, 21}},         {form->Edit2, {88, 40, 381, 21}},
        {form->Label4, {88, 72, 929, 13}},       {form->SpeedButton5, {480, 8, 23, 22}},
        {form->SpeedButton7, {512, 8, 23, 22}},  {form->SpeedButton9, {552, 8, 23, 22}},
        {form->SpeedButton1, {620, 8, 23, 22}},  {form->SpeedButton2, {648, 8, 23, 22}},
        {form->SpeedButton6, {480, 40, 23, 22}}, {form->SpeedButton8, {512, 40, 23, 22}},
        {form->SpeedButton10, {552, 40, 23, 22}}, {form->SpeedButton11, {584, 40, 23, 22}},
        {form->SpeedButton3, {620, 40, 23, 22}}, {form->SpeedButton4, {648, 40, 23, 22}},
    };
    // The window is made narrower than it starts to show that the controls neither move nor shrink
    // with it: Label4 still reaches from 88 to 1017, well past the 700 pixels of the window.
    form->resize(700, 300);
    for (const Place& place : places)
        EXPECT_EQ(place.control->geometry(), place.geometry) << place.control->metaObject()->className();
    EXPECT_EQ(form->Panel1->height(), 97);
    // The font has to be set in pixels, as the fixed places above suit only a text size that does
    // not follow the screen's resolution. For a font set in points pixelSize() returns -1.
    EXPECT_EQ(form->font().pixelSize(), 11);
    // The captions end before the path boxes start.
    for (QLabel* label : {form->Label1, form->Label2, form->Label3})
        EXPECT_LT(label->x() + label->fontMetrics().horizontalAdvance(label->text().remove('&')), 88)
            << label->text().toStdString();
    EXPECT_EQ(form->SpeedButton5->text(), "...");
    EXPECT_EQ(form->SpeedButton11->toolTip(), "Find next empty entry");
    EXPECT_EQ(form->SpeedButton4->toolTip(), "Save destination file as ...");
    EXPECT_EQ(form->SpeedButton7->toolTip(), "(Re-)Load source file");
}

// The outcome of the last command is read whole, at the designed width on one line, at the
// narrowest wrapped in a bar that grows to hold it.
TEST_F(MainWindowTest, TheStatusTextIsShownWhole)
{
    LoadSource(WriteFile("en.lang", kSourceBytes));
    LoadDestination(WriteFile("ru.lang", kRussianBytes));
    QByteArray fewer = kSourceBytes;
    // The shorter source goes to the same path, which is still in Edit1, so the button loads it
    // again. HELLO and WORLD are the two keys the Russian file translates, hence the "2
    // translations" in the status text.
    WriteFile("en.lang", fewer.replace("HELLO=Hello\r\n", "").replace("WORLD=World\r\n", ""));
    // A question asked during the reload takes this Yes. With an empty queue the fake would fail
    // the test and answer Cancel.
    dialogs->answers.push_back(parlex::BoxAnswer::Yes);
    QTest::mouseClick(form->SpeedButton7, Qt::LeftButton);
    const QString text = form->StatusText(0);
    ASSERT_EQ(text, "Source file was successfully loaded. 2 translations whose keys it lacks are kept aside.");
    QLabel* panel = nullptr;
    // The label is picked out by its text among the children of the status bar, so the text must
    // be settled before the search.
    for (QLabel* label : form->StatusBar1->findChildren<QLabel*>())
        if (label->text() == text)
            panel = label;
    ASSERT_NE(panel, nullptr);

    EXPECT_GE(panel->contentsRect().width(), panel->fontMetrics().horizontalAdvance(text));
    form->resize(666, 400);
    // The resize leaves layout work in the event queue; the heights below are right only once that
    // has been handled.
    QApplication::processEvents();
    EXPECT_GE(panel->height(), panel->heightForWidth(panel->width()));
    // More than one line of text is needed here, or the height check before it would hold without
    // any wrapping.
    EXPECT_GT(panel->heightForWidth(panel->width()), panel->fontMetrics().height()) << "wrapped";
    EXPECT_TRUE(form->StatusBar1->rect().contains(panel->geometry()));
    // The bar's rectangle is mapped into window coordinates first, to show that the bar grows
    // inside the window and not past its lower edge.
    EXPECT_TRUE(form->rect().contains(QRect(form->StatusBar1->mapTo(form.get(), QPoint(0, 0)), form->StatusBar1->size())));
}

TEST_F(MainWindowTest, MenusHoldTheirItemsInOrderWithShortcuts)
{
    // Flattens a menu into one string, so that a single comparison covers captions, shortcuts,
    // separators and order. An item without a shortcut ends in a bare '|', and toString() gives
    // the portable key names, the same on every platform.
    const auto captions = [](QMenu* menu) {
        QStringList shown;
        for (QAction* item : menu->actions())
            shown << (item->isSeparator() ? QStringLiteral("-")
                                          : item->text() + QLatin1Char('|') + item->shortcut().toString());
        return shown.join(QStringLiteral("; "));
    };
    // Save destination file names two keys after a tab in its caption, while shortcut() returns
    // only the first, so its entry ends in "|F7".
    EXPECT_EQ(captions(form->File1),
              "Load source file|F1; (Rel-)Load source file|F2; Save source file|F3; Save source file as|F4; -; "
              "Load destination file|F5; (Rel-)Load destination file|F6; Save destination file\tF7, Ctrl+S|F7; "
              "Save destination file as|F8; -; Recent &pairs|; &Reopen last pair|Ctrl+R; -; &Export translation...|; &Import translation...|; -; Quit|Ctrl+Q");
    EXPECT_EQ(captions(form->Fonts1), "Set &source file font|F9; Set &destination file font|F10; -; &Character set|");
    EXPECT_EQ(captions(form->Specialfunctions1),
              "Find next empty entry|F11; Find previous empty entry|Shift+F11; Next problem|Ctrl+F11; "
              "Go to key...|Ctrl+L; Fill all empty entries ...|F12; -; Compare with previous source...|; "
              "Add to memory...|; Fill from memory...|; Insert suggestion 1|Ctrl+1; Insert suggestion 2|Ctrl+2; "
              "Insert suggestion 3|Ctrl+3; Update charset|Ctrl+U; Spelling language|; -; Next entry|Ctrl+Down; Previous entry|Ctrl+Up; "
              "Next empty or problem entry|Ctrl+Shift+Down; Previous empty or problem entry|Ctrl+Shift+Up; "
              "Commit and go to next empty entry|Ctrl+Return; C&hecks|");
    EXPECT_EQ(captions(form->Help1), "&Manual|; -; &About|");
    EXPECT_EQ(form->File1->title(), "&File");
    EXPECT_EQ(form->Fonts1->title(), "F&onts");
    EXPECT_EQ(form->Specialfunctions1->title(), "S&pecial functions");
    EXPECT_EQ(form->Help1->title(), "&Help");
    EXPECT_FALSE(form->Loadsourcefile1->icon().isNull());
    EXPECT_TRUE(form->Findnextemptyentry1->icon().isNull());
}

// The pictures are compiled in under names without a suffix, in whatever format the build's Qt
// reads; every one of them is read and draws something.
TEST_F(MainWindowTest, EveryPictureDraws)
{
    // True at the first pixel that is not fully transparent. A picture that cannot be read gives
    // an empty image, the loops do not run and the result is false.
    const auto draws = [](const QIcon& icon) {
        const QImage image = icon.pixmap(16, 16).toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) != 0)
                    return true;
        return false;
    };
    const QStringList names = QDir(QStringLiteral(":/icons")).entryList();
    // Without this check an empty resource folder would let the loop below pass with nothing
    // tested.
    EXPECT_FALSE(names.isEmpty());
    for (const QString& name : names)
        EXPECT_TRUE(draws(QIcon(QStringLiteral(":/icons/") + name))) << name.toStdString();
    EXPECT_TRUE(draws(form->windowIcon()));
    EXPECT_TRUE(draws(form->SpeedButton3->icon()));
}

// Claims the Ctrl keys for the line edit it watches, as a desktop's key bindings do with
// Ctrl+U (delete the line) where the offscreen platform binds nothing.
class LineEditKeyBindings : public QObject {
protected:
    // Qt sends ShortcutOverride to the focused widget before it looks for a matching shortcut.
    // Accepting it claims the key, which then arrives as an ordinary key press; returning true
    // keeps the event from the line edit itself. Only Ctrl alone is claimed, so Ctrl+Shift
    // combinations pass through.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride &&
            static_cast<QKeyEvent*>(event)->modifiers() == Qt::ControlModifier) {
            event->accept();
            return true;
        }
        return false;
    }
};

TEST_F(MainWindowTest, CtrlShortcutsReachTheMenuFromThePathBoxesAndTheCellEditor)
{
    LineEditKeyBindings bindings;
    // The casts give the list one element type, which a loop over a braced list needs. Qt calls
    // the filter installed last first, so this one comes before any the window has put on these
    // edits.
    for (QLineEdit* lineEdit : {static_cast<QLineEdit*>(form->Edit1), form->Edit2,
                                static_cast<QLineEdit*>(form->EditCellEditor1)})
        lineEdit->installEventFilter(&bindings);
    LoadSource(WriteFile("en.lang", kSourceBytes));
    LoadDestination(WriteFile("ru.lang", kRussianBytes));
    QTest::mouseClick(form->Edit2, Qt::LeftButton);  // a load leaves the focus in the grid
    ASSERT_EQ(Focused(), form->Edit2);
    const QString path = form->Edit2->text();

    // Update charset runs; the path box keeps its text and the focus.
    SetCell(2, 2, "HEBREW_CHARSET");
    // Row 2 of the destination column holds the charset name. The file was loaded with
    // RUSSIAN_CHARSET, so 177, the Windows number for Hebrew, shows that the command read the
    // changed cell.
    Press(Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(model->Column(2).charset, 177);
    EXPECT_EQ(Focused(), form->Edit2);
    EXPECT_EQ(form->Edit2->text(), path);

    // A name typed in place takes part.
    ClickCell(2, 2);
    Type("GREEK_CHARSET");
    // The name is still in the open cell editor at this point. The command has to take it into the
    // table before reading the charset, or the number would stay 177 instead of becoming 161,
    // Greek.
    Press(Qt::Key_U, Qt::ControlModifier);
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(model->Column(2).charset, 161);

    // The table now has unsaved changes, so quitting asks something other than "Really quit?".
    // Cancel keeps the window open for the check.
    dialogs->answers.push_back(parlex::BoxAnswer::Cancel);
    Press(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(LastBoxText().startsWith("Save the changes before quitting?\n"));
}

TEST_F(MainWindowTest, EveryWayOfClosingAsksAndOnlyYesCloses)
{
    // The menu item, the shortcut and closing the window itself must all lead to the same
    // question.
    const std::function<void()> ways[] = {
        [&] { form->Quit1->trigger(); },
        [&] { Press(Qt::Key_Q, Qt::ControlModifier); },
        [&] { form->close(); },
    };
    for (const auto& close : ways) {
        for (parlex::BoxAnswer keep : {parlex::BoxAnswer::No, parlex::BoxAnswer::Cancel}) {
            dialogs->answers.push_back(keep);
            close();
            EXPECT_TRUE(form->isVisible());
        }
        // Each way is refused twice, once with No and once with Cancel, which makes two boxes.
        // Clearing them at the end of the pass lets the count start again for the next way.
        ASSERT_EQ(dialogs->boxes.size(), 2u);
        const FakeDialogs::Box& box = dialogs->boxes.back();
        EXPECT_EQ(box.text, "Really quit?");
        EXPECT_EQ(box.title, "Question");
        EXPECT_EQ(box.icon, BoxIcon::Question);
        EXPECT_EQ(box.buttons, BoxButtons::YesNoCancel);
        dialogs->boxes.clear();
    }
    dialogs->answers.push_back(parlex::BoxAnswer::Yes);
    form->close();
    // The fixture still owns the closed window, so it can be asked whether it is visible.
    EXPECT_FALSE(form->isVisible());
}

// Quitting the application with the window still open destroys it while shown.
TEST_F(MainWindowTest, DestroyingTheShownWindowWithLoadedRowsIsSafe)
{
    LoadSource(WriteFile("en.lang", kSourceBytes));
    ASSERT_TRUE(form->isVisible());
    // Destruction sends no close event, so no answer is queued. The test passes by getting through
    // this line without a crash, and TearDown then skips the empty pointer.
    form.reset();
}

TEST(StandardExceptionText, AppendsAFullStopAfterCharactersSortingAfterIt)
{
    // The last character decides: 'e' and 'b' sort after '.' (46) and gain a full stop, while ')'
    // (41) and '!' (33) sort before it and '.' equals it, so those texts stay as they are. An
    // empty text stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},           {"cannot write", "cannot write."},
        {"done.", "done."}, {"(reason)", "(reason)"},
        {"stop!", "stop!"}, {"path /a/b", "path /a/b."},
    };
    for (const auto& [message, shown] : cases)
        EXPECT_EQ(parlex::StandardExceptionText(QString::fromUtf8(message)), QString::fromUtf8(shown)) << message;
}

}  // namespace
