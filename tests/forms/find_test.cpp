// The find bar, replace and replace all, the previous empty entry and Go to key, driven by
// keys on Russian (CP1251) and Japanese (CP932) destination texts.

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "FindBar.h"
#include "GoToKeyDialog.h"
#include "main_window_fixture.h"

namespace {

using parlex::BoxIcon;

// For kSourceBytes: rows 3 HELLO, 4 WORLD, 5 CAFE, 6 EMPTY_6, 7 SEVEN; 5 and 7 untranslated.
const QByteArray kRussianWorld =
    "[Quillon]\r\n"
    "INTL_FONT=DejaVu Sans\r\n"
    "INTL_CHARSET=RUSSIAN_CHARSET\r\n"
    "HELLO=\xcf\xf0\xe8\xe2\xe5\xf2, \xec\xe8\xf0\r\n"  // Привет, мир
    "WORLD=\xcc\xe8\xf0\r\n"                           // Мир
    "EMPTY_6=\xd8\xe5\xf1\xf2\xfc\r\n";                // Шесть
const QByteArray kJapaneseWorld =
    "[Quillon]\r\n"
    "INTL_FONT=Noto Sans CJK JP\r\n"
    "INTL_CHARSET=SHIFTJIS_CHARSET\r\n"
    "HELLO=\x82\xb1\x82\xf1\x82\xc9\x82\xbf\x82\xcd\x90\xa2\x8a\x45\r\n"  // こんにちは世界
    "WORLD=\x90\xa2\x8a\x45\r\n"                                          // 世界
    "SEVEN=\x8e\xb5\r\n";                                                 // 七

class FindTest : public MainWindowTest {
protected:
    void LoadPair(const QByteArray& destinationBytes)
    {
        LoadSource(WriteFile("en.lang", kSourceBytes));
        LoadDestination(WriteFile("xx.lang", destinationBytes));
        grid->setFocus();
        bar = form->FindBar1;
    }

    // Ctrl+F and the text typed into the find box, over what it held.
    void OpenFind(const QString& text, bool replacing = false)
    {
        Press(replacing ? Qt::Key_H : Qt::Key_F, Qt::ControlModifier);
        ASSERT_TRUE(bar->isVisible());
        ASSERT_EQ(Focused(), bar->FindBox);
        Type(text);
    }

    void OpenReplace(const QString& text, const QString& replacement)
    {
        OpenFind(text, true);
        bar->ReplaceBox->setFocus();
        Type(replacement);
        bar->FindBox->setFocus();
    }

    void ExpectCurrent(int row, const char* status)
    {
        EXPECT_EQ(grid->CurrentRow(), row);
        EXPECT_EQ(grid->CurrentColumn(), parlex::DestinationColumn);
        EXPECT_EQ(form->StatusText(0), QString::fromUtf8(status));
    }

    // Ctrl+L, the key typed into its dialog and Enter. A dialog that does not take the key
    // is cancelled, so that the test fails instead of waiting.
    void GoToKey(const QString& key)
    {
        QTimer::singleShot(0, [key] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* keyBox = dialog->findChild<QLineEdit*>();
            if (dialog->focusWidget() != keyBox) {
                ADD_FAILURE() << "the Go to key dialog does not open in its key box";
                dialog->reject();
                return;
            }
            EXPECT_EQ(dialog->windowTitle(), "Go to key");
            QTest::keyClicks(keyBox, key);
            QTest::keyClick(keyBox, Qt::Key_Return);
            if (dialog->isVisible()) {
                ADD_FAILURE() << "Enter did not close the Go to key dialog";
                dialog->reject();
            }
        });
        Press(Qt::Key_L, Qt::ControlModifier);
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // Replace all of `text` by `replacement` refused for the characters `lacking`, row 3
    // (HELLO) the first text that cannot hold them, and nothing changed.
    void ExpectReplaceAllRefused(const char* text, const char* replacement, const char* lacking)
    {
        const std::string hello = Cell(2, 3), world = Cell(2, 4);
        OpenReplace(QString::fromUtf8(text), QString::fromUtf8(replacement));
        ClickCell(2, 6);
        grid->DiscardEdit();
        QTest::mouseClick(bar->ReplaceAllButton, Qt::LeftButton);
        EXPECT_EQ(Cell(2, 3), hello);
        EXPECT_EQ(Cell(2, 4), world);
        EXPECT_FALSE(form->Undo1->isEnabled());
        EXPECT_FALSE(form->isWindowModified());
        ASSERT_EQ(dialogs->boxes.size(), 1u);
        EXPECT_EQ(dialogs->boxes.back().title, "Error");
        EXPECT_TRUE(LastBoxText().contains(QString::fromUtf8(lacking))) << LastBoxText().toStdString();
        ExpectCurrent(3, "Nothing was replaced: the new text of line 3 (HELLO) cannot be stored.");
    }

