// Fonts > Character set: choosing the destination's character set by name, as one undo step,
// and the refusal of a text that names the character sets that could hold it.

#include <QAction>
#include <QClipboard>
#include <QMenu>

#include "CharsetMenu.h"
#include "main_window_fixture.h"

namespace {

// Russian texts in a file that names the Western character set.
const QByteArray kMislabelled =
    "[Quillon]\r\n"
    "INTL_FONT=DejaVu Sans\r\n"
    "INTL_CHARSET=ANSI_CHARSET\r\n"
    "HELLO=\xcf\xf0\xe8\xe2\xe5\xf2\r\n"  // Привет in CP1251
    "WORLD=\xcc\xe8\xf0\r\n";             // Мир
// No INTL_ rows here, so HELLO is row 1 and the row constants below do not fit this text.
const QByteArray kWithoutCharset =
    "[Quillon]\r\n"
    "HELLO=Hello\r\n"
    "WORLD=World\r\n";

constexpr int kCharsetRow = 2, kHello = 3;
constexpr int kRussianItem = 15;  // the place of RUSSIAN_CHARSET in the menu

class CharsetMenuTest : public MainWindowTest {
protected:
    // Alt+O, C, then Down to the item and Enter, as a translator does it.
    QMenu* OpenCharsetMenu()
    {
        // Once Alt+O has opened a menu, each key must go to the popup open at that moment. That is
        // why the active popup is asked for again after C: by then it is the submenu.
        Press(Qt::Key_O, Qt::AltModifier);
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_C);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    void ChooseItem(int item)
    {
        QMenu* menu = OpenCharsetMenu();
        ASSERT_TRUE(menu);
        // Checked before any key is sent: in another menu, the Downs and Enter below would trigger
        // some unrelated command.
        ASSERT_EQ(menu->title(), "&Character set");
        // The number of Downs equals the item's index because the menu opens with item 0 current:
        // 15 presses lead to items[15].
        for (int step = 0; step < item; ++step)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    }

    // Opens the menu just to read it and leaves without choosing. The result is empty when no item
    // is checked.
    QString CheckedItem()
    {
        QMenu* menu = OpenCharsetMenu();
        QString checked;
        for (QAction* item : menu->actions())
            if (item->isChecked())
                checked = item->text();
        // One Escape for each level: the submenu, the menu that holds it, then whatever has the
        // focus once the popups are gone. Left open, a menu would swallow the keys a test presses
        // next.
        QTest::keyClick(menu, Qt::Key_Escape);
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTest::keyClick(Focused(), Qt::Key_Escape);
        return checked;
    }

    // The text as decoded with the column's character set, where Cell() gives the stored bytes. A
    // change of set alters this and leaves the bytes of HELLO alone.
    QString Shown(int row) { return model->CellText(parlex::DestinationColumn, row); }
};

TEST_F(CharsetMenuTest, TheMenuNamesEachSetWithWhatItHolds)
{
    auto* menu = form->findChild<CharsetMenu*>();
    ASSERT_TRUE(menu);
    const QList<QAction*> items = menu->actions();
    // Fatal, because items[18], the last of the 19, is read below.
    ASSERT_EQ(items.size(), 19);
    EXPECT_EQ(items[0]->text(), "Western European (ANSI_CHARSET)");
    EXPECT_EQ(items[kRussianItem]->text(), "Cyrillic (RUSSIAN_CHARSET)");
    EXPECT_EQ(items[18]->text(), "DOS, United States (OEM_CHARSET)");
}

TEST_F(CharsetMenuTest, ChoosingASetWritesIntlCharsetAsOneStepThatUndoes)
{
    LoadSource(WriteFile("en.lang", kSourceBytes));
    LoadDestination(WriteFile("ru.lang", kMislabelled));
    grid->setFocus();
    // The byte 0xCF is Ï in the Western set and П in the Cyrillic one, so the same six bytes read
    // as Ïðèâåò before the choice and as Привет after it.
    EXPECT_EQ(Shown(kHello), QString::fromUtf8("\xc3\x8f\xc3\xb0\xc3\xa8\xc3\xa2\xc3\xa5\xc3\xb2"));  // Ïðèâåò
    EXPECT_EQ(CheckedItem(), "Western European (ANSI_CHARSET)");

    ChooseItem(kRussianItem);
    EXPECT_EQ(Cell(2, kCharsetRow), "RUSSIAN_CHARSET");
    EXPECT_EQ(model->Column(2).charset, 204);
    EXPECT_EQ(Shown(kHello), QString::fromUtf8("\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82"));  // Привет
    EXPECT_EQ(Cell(2, kHello), "\xcf\xf0\xe8\xe2\xe5\xf2") << "the texts keep their bytes";
    EXPECT_EQ(form->Undo1->text(), "&Undo character set change");
    EXPECT_TRUE(form->isWindowModified());
    EXPECT_EQ(CheckedItem(), "Cyrillic (RUSSIAN_CHARSET)");
    EXPECT_TRUE(dialogs->boxes.empty());

    // One undo has to bring back both the INTL_CHARSET text and the column's set, 204 to 0. With
    // Undo disabled afterwards, nothing of the change can have been left in a second step.
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Cell(2, kCharsetRow), "ANSI_CHARSET");
    EXPECT_EQ(model->Column(2).charset, 0);
    EXPECT_EQ(Shown(kHello), QString::fromUtf8("\xc3\x8f\xc3\xb0\xc3\xa8\xc3\xa2\xc3\xa5\xc3\xb2"));
    EXPECT_FALSE(form->Undo1->isEnabled()) << "one step only";
    EXPECT_FALSE(form->isWindowModified());

