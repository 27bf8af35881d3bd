// The translation memory in the window: suggestions in the entry pane, Ctrl+1 to Ctrl+3,
// Fill from memory with its mark and filter, and the units a save adds.

#include <QAction>

#include "EntryPane.h"
#include "WindowMemory.h"
#include "main_window_fixture.h"
#include "memory_store.h"

namespace {

using parlex::memory::MemoryUnit;

// Drives the window against one SQLite memory file in the fixture's directory. Tests put units
// there through a second store or let the window add its own, then check the entry pane, the cells
// or the file itself. Lookups and additions are awaited by polling, because their results need not
// be there when the triggering call returns.
class MemoryWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        memoryPath = dir.filePath(QStringLiteral("memory.sqlite"));
        form->SetMemoryFile(memoryPath);
    }

    // Every call opens a new store on the same file the window uses, and the caller owns it. Used
    // as a temporary, it is destroyed at the end of the statement.
    std::unique_ptr<parlex::memory::MemoryStore> OpenMemory()
    {
        parlex::IoResult error;
        auto store = parlex::memory::OpenSqliteMemory(memoryPath.toStdString(), error);
        EXPECT_TRUE(store) << error.message();
        return store;
    }

    // ASSERT_TRUE needs a function returning void; a failure leaves this helper, not the test that
    // called it.
    void Remember(const std::vector<MemoryUnit>& units) { ASSERT_TRUE(OpenMemory()->Add(units).ok()); }

    // The pair, the destination named so that its language is Russian.
    void LoadPair()
    {
        LoadSource(WriteFile("en.lang", kSourceBytes));
        LoadDestination(WriteFile("app-ru.lang", kRussianBytes));
    }

    // Selecting the destination cell makes the pane look for suggestions, which arrive later, so
    // the wait keeps events running for up to five seconds.
    void WaitForSuggestions(int row)
    {
        ClickCell(parlex::DestinationColumn, row);
        QTRY_VERIFY_WITH_TIMEOUT(!form->EntryPane1->Suggestions().empty(), 5000);
    }

    QString memoryPath;
};

// The first unit matches the source text of SEVEN exactly, the second only nearly, the third has a
// text the destination's code page cannot hold, and the fourth repeats the first source text in
// another language. Tests pick units by index, so the order matters.
const std::vector<MemoryUnit> kUnits = {
    {"Seven", "Семь", "ru", "SEVEN", "/old/app-ru.lang", 0},
    {"Seven!", "Семь!", "ru", "OTHER", "/old/app-ru.lang", 0},
    {"Six", "Шесть ¥", "ru", "EMPTY_6", "/old/app-ru.lang", 0},  // CP1251 has no ¥
    {"Seven", "칠", "ko", "SEVEN", "/old/app-ko.lang", 0},
};

