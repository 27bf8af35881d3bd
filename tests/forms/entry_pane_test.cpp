// The entry pane under the grid: it follows the current cell, shows the row's texts whole
// with their escapes and placeholders set apart, edits the translation as the cell editor
// does, and lists the row's problems, its comments and a changed source's previous text.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenuBar>
#include <QSplitter>
#include <QTextBlock>
#include <QUndoStack>

#include "EntryPane.h"
#include "EntryTextBox.h"
#include "LongTextEditor.h"
#include "ProblemMarks.h"
#include "main_window_fixture.h"

namespace {

// Rows 1 INTL_FONT, 2 INTL_CHARSET, 3 SAVED, 4 OPEN, 5 QUIT.
const QByteArray kEnglish =
    "[Quillon]\r\n"
    "INTL_FONT=Liberation Sans\r\n"
    "INTL_CHARSET=ANSI_CHARSET\r\n"
    "; Shown in the title bar\r\n"
    ";after a save\r\n"
    "SAVED=Saved %s\\nto disk\r\n"
    "OPEN=&Open\r\n"
    "QUIT=Quit\r\n";
// OPEN lost its accelerator.
const QByteArray kGerman =
    "[Quillon]\r\n"
    "INTL_FONT=Liberation Sans\r\n"
    "INTL_CHARSET=ANSI_CHARSET\r\n"
    "SAVED=%s gespeichert\\nauf Platte\r\n"
    "OPEN=\xd6" "ffnen\r\n"  // Öffnen
    "QUIT=Beenden\r\n";
const QByteArray kEnglishBefore =
    "[Quillon]\r\n"
    "INTL_FONT=Liberation Sans\r\n"
    "INTL_CHARSET=ANSI_CHARSET\r\n"
    "SAVED=Saved %s\\nto the disk\r\n"
    "OPEN=&Open\r\n"
    "QUIT=Quit\r\n";

constexpr int kSaved = 3, kOpen = 4, kQuit = 5;

class EntryPaneTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        pane = form->EntryPane1;
        LoadSource(WriteFile("en.lang", kEnglish));
        LoadDestination(WriteFile("de.lang", kGerman));
        for (int wait = 0; wait < 500 && form->Problems()->Checking(); ++wait)
            QTest::qWait(10);
    }

    // A click in the pane's translation box puts the caret there; Ctrl+A selects its text.
    void RetypeInPane(int row, const QString& text)
    {
        ClickCell(parlex::DestinationColumn, row);
        grid->DiscardEdit();
        QTest::mouseClick(pane->TranslationBox()->viewport(), Qt::LeftButton);
        ASSERT_EQ(Focused(), pane->TranslationBox());
        Press(Qt::Key_A, Qt::ControlModifier);
        Type(text);
    }

    static QStringList Lines(const EntryTextBox* box)
    {
        QStringList lines;
        for (QTextBlock block = box->document()->firstBlock(); block.isValid(); block = block.next())
            lines.push_back(block.text());
        return lines;
    }

    int Steps() { return form->Editor()->History()->count(); }

    EntryPane* pane = nullptr;
};

