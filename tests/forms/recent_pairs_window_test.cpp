// File > Recent pairs and Ctrl+R: the pairs of files worked on last, opened again with one
// choice, and named at a start without files.

#include <QAction>
#include <QDir>
#include <QMenu>

#include "main_window_fixture.h"
#include "recent_pairs.h"

namespace {

// Drives a real window through loads, a save, menu choices and Ctrl+R, then reads the outcome from
// the menu, the status line, the file boxes and the cells. SetUp writes one source and two
// destinations, so loading both destinations over the same source gives two pairs whose order
// follows the loads. Answers for the window's questions are queued in dialogs before the action
// that asks them. The list outlives a window, which lets a test close one and look for the pairs
// in the next.
const QByteArray kEnglish = "[App]\r\nONE=One\r\nTWO=Two\r\nTHREE=Three\r\n";
const QByteArray kRussian = "[App]\r\nONE=\xce\xe4\xe8\xed\r\n";      // Один; TWO and THREE empty
const QByteArray kGerman = "[App]\r\nONE=Eins\r\nTWO=Zwei\r\n";         // THREE empty

class RecentPairsWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        english = WriteFile("en.lang", kEnglish);
        russian = WriteFile("ru.lang", kRussian);
        german = WriteFile("de.lang", kGerman);
    }

    // Reads the texts from the menu's own actions at each call, so a result taken earlier does not
    // follow later loads.
    QStringList Listed() const
    {
        QStringList items;
        for (QAction* item : form->Recentpairs1->actions())
            items << item->text();
        return items;
    }

    // Item(1, a, b) gives "&1 a  →  b", the & making the digit the item's accelerator. Both paths
    // go in through one arg call, so a "%3" inside the first path would not be replaced by the
    // second.
    static QString Item(int number, const QString& source, const QString& destination)
    {
        return QStringLiteral("&%1 %2  \u2192  %3").arg(number).arg(source, destination);
    }

    QString english, russian, german;
};

TEST_F(RecentPairsWindowTest, PairsLoadedOrSavedAreListedMostRecentFirst)
{
    EXPECT_TRUE(Listed().isEmpty());
    EXPECT_FALSE(form->Recentpairs1->isEnabled());
    EXPECT_FALSE(form->Reopenlastpair1->isEnabled());
    LoadSource(english);
    EXPECT_TRUE(Listed().isEmpty()) << "one side is no pair";
    LoadDestination(russian);
    LoadDestination(german);
    EXPECT_EQ(Listed(), QStringList({Item(1, english, german), Item(2, english, russian)}));
    LoadDestination(russian);  // moved up, not listed twice
    EXPECT_EQ(Listed(), QStringList({Item(1, english, russian), Item(2, english, german)}));
    EXPECT_TRUE(form->Reopenlastpair1->isEnabled());

    // A save under another name is a pair too; a path through a link is listed as the file.
    ASSERT_TRUE(QFile::link(dir.path(), dir.filePath("link")));
    const QString saved = dir.filePath("link/saved.lang");
    dialogs->fileAnswers.push_back(saved);
    form->Savedestinationfileas1->trigger();
    ASSERT_TRUE(QFile::exists(saved));
    EXPECT_EQ(Listed().front(), Item(1, english, dir.filePath("saved.lang")));
    // The German and Russian pairs plus the one just saved.
    EXPECT_EQ(Listed().size(), 3);
}