    // The key CAFE and the source text "café" out of the way.
    void OnlyDestinations()
    {
        QTest::mouseClick(bar->KeysBox, Qt::LeftButton);
        QTest::mouseClick(bar->SourceBox, Qt::LeftButton);
        bar->FindBox->setFocus();
    }

    FindBar* bar = nullptr;
};

TEST_F(FindTest, TheBarStartsHiddenWithAllColumnsChosenAndItsItemsInTheirMenus)
{
    LoadPair(kRussianWorld);
    EXPECT_FALSE(bar->isVisible());
    for (QCheckBox* box : {bar->KeysBox, bar->SourceBox, bar->DestinationBox})
        EXPECT_TRUE(box->isChecked()) << box->text().toStdString();
    EXPECT_FALSE(bar->MatchCaseBox->isChecked());
    const QList<QAction*> edit = form->EditMenu1->actions();
    const qsizetype find = edit.indexOf(form->Find1);
    EXPECT_GT(find, edit.indexOf(form->Redo1));
    ASSERT_GT(find, 0);
    EXPECT_TRUE(edit[find - 1]->isSeparator());
    EXPECT_EQ(edit.indexOf(form->Replace1), find + 1);
    EXPECT_EQ(form->Find1->text(), "&Find...");
    EXPECT_EQ(form->Replace1->text(), "&Replace...");
    EXPECT_EQ(form->Findpreviousemptyentry1->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F11));
    EXPECT_EQ(form->Gotokey1->text(), "Go to key...");
    EXPECT_TRUE(form->Specialfunctions1->actions().contains(form->Gotokey1));
    // The function keys keep their commands.
    EXPECT_EQ(form->Findnextemptyentry1->shortcut(), QKeySequence(Qt::Key_F11));
    // The bar lies under the grid.
    OpenFind(QString());
    EXPECT_GE(bar->geometry().top(), grid->geometry().bottom());
    EXPECT_FALSE(bar->ReplaceBox->isVisible());
}