TEST_F(EntryPaneTest, FollowsTheCurrentCellWithTheWholeRow)
{
    EXPECT_EQ(pane->KeyText(), model->CellText(parlex::KeyColumn, grid->CurrentRow())) << "shown from the load on";
    ClickCell(parlex::SourceColumn, kSaved);
    EXPECT_EQ(pane->KeyText(), "SAVED");
    EXPECT_EQ(pane->SourceText(), "Saved %s\\nto disk");
    EXPECT_EQ(pane->TranslationText(), "%s gespeichert\\nauf Platte");
    // Each "\n" ends a line of the box; the text itself keeps no line break.
    EXPECT_EQ(Lines(pane->SourceBox()), (QStringList{"Saved %s\\n", "to disk"}));
    EXPECT_EQ(Lines(pane->TranslationBox()), (QStringList{"%s gespeichert\\n", "auf Platte"}));
    EXPECT_EQ(pane->CommentsText(), "Shown in the title bar\nafter a save");
    EXPECT_EQ(pane->ProblemsText(), "");
    EXPECT_EQ(pane->SourceBox()->font().family(), model->Column(parlex::SourceColumn).font.family());
    // What is copied from the box is the text, without the box's line breaks.
    pane->SourceBox()->selectAll();
    pane->SourceBox()->copy();
    EXPECT_EQ(QApplication::clipboard()->text(), "Saved %s\\nto disk");

    Press(Qt::Key_Down);
    EXPECT_EQ(pane->KeyText(), "OPEN");
    EXPECT_EQ(pane->TranslationText(), QString::fromUtf8("Öffnen"));
    EXPECT_EQ(pane->CommentsText(), "") << "the comments belong to the entry below them only";
    EXPECT_TRUE(pane->ProblemsText().startsWith("accelerator")) << pane->ProblemsText().toStdString();
    EXPECT_EQ(pane->ProblemsText().count('\n'), 0) << "one line for the one problem";

    // A fix through the grid takes the problem away from the pane too.
    ClickCell(parlex::DestinationColumn, kOpen);
    Type(QString::fromUtf8("&Öffnen"));
    Press(Qt::Key_Return);
    EXPECT_EQ(pane->ProblemsText(), "");
    EXPECT_EQ(pane->TranslationText(), QString::fromUtf8("&Öffnen"));
}

// Enter and the loss of the focus store the typed text, each time one step that undo takes
// back; "\n" typed breaks the box's line but not the text.
TEST_F(EntryPaneTest, EditingStoresOneStepPerCommit)
{
    const int before = Steps();
    RetypeInPane(kQuit, "Ende\\njetzt");
    EXPECT_EQ(Lines(pane->TranslationBox()), (QStringList{"Ende\\n", "jetzt"}));
    EXPECT_EQ(Cell(parlex::DestinationColumn, kQuit), "Beenden") << "nothing stored while typing";
    Press(Qt::Key_Return);
    EXPECT_EQ(Cell(parlex::DestinationColumn, kQuit), "Ende\\njetzt");
    EXPECT_EQ(Steps(), before + 1);
    EXPECT_EQ(Focused(), pane->TranslationBox());

    Type("!");
    ClickCell(parlex::SourceColumn, kSaved);  // the focus leaves the pane
    EXPECT_EQ(Cell(parlex::DestinationColumn, kQuit), "Ende\\njetzt!");
    EXPECT_EQ(Steps(), before + 2);
    EXPECT_EQ(pane->KeyText(), "SAVED");

    Press(Qt::Key_Escape);  // the click opened the cell's editor
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Cell(parlex::DestinationColumn, kQuit), "Ende\\njetzt");
    EXPECT_EQ(pane->TranslationText(), "Ende\\njetzt") << "the undo shows its row";

    // A command stores the pane's text first, as its own step.
    RetypeInPane(kOpen, "Auf");
    SetCell(parlex::DestinationColumn, kQuit, "Raus");
    EXPECT_EQ(pane->TranslationText(), "Auf") << "a change elsewhere keeps what is typed";
    form->MainMenu1->setFocus();
    EXPECT_EQ(Cell(parlex::DestinationColumn, kOpen), "\xd6" "ffnen") << "the menu bar has the focus for a while";
    form->Undo1->trigger();
    EXPECT_EQ(Cell(parlex::DestinationColumn, kOpen), "\xd6" "ffnen");
    form->Redo1->trigger();
    EXPECT_EQ(Cell(parlex::DestinationColumn, kOpen), "Auf");
}