TEST_F(MemoryWindowTest, SuggestionsShowAndCtrlOneInsertsAsOneStep)
{
    Remember(kUnits);
    LoadPair();
    WaitForSuggestions(7);
    const QString shown = form->EntryPane1->SuggestionsText();
    // The exact match comes first at 100 %, and its origin /old/app-ru.lang is shortened to the
    // file name.
    EXPECT_TRUE(shown.startsWith("Ctrl+1 100 % Seven -> Семь (app-ru.lang)")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("Ctrl+2 ")) << shown.toStdString();
    EXPECT_FALSE(shown.contains("칠")) << shown.toStdString();  // another language

    Press(Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(Cell(2, 7), "\xd1\xe5\xec\xfc");  // Семь in CP1251
    form->Undo1->trigger();
    EXPECT_EQ(Cell(2, 7), "");
    form->Redo1->trigger();
    EXPECT_EQ(Cell(2, 7), "\xd1\xe5\xec\xfc");

    Press(Qt::Key_3, Qt::ControlModifier);  // there is no third
    EXPECT_EQ(form->StatusText(0), "There is no suggestion 3 for this entry.");
}

TEST_F(MemoryWindowTest, ASuggestionTheCodePageCannotHoldIsRefusedAsAnEdit)
{
    Remember(kUnits);
    LoadPair();
    // The unit is still offered although CP1251 lacks ¥; the refusal comes only when it is
    // inserted.
    WaitForSuggestions(6);
    const std::size_t boxes = dialogs->boxes.size();
    Press(Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(Cell(2, 6), "");
    ASSERT_EQ(dialogs->boxes.size(), boxes + 1);
    EXPECT_TRUE(LastBoxText().contains("CP1251")) << LastBoxText().toStdString();
}

TEST_F(MemoryWindowTest, FillFromMemoryMarksItsRowsUntilEditedAndShowsThemAlone)
{
    // Nothing here matches row 6, and the Korean unit has the wrong language, so exactly one row
    // can be filled.
    Remember({kUnits[0], kUnits[3]});
    LoadPair();
    // Queued beforehand, because the command asks its question while trigger() is still running.
    dialogs->textAnswers.push_back(QStringLiteral("100"));
    form->Fillfrommemory1->trigger();
    EXPECT_EQ(Cell(2, 7), "\xd1\xe5\xec\xfc");
    EXPECT_EQ(Cell(2, 6), "");
    EXPECT_EQ(form->StatusText(0), "Filled 1 empty translation from memory.");
    EXPECT_TRUE(model->IsFromMemory(7));
    EXPECT_EQ(model->data(model->IndexOf(parlex::KeyColumn, 7), Qt::ToolTipRole).toString(), "Filled from memory");
    EXPECT_EQ(form->Undo1->text(), "&Undo fill of 1 entry from memory");

    // The filter leaves just the filled row; all entries are shown again before row 7 is edited.
    form->Frommemory1->trigger();
    EXPECT_EQ(model->rowCount(), 1);
    form->Allentries1->trigger();

    SetCell(2, 7, "\xd1\xe5\xec\xfc!");  // edited: no longer the memory's
    EXPECT_FALSE(model->IsFromMemory(7));
    // The mark follows the undo history: undoing the edit brings it back, and undoing the fill
    // removes it together with the text.
    form->Undo1->trigger();
    EXPECT_TRUE(model->IsFromMemory(7));
    form->Undo1->trigger();  // the fill itself
    EXPECT_FALSE(model->IsFromMemory(7));
}

TEST_F(MemoryWindowTest, SavingTheDestinationAddsItsTranslations)
{
    LoadPair();
    SetCell(2, 7, "\xd1\xe5\xec\xfc");
    form->Savedestinationfile1->trigger();
    std::vector<MemoryUnit> found;
    // The condition is evaluated repeatedly, so each try empties the vector and opens the file
    // afresh before asking again.
    QTRY_VERIFY_WITH_TIMEOUT((found.clear(), OpenMemory()->Exact("Seven", "ru", found).ok() && !found.empty()), 5000);
    // The cell holds four CP1251 bytes, while the memory holds the same word as UTF-8.
    EXPECT_EQ(found[0].translation, "Семь");
    EXPECT_EQ(found[0].key, "SEVEN");
    EXPECT_TRUE(QString::fromStdString(found[0].origin).endsWith("/app-ru.lang"));
}

TEST_F(MemoryWindowTest, AnEditIsInTheMemoryWithoutASave)
{
    LoadPair();
    SetCell(2, 7, "\xd1\xe5\xec\xfc");
    std::vector<MemoryUnit> found;
    // With no save triggered, only the edit itself can have put this unit there.
    QTRY_VERIFY_WITH_TIMEOUT((found.clear(), OpenMemory()->Exact("Seven", "ru", found).ok() && !found.empty()), 5000);
    EXPECT_EQ(found[0].translation, "Семь");
    EXPECT_EQ(found[0].key, "SEVEN");
}

TEST_F(MemoryWindowTest, TheLoadedPairsTranslationsAreOfferedWithoutASave)
{
    // The added key becomes row 8 and has a source text that the Russian file already translates
    // under another key. Remember is not called, so the suggestion must come from the loaded pair.
    LoadSource(WriteFile("en.lang", kSourceBytes + "GREETING=Hello\r\n"));
    LoadDestination(WriteFile("app-ru.lang", kRussianBytes));
    WaitForSuggestions(8);
    EXPECT_TRUE(form->EntryPane1->SuggestionsText().startsWith("Ctrl+1 100 % Hello -> Привет (app-ru.lang)"))
        << form->EntryPane1->SuggestionsText().toStdString();
}

TEST_F(MemoryWindowTest, ALanguageTheNameDoesNotTellIsAskedOnce)
{
    LoadSource(WriteFile("en.lang", kSourceBytes));
    // Unlike app-ru.lang, this name holds no language code.
    LoadDestination(WriteFile("translation.lang", kRussianBytes));
    dialogs->textAnswers.push_back(QStringLiteral("ru"));
    form->Savedestinationfile1->trigger();
    form->Savedestinationfile1->trigger();
    // Two saves, one question: the second save reuses the answer, and the lookup below finds the
    // units under that language.
    EXPECT_EQ(dialogs->textQuestions.size(), 1u);
    std::vector<MemoryUnit> found;
    QTRY_VERIFY_WITH_TIMEOUT((found.clear(), OpenMemory()->Exact("Hello", "ru", found).ok() && !found.empty()), 5000);
    EXPECT_EQ(found[0].translation, "Привет");
}

}  // namespace