TEST_F(RecentPairsWindowTest, OneChoiceLoadsBothWithTheUsualQuestions)
{
    LoadSource(english);
    LoadDestination(russian);
    LoadDestination(german);
    // Column 2, row 3 is THREE, which the German file leaves empty.
    SetCell(2, 3, "Drei");  // unsaved work in the German pair
    // The German pair was loaded last and stands at 0, so the Russian one is at 1.
    QAction* russianPair = form->Recentpairs1->actions().at(1);

    // A No to the source question ends the whole choice: the last box is still the source's, and
    // the German destination keeps its unsaved text.
    dialogs->answers.push_back(parlex::BoxAnswer::No);
    russianPair->trigger();
    EXPECT_TRUE(LastBoxText().contains("Loading source file replaces the keys and source texts."));
    EXPECT_EQ(form->StatusText(0), "Source file was not (re)loaded.");
    EXPECT_EQ(form->Edit2->text(), german);
    EXPECT_EQ(Cell(2, 3), "Drei");

    // One Yes for replacing the source, one for replacing the destination.
    dialogs->answers.push_back(parlex::BoxAnswer::Yes);
    dialogs->answers.push_back(parlex::BoxAnswer::Yes);
    // The refused choice moved nothing up, so the Russian pair is still at 1.
    form->Recentpairs1->actions().at(1)->trigger();
    EXPECT_EQ(form->Edit1->text(), english);
    EXPECT_EQ(form->Edit2->text(), russian);
    EXPECT_EQ(Cell(2, 1), "\xce\xe4\xe8\xed");
    EXPECT_EQ(Cell(2, 3), "");
    // ONE is translated in the Russian file and TWO is empty, hence row 2.
    EXPECT_EQ(grid->CurrentRow(), 2);  // the first entry to translate
    EXPECT_EQ(grid->CurrentColumn(), 2);
    EXPECT_EQ(Listed().front(), Item(1, english, russian));
}

TEST_F(RecentPairsWindowTest, AStartWithoutFilesNamesThePairThatCtrlRReopens)
{
    LoadSource(english);
    LoadDestination(german);
    LoadDestination(russian);
    CloseWindow();

    OpenWindow();
    EXPECT_EQ(form->StatusText(0), QStringLiteral("Ctrl+R reopens %1 and %2.")
                                       .arg(QDir::toNativeSeparators(english), QDir::toNativeSeparators(russian)));
    EXPECT_EQ(form->Edit1->text(), "") << "named, not loaded";
    EXPECT_EQ(Cell(1, 1), "");
    EXPECT_EQ(Listed().size(), 2);

    Press(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(form->Edit1->text(), english);
    EXPECT_EQ(form->Edit2->text(), russian);
    EXPECT_EQ(Cell(1, 1), "One");
    EXPECT_EQ(Cell(2, 1), "\xce\xe4\xe8\xed");
    // The new window held no texts to lose, so reopening asks nothing.
    EXPECT_TRUE(dialogs->boxes.empty());
}

TEST_F(RecentPairsWindowTest, APairWhoseFileIsGoneSaysSoAndLeavesTheList)
{
    LoadSource(english);
    LoadDestination(german);
    LoadDestination(russian);
    ASSERT_TRUE(QFile::remove(russian));

    Press(Qt::Key_R, Qt::ControlModifier);
    const QString gone = QStringLiteral("%1 no longer exists. The pair was removed from the recent pairs.")
                             .arg(QDir::toNativeSeparators(russian));
    EXPECT_EQ(LastBoxText(), gone);
    EXPECT_EQ(form->StatusText(0), gone);
    EXPECT_EQ(Listed(), QStringList({Item(1, english, german)}));
    // The stored list has lost the pair too, not just the menu.
    EXPECT_EQ(parlex::ReadRecentPairs().size(), 1);

    ASSERT_TRUE(QFile::remove(german));
    form->Recentpairs1->actions().at(0)->trigger();
    EXPECT_TRUE(Listed().isEmpty());
    EXPECT_FALSE(form->Reopenlastpair1->isEnabled());
    // Counted beforehand, because the two missing files have already raised boxes; the key press
    // must add none.
    const size_t asked = dialogs->boxes.size();
    Press(Qt::Key_R, Qt::ControlModifier);  // nothing left to reopen
    EXPECT_EQ(dialogs->boxes.size(), asked);
}

}  // namespace