TEST_F(EntryPaneTest, RefusesWhatTheCellEditorRefusesWithItsMessage)
{
    // The grid's own refusal of a character ANSI_CHARSET lacks, to compare with.
    ClickCell(parlex::DestinationColumn, kQuit);
    Type(QString::fromUtf8("Выход"));
    Press(Qt::Key_Return);
    ASSERT_EQ(dialogs->boxes.size(), 1u);
    const QString unencodable = LastBoxText();
    grid->DiscardEdit();

    const int before = Steps();
    RetypeInPane(kQuit, QString::fromUtf8("Выход"));
    Press(Qt::Key_Return);
    ASSERT_EQ(dialogs->boxes.size(), 2u);
    EXPECT_EQ(LastBoxText(), unencodable);
    EXPECT_EQ(pane->TranslationText(), QString::fromUtf8("Выход")) << "the refused text stays to be mended";
    Press(Qt::Key_Escape);
    EXPECT_EQ(pane->TranslationText(), "Beenden") << "Escape takes the cell's text back";

    // A line break typed or pasted is refused at once, with the message of a cell's.
    RetypeInPane(kSaved, "Zwei");
    Press(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(LastBoxText().contains("line break")) << LastBoxText().toStdString();
    QApplication::clipboard()->setText("eins\nzwei");
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dialogs->boxes.size(), 4u);
    EXPECT_EQ(pane->TranslationText(), "Zwei");
    EXPECT_EQ(Steps(), before);
    EXPECT_EQ(Cell(parlex::DestinationColumn, kQuit), "Beenden");
}

TEST_F(EntryPaneTest, ShowsAChangedSourcesPreviousTextWithTheChangedWordsMarked)
{
    dialogs->fileAnswers.push_back(WriteFile("en-before.lang", kEnglishBefore));
    form->Comparewithprevioussource1->trigger();
    ClickCell(parlex::SourceColumn, kSaved);
    EXPECT_EQ(pane->PreviousSourceText(), "Saved %s\\nto the disk");
    EXPECT_TRUE(pane->PreviousBox()->isVisibleTo(pane));
    const std::vector<parlex::TextRange> removed = pane->PreviousBox()->MarkedRanges();
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(pane->PreviousSourceText().mid(removed[0].start, removed[0].length), "the");
    EXPECT_TRUE(pane->ProblemsText().contains("source changed")) << pane->ProblemsText().toStdString();

    ClickCell(parlex::SourceColumn, kOpen);
    EXPECT_FALSE(pane->PreviousBox()->isVisibleTo(pane)) << "an unchanged source has no previous text";
    EXPECT_TRUE(pane->SourceBox()->MarkedRanges().empty());
}

// A text too long to lay out in the box is shown, whole, in the long-text editors, and
// edited there as in the box.
TEST_F(EntryPaneTest, LongTextsShowWholeInTheLongTextEditors)
{
    const std::string longText(TranslationGrid::kLongTextLength + 10, 'a');
    SetCell(parlex::SourceColumn, kQuit, longText);
    ClickCell(parlex::SourceColumn, kQuit);
    EXPECT_TRUE(pane->LongSource()->isVisibleTo(pane));
    EXPECT_EQ(pane->SourceText().toStdString(), longText);
    EXPECT_TRUE(pane->LongSource()->isReadOnly());

    SetCell(parlex::DestinationColumn, kQuit, longText);
    ASSERT_EQ(pane->TranslationEditor(), pane->LongTranslation());
    const int before = Steps();
    QTest::mouseClick(pane->LongTranslation(), Qt::LeftButton);
    Press(Qt::Key_End);
    Type("b");
    Press(Qt::Key_Return);
    EXPECT_EQ(Cell(parlex::DestinationColumn, kQuit), longText + "b");
    EXPECT_EQ(Steps(), before + 1);
}

TEST_F(EntryPaneTest, TheSplitterKeepsItsSizesForTheNextWindow)
{
    QSplitterHandle* handle = form->Splitter1->handle(1);
    const int paneBefore = form->Splitter1->sizes()[1];
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, QPoint(20, 2));
    QTest::mouseMove(handle, QPoint(20, -100));
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, QPoint(20, -100));
    const QList<int> moved = form->Splitter1->sizes();
    ASSERT_GT(moved[1], paneBefore);

    form->hide();
    TMainForm next(std::make_unique<FakeDialogs>());
    next.show();
    EXPECT_EQ(next.Splitter1->sizes()[1], moved[1]);
}

}  // namespace