TEST_F(FindTest, FindGoesDownRoundTheEndAndUpAsTheTranslatorReadsTheTexts)
{
    LoadPair(kRussianWorld);
    OpenFind(QString::fromUtf8("мир"));  // "Мир" and "мир", case folded in CP1251
    Press(Qt::Key_Return);
    ExpectCurrent(3, "Found in line 3.");
    EXPECT_EQ(Focused(), bar->FindBox);
    Press(Qt::Key_Return);
    ExpectCurrent(4, "Found in line 4.");
    Press(Qt::Key_Return);
    ExpectCurrent(3, "Search continued from the top.");
    Press(Qt::Key_Return, Qt::ShiftModifier);
    ExpectCurrent(4, "Search continued from the bottom.");
    Press(Qt::Key_Return, Qt::ShiftModifier);
    ExpectCurrent(3, "Found in line 3.");

    // Ctrl+G and Ctrl+Shift+G from the grid, the bar closed.
    Press(Qt::Key_Escape);
    Press(Qt::Key_G, Qt::ControlModifier);
    ExpectCurrent(4, "Found in line 4.");
    Press(Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
    ExpectCurrent(3, "Found in line 3.");

    // Match case: only "Мир".
    Press(Qt::Key_F, Qt::ControlModifier);
    bar->MatchCaseBox->setChecked(true);
    Type(QString::fromUtf8("Мир"));
    Press(Qt::Key_Return);
    ExpectCurrent(4, "Found in line 4.");
    Press(Qt::Key_Return);
    ExpectCurrent(4, "Search continued from the top.");
}

TEST_F(FindTest, NotFoundSaysSoAndDoesNotMove)
{
    LoadPair(kRussianWorld);
    struct Case {
        const char* text;
        QCheckBox* FindBar::*unchecked;  // a column left out of the search, or none
    };
    const Case cases[] = {
        {"Пока", nullptr},
        {"мир", &FindBar::DestinationBox},  // only the destination holds it
        {"six", &FindBar::SourceBox},       // the source's Six
        {"世界", nullptr},                  // a character CP1251 lacks
    };
    for (const Case& c : cases) {
        ClickCell(2, 6);
        grid->DiscardEdit();
        OpenFind(QString::fromUtf8(c.text));
        if (c.unchecked)
            (bar->*c.unchecked)->setChecked(false);
        Press(Qt::Key_Return);
        EXPECT_EQ(form->StatusText(0), QStringLiteral("Not found: ") + QString::fromUtf8(c.text)) << c.text;
        EXPECT_EQ(grid->CurrentRow(), 6) << c.text;
        if (c.unchecked)
            (bar->*c.unchecked)->setChecked(true);
        Press(Qt::Key_Escape);
    }
    // Keys are searched as the key column shows them, case folded.
    OpenFind(QStringLiteral("empty_"));
    Press(Qt::Key_Return);
    ExpectCurrent(6, "Search continued from the top.");
}

TEST_F(FindTest, JapaneseTextsAreFoundInTheirCodePage)
{
    LoadPair(kJapaneseWorld);
    OpenFind(QString::fromUtf8("世界"));
    Press(Qt::Key_Return);
    ExpectCurrent(3, "Found in line 3.");
    Press(Qt::Key_Return);
    ExpectCurrent(4, "Found in line 4.");
    Press(Qt::Key_Return);
    ExpectCurrent(3, "Search continued from the top.");
    // Half a character is no match: 0x45 ("E") is the trail byte of 界.
    bar->KeysBox->setChecked(false);
    bar->SourceBox->setChecked(false);
    Press(Qt::Key_A, Qt::ControlModifier);
    Type(QStringLiteral("E"));
    Press(Qt::Key_Return);
    ExpectCurrent(2, "Search continued from the top.");  // SHIFTJIS_CHARSET
}

TEST_F(FindTest, EscapeGivesTheGridTheFoundDestinationCellAndTypingTranslatesIt)
{
    LoadPair(kRussianWorld);
    OpenFind(QStringLiteral("Seven"));  // in the key and the source of row 7
    Press(Qt::Key_Return);
    Press(Qt::Key_Escape);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(Focused(), grid);
    EXPECT_EQ(grid->CurrentColumn(), parlex::DestinationColumn);
    EXPECT_EQ(grid->CurrentRow(), 7);
    Type(QString::fromUtf8("Семь"));
    Press(Qt::Key_Return);
    EXPECT_EQ(Cell(2, 7), "\xd1\xe5\xec\xfc");
    EXPECT_EQ(Cell(1, 7), "Seven");
    EXPECT_EQ(form->Undo1->text(), "&Undo edit of SEVEN");
}

TEST_F(FindTest, AnOpenEditIsStoredBeforeTheFind)
{
    LoadPair(kRussianWorld);
    ClickCell(2, 5);
    Type(QString::fromUtf8("Мирное кафе"));
    Press(Qt::Key_G, Qt::ControlModifier);  // no text yet: opens the bar
    EXPECT_EQ(Cell(2, 5), "\xcc\xe8\xf0\xed\xee\xe5 \xea\xe0\xf4\xe5");
    EXPECT_EQ(Focused(), bar->FindBox);
    Type(QString::fromUtf8("мир"));
    Press(Qt::Key_Return);
    ExpectCurrent(3, "Search continued from the top.");
}

TEST_F(FindTest, ReplaceChangesTheCurrentRowAsOneStepAndMovesOn)
{
    LoadPair(kRussianWorld);
    OpenReplace(QString::fromUtf8("мир"), QString::fromUtf8("свет"));
    EXPECT_TRUE(bar->ReplaceBox->isVisible());
    Press(Qt::Key_Return);
    ASSERT_EQ(grid->CurrentRow(), 3);
    QTest::mouseClick(bar->ReplaceButton, Qt::LeftButton);
    EXPECT_EQ(Cell(2, 3), "\xcf\xf0\xe8\xe2\xe5\xf2, \xf1\xe2\xe5\xf2");  // Привет, свет
    EXPECT_EQ(Cell(2, 4), "\xcc\xe8\xf0");
    ExpectCurrent(4, "Found in line 4.");
    EXPECT_EQ(form->Undo1->text(), "&Undo replace in HELLO");
    form->Undo1->trigger();
    EXPECT_EQ(Cell(2, 3), "\xcf\xf0\xe8\xe2\xe5\xf2, \xec\xe8\xf0");
    EXPECT_FALSE(form->Undo1->isEnabled());
}

TEST_F(FindTest, ReplaceAllIsOneUndoStep)
{
    LoadPair(kRussianWorld);
    OpenReplace(QString::fromUtf8("мир"), QString::fromUtf8("свет"));
    QTest::mouseClick(bar->ReplaceAllButton, Qt::LeftButton);
    EXPECT_EQ(Cell(2, 3), "\xcf\xf0\xe8\xe2\xe5\xf2, \xf1\xe2\xe5\xf2");
    EXPECT_EQ(Cell(2, 4), "\xf1\xe2\xe5\xf2");  // свет: the matched case is not kept
    EXPECT_EQ(form->StatusText(0), "Replaced in 2 texts.");
    EXPECT_EQ(form->Undo1->text(), "&Undo replace in 2 texts");
    EXPECT_TRUE(form->isWindowModified());

    Press(Qt::Key_Z, Qt::ControlModifier);  // the focus is in the bar; the table's undo still
    EXPECT_EQ(Cell(2, 3), "\xcf\xf0\xe8\xe2\xe5\xf2, \xec\xe8\xf0");
    EXPECT_EQ(Cell(2, 4), "\xcc\xe8\xf0");
    EXPECT_FALSE(form->Undo1->isEnabled());
    EXPECT_FALSE(form->isWindowModified());

    // Nothing left to replace.
    form->Redo1->trigger();
    QTest::mouseClick(bar->ReplaceAllButton, Qt::LeftButton);
    EXPECT_EQ(form->StatusText(0), QString::fromUtf8("Not found: мир"));
    EXPECT_EQ(form->Undo1->text(), "&Undo replace in 2 texts");
}

// The INTL_ rows name a face and a character set: Replace all leaves them to a search that
// asks for keys alone.
TEST_F(FindTest, ReplaceAllLeavesTheIntlRowsUnlessOnlyKeysAreAsked)
{
    LoadPair(kRussianWorld + "SEVEN=Java\r\n");
    OpenReplace("a", "o");
    QTest::mouseClick(bar->ReplaceAllButton, Qt::LeftButton);
    EXPECT_EQ(Cell(2, 7), "Jovo");
    EXPECT_EQ(Cell(2, 1), "DejaVu Sans");
    EXPECT_EQ(Cell(2, 2), "RUSSIAN_CHARSET");
    EXPECT_EQ(form->StatusText(0), "Replaced in 1 text.");

    form->Undo1->trigger();
    QTest::mouseClick(bar->SourceBox, Qt::LeftButton);
    QTest::mouseClick(bar->DestinationBox, Qt::LeftButton);
    QTest::mouseClick(bar->ReplaceAllButton, Qt::LeftButton);
    EXPECT_EQ(Cell(2, 1), "DejoVu Sons");
    EXPECT_EQ(Cell(2, 2), "RUSSIoN_CHoRSET");
    EXPECT_EQ(Cell(2, 7), "Jovo");
}

// Alt with a box's mnemonic letter toggles it (a moment later, as a click animates).
void ToggleByMnemonic(QCheckBox* box, Qt::Key letter)
{
    const bool before = box->isChecked();
    QTest::keyClick(QApplication::focusWidget(), letter, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return box->isChecked() != before; }, 1000)) << box->text().toStdString();
}