    Press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(model->Column(2).charset, 204);

    // The set the column shows already: no step.
    ChooseItem(kRussianItem);
    // Had the repeated choice pushed a step, this undo would take back that one and leave 204.
    // Reaching 0 shows that it took back the first choice.
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(model->Column(2).charset, 0);
}

// The choice is stored as the text of the INTL_CHARSET row, so without that row there is nowhere
// to write it: a message box says so, and neither the set nor the undo list changes.
TEST_F(CharsetMenuTest, WithoutAnIntlCharsetRowNothingChanges)
{
    LoadSource(WriteFile("en.lang", kWithoutCharset));
    grid->setFocus();
    ChooseItem(kRussianItem);
    EXPECT_TRUE(LastBoxText().contains("no INTL_CHARSET entry")) << LastBoxText().toStdString();
    EXPECT_EQ(model->Column(2).charset, 1);
    EXPECT_FALSE(form->Undo1->isEnabled());
}

TEST_F(CharsetMenuTest, ARefusedTextNamesTheSetsThatCouldHoldIt)
{
    LoadSource(WriteFile("en.lang", kSourceBytes));
    grid->setFocus();
    // The hints cover several fitting sets ("choose one"), a single one ("choose it") and none:
    // the fourth text mixes a Cyrillic and a Thai letter, which no one set holds together.
    const struct {
        const char* how;
        int column;
        const char* text;
        const char* hint;  // nothing: no hint at all
    } cases[] = {
        {"typed", 2, "\xd0\x9c\xd0\xb8\xd1\x80",  // Мир
         "SHIFTJIS_CHARSET, HANGEUL_CHARSET, JOHAB_CHARSET, GB2312_CHARSET or RUSSIAN_CHARSET could hold it: "
         "choose one in Fonts > Character set."},
        {"typed", 2, "\xc5\x9f\xc3\xa9",  // şé
         "TURKISH_CHARSET or EASTEUROPE_CHARSET could hold it: choose one in Fonts > Character set."},
        {"typed", 2, "\xe0\xb8\x81", "THAI_CHARSET could hold it: choose it in Fonts > Character set."},
        {"typed", 2, "\xd0\x9c\xe0\xb8\x81", "None of the character sets could hold it all."},
        {"pasted", 2, "\xe0\xb8\x81", "THAI_CHARSET could hold it: choose it in Fonts > Character set."},
        // The source's character set is not the translator's to choose.
        {"typed", 1, "\xe0\xb8\x81", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.how) + " " + c.text);
        // Emptied for each case, so that the count of one box below belongs to this case alone.
        dialogs->boxes.clear();
        const QString text = QString::fromUtf8(c.text);
        Press(Qt::Key_Escape);
        ClickCell(c.column, kHello);
        // Compared as string_view, since == on two const char* would compare addresses.
        if (std::string_view(c.how) == "pasted") {
            QApplication::clipboard()->setText(text);
            Press(Qt::Key_Escape);  // the cell, not its editor
            Press(Qt::Key_V, Qt::ControlModifier);
        } else {
            Type(text);  // over the text the click selected in the editor
            Press(Qt::Key_Return);
            Press(Qt::Key_Escape);
        }
        ASSERT_EQ(dialogs->boxes.size(), 1u);
        EXPECT_TRUE(LastBoxText().startsWith("The text cannot be stored")) << LastBoxText().toStdString();
        // The ". " in front pins the hint as a sentence of its own that ends the message.
        if (c.hint)
            EXPECT_TRUE(LastBoxText().endsWith(QStringLiteral(". ") + QString::fromUtf8(c.hint)))
                << LastBoxText().toStdString();
        else
            EXPECT_FALSE(LastBoxText().contains("Character set")) << LastBoxText().toStdString();
    }
}

}  // namespace