// Windows-1252 texts with accents: rows 3 HELLO "Café crème", 4 WORLD "Cafeteria", 6 EMPTY_6
// "cafe".
const QByteArray kFrenchCafe = "[Quillon]\r\nHELLO=Caf\xe9 cr\xe8me\r\nWORLD=Cafeteria\r\nEMPTY_6=cafe\r\n";

TEST_F(FindTest, MatchAccentsOffFindsTheAccentedLetters)
{
    LoadPair(kFrenchCafe);
    OpenFind("cafe");
    OnlyDestinations();
    EXPECT_TRUE(bar->MatchAccentsBox->isChecked());
    EXPECT_FALSE(bar->WholeWordsBox->isVisible());
    Press(Qt::Key_Return);
    ExpectCurrent(4, "Found in line 4.");
    Press(Qt::Key_Return);
    ExpectCurrent(6, "Found in line 6.");
    Press(Qt::Key_Return);
    ExpectCurrent(4, "Search continued from the top.");  // "Café" is another word

    ToggleByMnemonic(bar->MatchAccentsBox, Qt::Key_C);
    Press(Qt::Key_Return);
    ExpectCurrent(6, "Found in line 6.");
    Press(Qt::Key_Return);
    ExpectCurrent(3, "Search continued from the top.");
}

TEST_F(FindTest, ReplaceWithWholeWordsLeavesLongerWordsAlone)
{
    LoadPair(kFrenchCafe);
    OpenReplace("cafe", "bar");
    OnlyDestinations();
    EXPECT_TRUE(bar->WholeWordsBox->isVisible());
    EXPECT_FALSE(bar->WholeWordsBox->isChecked());
    ToggleByMnemonic(bar->WholeWordsBox, Qt::Key_L);
    ToggleByMnemonic(bar->MatchAccentsBox, Qt::Key_C);
    // Enter finds what Replace would replace: not "Cafeteria".
    ClickCell(2, 3);
    bar->FindBox->setFocus();
    Press(Qt::Key_Return);
    ExpectCurrent(6, "Found in line 6.");
    QTest::mouseClick(bar->ReplaceAllButton, Qt::LeftButton);
    EXPECT_EQ(Cell(2, 3), "bar cr\xe8me");
    EXPECT_EQ(Cell(2, 4), "Cafeteria");
    EXPECT_EQ(Cell(2, 6), "bar");
    EXPECT_EQ(form->StatusText(0), "Replaced in 2 texts.");
}

TEST_F(FindTest, ReplaceAllChangesNothingWhenTheCodePageCannotHoldAReplacedText)
{
    LoadPair(kRussianWorld);
    ExpectReplaceAllRefused("мир", "世界", "\"世\" (U+4E16), \"界\" (U+754C)");
}

TEST_F(FindTest, ReplaceAllChangesNothingWhenCP932CannotHoldAReplacedText)
{
    LoadPair(kJapaneseWorld);
    ExpectReplaceAllRefused("世界", "café", "\"é\" (U+00E9)");
}

TEST_F(FindTest, ShiftF11GoesBackToThePreviousEmptyEntry)
{
    LoadPair(kRussianWorld);
    EXPECT_TRUE(form->Findpreviousemptyentry1->isEnabled());
    ClickCell(1, 7);  // the editor opens on the source text
    Press(Qt::Key_F11, Qt::ShiftModifier);
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(Focused(), grid);
    EXPECT_EQ(grid->CurrentRow(), 5);
    EXPECT_EQ(grid->CurrentColumn(), parlex::DestinationColumn);
    Press(Qt::Key_F11, Qt::ShiftModifier);  // none above; no wrap
    EXPECT_EQ(grid->CurrentRow(), 5);
    Press(Qt::Key_F11);
    EXPECT_EQ(grid->CurrentRow(), 7);
    // Typing translates the found entry.
    Press(Qt::Key_F11, Qt::ShiftModifier);
    Type(QString::fromUtf8("Кафе"));
    Press(Qt::Key_Return);
    EXPECT_EQ(Cell(2, 5), "\xca\xe0\xf4\xe5");
}

TEST_F(FindTest, GoToKeyMovesToTheKeyOrSaysThereIsNone)
{
    LoadPair(kJapaneseWorld);
    GoToKey(QStringLiteral(" EMPTY_6 "));
    EXPECT_EQ(grid->CurrentRow(), 6);
    EXPECT_EQ(grid->CurrentColumn(), parlex::DestinationColumn);
    EXPECT_EQ(Focused(), grid);
    EXPECT_TRUE(dialogs->boxes.empty());

    GoToKey(QStringLiteral("SEVENTY"));
    EXPECT_EQ(LastBoxText(), "There is no key \"SEVENTY\".");
    EXPECT_EQ(dialogs->boxes.back().icon, BoxIcon::Warning);
    EXPECT_EQ(grid->CurrentRow(), 6);

    GoToKey(QStringLiteral("SEVEN"));
    EXPECT_EQ(grid->CurrentRow(), 7);
    Type(QString::fromUtf8("七つ"));
    Press(Qt::Key_Return);
    EXPECT_EQ(Cell(2, 7), "\x8e\xb5\x82\xc2");
}

// The list follows the typing: the key itself, keys beginning with the text, then keys
// holding it, whatever their case; Down moves through it from the key box, Enter takes the
// current key.
TEST_F(FindTest, GoToKeyListsTheKeysHoldingWhatIsTyped)
{
    LoadPair(kRussianWorld);
    QStringList listed;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<GoToKeyDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->focusWidget(), dialog->KeyBox);
        QTest::keyClicks(dialog->KeyBox, "e");
        for (int i = 0; i < dialog->MatchList->count(); ++i)
            listed << dialog->MatchList->item(i)->text().section(QLatin1Char(' '), 0, 0);
        EXPECT_EQ(dialog->MatchList->currentRow(), 0);
        QTest::keyClick(dialog->KeyBox, Qt::Key_Down);
        QTest::keyClick(dialog->KeyBox, Qt::Key_Down);
        EXPECT_EQ(dialog->focusWidget(), dialog->KeyBox);
        QTest::keyClick(dialog->KeyBox, Qt::Key_Return);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "Enter did not close the Go to key dialog";
            dialog->reject();
        }
    });
    Press(Qt::Key_L, Qt::ControlModifier);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(listed, (QStringList{"EMPTY_6", "INTL_CHARSET", "HELLO", "CAFE", "SEVEN"}));
    EXPECT_EQ(grid->CurrentRow(), 3);
    EXPECT_TRUE(dialogs->boxes.empty());

    GoToKey(QStringLiteral("ven"));
    EXPECT_EQ(grid->CurrentRow(), 7);
    GoToKey(QStringLiteral("xyz"));
    EXPECT_EQ(LastBoxText(), "There is no key \"xyz\".");
    EXPECT_EQ(grid->CurrentRow(), 7);
}

}  // namespace
