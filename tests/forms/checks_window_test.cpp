// The translation checks in the window: the problem marks of destination cells and their
// tooltips, the count in the status bar, Ctrl+F11 (Next problem), Special functions >
// Compare with previous source... and Edit > Show > Source changed.

#include <QAction>
#include <QIcon>

#include "CellColours.h"
#include "ProblemMarks.h"
#include "main_window_fixture.h"

namespace {

// Rows 1 INTL_FONT, 2 INTL_CHARSET, 3 OPEN, 4 SAVED, 5 CLOSE, 6 COUNT, 7 QUIT.
const QByteArray kEnglish =
    "[Quillon]\r\n"
    "INTL_FONT=Liberation Sans\r\n"
    "INTL_CHARSET=ANSI_CHARSET\r\n"
    "OPEN=&Open\r\n"
    "SAVED=Saved %s\r\n"
    "CLOSE=Close\r\n"
    "COUNT=%d files\r\n"
    "QUIT=Quit\r\n";
// OPEN lost its accelerator, SAVED its %s; QUIT is not translated, which is no problem.
const QByteArray kGerman =
    "[Quillon]\r\n"
    "INTL_FONT=Liberation Sans\r\n"
    "INTL_CHARSET=ANSI_CHARSET\r\n"
    "OPEN=\xd6" "ffnen\r\n"          // Öffnen
    "SAVED=Gespeichert\r\n"
    "CLOSE=Schlie\xdf" "en\r\n"      // Schließen
    "COUNT=%d Dateien\r\n";
// The source before: SAVED and CLOSE read otherwise, QUIT too (but has no translation), COUNT
// is new since.
const QByteArray kEnglishBefore =
    "[Quillon]\r\n"
    "INTL_FONT=Liberation Sans\r\n"
    "INTL_CHARSET=ANSI_CHARSET\r\n"
    "OPEN=&Open\r\n"
    "SAVED=Saved\r\n"
    "CLOSE=Close window\r\n"
    "QUIT=Exit\r\n";

constexpr int kOpen = 3, kSaved = 4, kClose = 5, kCount = 6, kQuit = 7;
constexpr int kProblemPanel = 3;

class ChecksWindowTest : public MainWindowTest {
protected:
    void LoadPair(const QByteArray& source = kEnglish, const QByteArray& destination = kGerman)
    {
        LoadSource(WriteFile("en.lang", source));
        LoadDestination(WriteFile("de.lang", destination));
        grid->setFocus();
    }

    void WaitForChecks()
    {
        for (int wait = 0; wait < 500 && form->Problems()->Checking(); ++wait)
            QTest::qWait(10);
        ASSERT_FALSE(form->Problems()->Checking());
    }

    QVariant Data(int row, int role, int column = parlex::DestinationColumn)
    {
        return model->data(model->IndexOf(column, row), role);
    }
    bool Marked(int row) { return !Data(row, Qt::DecorationRole).value<QIcon>().isNull(); }
    QString ToolTip(int row) { return Data(row, Qt::ToolTipRole).toString(); }
    QString Problems() { return form->StatusText(kProblemPanel); }

    // A click on the destination cell opens its editor with the text selected; the typed
    // text replaces it and Enter stores it.
    void Retype(int row, const QString& text)
    {
        ClickCell(parlex::DestinationColumn, row);
        ASSERT_TRUE(grid->IsEditing());
        Type(text);
        Press(Qt::Key_Return);
        ASSERT_FALSE(grid->IsEditing());
    }

    void ExpectMarkedRows(const std::vector<int>& marked)
    {
        for (int row = 1; row < form->Table().RowCount(); ++row) {
            SCOPED_TRACE(row);
            const bool expected = std::find(marked.begin(), marked.end(), row) != marked.end();
            EXPECT_EQ(Marked(row), expected);
            EXPECT_EQ(Data(row, Qt::BackgroundRole) == QVariant(kProblemColor), expected);
        }
    }
};

TEST_F(ChecksWindowTest, AProblemMarksTheDestinationCellApartFromTheOtherMarks)
{
    LoadPair();
    EXPECT_EQ(Problems(), "Checking...") << "a load is checked in the background";
    WaitForChecks();
    EXPECT_EQ(Problems(), "2 problems");
    ExpectMarkedRows({kOpen, kSaved});
    // The IntlEntry rows keep their green, the untranslated row has no mark.
    EXPECT_EQ(Data(1, Qt::BackgroundRole), QVariant(kIntlRowColor));
    EXPECT_FALSE(Marked(kQuit));

    // An edited row with a problem carries both marks: the pencil in its key cell and the
    // triangle in its destination cell, two shapes.
    Retype(kOpen, QString::fromUtf8("Öffnen!"));
    const QIcon pencil = Data(kOpen, Qt::DecorationRole, parlex::KeyColumn).value<QIcon>();
    const QIcon triangle = Data(kOpen, Qt::DecorationRole).value<QIcon>();
    ASSERT_FALSE(pencil.isNull());
    ASSERT_FALSE(triangle.isNull());
    EXPECT_NE(pencil.pixmap(16).toImage(), triangle.pixmap(16).toImage());
    EXPECT_TRUE(Data(kOpen, Qt::DecorationRole, parlex::SourceColumn).isNull());
}

TEST_F(ChecksWindowTest, TheToolTipListsTheProblemsUnderTheText)
{
    LoadPair();
    WaitForChecks();
    Retype(kOpen, QString::fromUtf8("Öffnen <jetzt>!"));
    const QString open = ToolTip(kOpen);
    EXPECT_TRUE(open.contains("Öffnen &lt;jetzt&gt;!")) << open.toStdString();
    EXPECT_TRUE(open.contains("<b>accelerator</b>: &amp; marks: 1 in the source, 0 in the translation"))
        << open.toStdString();
    EXPECT_TRUE(open.contains("<br><b>punctuation</b>: ")) << "one problem a line: " << open.toStdString();
    EXPECT_TRUE(ToolTip(kSaved).contains("<b>placeholders</b>: %s missing in the translation"));
    EXPECT_FALSE(ToolTip(kClose).contains("<b>")) << "a cell without problems shows its text only";
    EXPECT_TRUE(ToolTip(kQuit).isEmpty());
}

TEST_F(ChecksWindowTest, EditsUndoAndRedoCheckTheirRowAgain)
{
    LoadPair();
    WaitForChecks();
    Retype(kSaved, "Gespeichert: %s");
    EXPECT_FALSE(Marked(kSaved));
    EXPECT_EQ(Problems(), "1 problem");
    Retype(kClose, QString::fromUtf8("Schließen."));
    EXPECT_TRUE(Marked(kClose)) << "a full stop the source lacks";
    EXPECT_EQ(Problems(), "2 problems");

    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(Marked(kClose));
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Marked(kSaved));
    EXPECT_EQ(Problems(), "2 problems");
    Press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_FALSE(Marked(kSaved));
    EXPECT_EQ(Problems(), "1 problem");

    // A change of the source text is checked too: the translation now lacks its %d.
    ClickCell(parlex::SourceColumn, kCount);
    Type("%d of %d files");
    Press(Qt::Key_Return);
    EXPECT_TRUE(Marked(kCount));
    EXPECT_EQ(Problems(), "2 problems");
}

TEST_F(ChecksWindowTest, AStepOfManyRowsIsCheckedInTheBackground)
{
    QByteArray source = "[Quillon]\r\n";
    constexpr int kEntries = 5000;
    for (int i = 0; i < kEntries; ++i)
        source += "K" + QByteArray::number(i) + "=Item %s\r\n";
    LoadSource(WriteFile("many.lang", source));
    WaitForChecks();
    EXPECT_EQ(Problems(), "No problems") << "empty translations are no problems";

    form->Editor()->Push(parlex::TableChange::FillEmptyEntries(form->Table(), "Ding"), QStringLiteral("fill"));
    EXPECT_EQ(Problems(), "Checking...");
    WaitForChecks();
    EXPECT_EQ(Problems(), QString("%1 problems").arg(kEntries));
    EXPECT_TRUE(Marked(kEntries));

    grid->setFocus();
    Press(Qt::Key_Z, Qt::ControlModifier);
    WaitForChecks();
    EXPECT_EQ(Problems(), "No problems");
    EXPECT_FALSE(Marked(kEntries));
}

TEST_F(ChecksWindowTest, TheChecksReadTheDestinationInItsOwnCodePage)
{
    // 0x98 is a tilde in CP1252 and no character in CP1251, which INTL_CHARSET names.
    LoadPair(kSourceBytes, kRussianBytes + "CAFE=\xea\xe0\xf4\xe5\x98\r\n");
    WaitForChecks();
    ASSERT_EQ(model->Column(parlex::DestinationColumn).codePage->Name(), std::string_view("CP1251"));
    EXPECT_TRUE(Marked(5));
    EXPECT_TRUE(ToolTip(5).contains("<b>undefined-bytes</b>: byte 0x98 of the translation is not defined in CP1251"))
        << ToolTip(5).toStdString();
}

TEST_F(ChecksWindowTest, CtrlF11GoesToTheNextProblemRoundFromTheTop)
{
    LoadPair();
    ClickCell(parlex::SourceColumn, 1);
    Press(Qt::Key_Escape);
    // Straight after the load: the checks still under way end first.
    ASSERT_TRUE(form->Problems()->Checking());
    Press(Qt::Key_F11, Qt::ControlModifier);
    EXPECT_EQ(grid->CurrentRow(), kOpen);
    EXPECT_EQ(grid->CurrentColumn(), parlex::DestinationColumn);
    EXPECT_EQ(form->StatusText(0), "Problem in line 3: accelerator.");
    EXPECT_EQ(Focused(), grid);

    Press(Qt::Key_F11, Qt::ControlModifier);
    EXPECT_EQ(grid->CurrentRow(), kSaved);
    EXPECT_EQ(form->StatusText(0), "Problem in line 4: placeholders.");
    Press(Qt::Key_F11, Qt::ControlModifier);
    EXPECT_EQ(grid->CurrentRow(), kOpen);
    EXPECT_EQ(form->StatusText(0), "Search continued from the top. Problem in line 3: accelerator.");

    // What is typed next goes into the found cell; the edit is stored before the next search.
    Type("&Offnen");
    ASSERT_TRUE(grid->IsEditing());
    Press(Qt::Key_F11, Qt::ControlModifier);
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(Cell(parlex::DestinationColumn, kOpen), "&Offnen");
    EXPECT_EQ(grid->CurrentRow(), kSaved);
    EXPECT_EQ(form->StatusText(0), "Problem in line 4: placeholders.");
    Press(Qt::Key_F11, Qt::ControlModifier);
    EXPECT_EQ(grid->CurrentRow(), kSaved) << "the only problem row is found again, from the top";
    EXPECT_EQ(form->StatusText(0), "Search continued from the top. Problem in line 4: placeholders.");

    Retype(kSaved, "Gespeichert: %s");
    Press(Qt::Key_Up);
    Press(Qt::Key_F11, Qt::ControlModifier);
    EXPECT_EQ(form->StatusText(0), "No problems found.");
    EXPECT_EQ(grid->CurrentRow(), kOpen) << "the current cell stays";
    EXPECT_EQ(Problems(), "No problems");
}

// The application sees Ctrl held while Ctrl+F11 runs; the found cell must still be the only
// one selected, as after F11, or the cell a load selected stays marked beside the one typing edits.
TEST_F(ChecksWindowTest, TheFoundCellIsSelectedAloneWhileCtrlIsHeld)
{
    LoadPair();
    ASSERT_EQ(grid->selectionModel()->selectedIndexes(), QModelIndexList{grid->currentIndex()});
    // Through the window system, so the application knows Ctrl is down, as at a real keyboard.
    QTest::keyPress(form->windowHandle(), Qt::Key_Control, Qt::ControlModifier);
    Press(Qt::Key_F11, Qt::ControlModifier);
    QTest::keyRelease(form->windowHandle(), Qt::Key_Control);
    ASSERT_EQ(grid->CurrentRow(), kOpen);
    EXPECT_EQ(grid->selectionModel()->selectedIndexes(), QModelIndexList{grid->currentIndex()});
}

TEST_F(ChecksWindowTest, CompareWithPreviousSourceMarksTheStaleTranslations)
{
    LoadPair();
    WaitForChecks();
    const QString before = WriteFile("en-1.0.lang", kEnglishBefore);
    dialogs->fileAnswers.push_back(std::nullopt);
    form->Comparewithprevioussource1->trigger();
    ASSERT_EQ(dialogs->openDialogs.size(), 1u);
    EXPECT_EQ(dialogs->openDialogs[0].initialDir, dir.path()) << "the dialog opens beside the source";
    ExpectMarkedRows({kOpen, kSaved});

    dialogs->fileAnswers.push_back(before);
    form->Comparewithprevioussource1->trigger();
    EXPECT_EQ(form->StatusText(0), "Source changed since en-1.0.lang: 2 translated entries.");
    ExpectMarkedRows({kOpen, kSaved, kClose});
    EXPECT_EQ(Problems(), "4 problems") << "SAVED has two";
    EXPECT_TRUE(ToolTip(kClose).contains("<b>source changed</b>: ")) << ToolTip(kClose).toStdString();
    EXPECT_TRUE(ToolTip(kSaved).contains("<b>placeholders</b>: %s missing in the translation<br><b>source changed</b>"));
    EXPECT_EQ(Focused(), grid);

    form->Sourcechanged1->trigger();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->TableRow(model->index(0, 0)), kSaved);
    EXPECT_EQ(model->TableRow(model->index(1, 0)), kClose);
    EXPECT_EQ(form->StatusText(0), "Showing 2 of 7 entries: Source changed.");

    // A new translation ends the mark; its undo brings it back.
    Retype(kClose, QString::fromUtf8("Fenster schließen"));
    EXPECT_FALSE(Marked(kClose));
    EXPECT_EQ(Problems(), "3 problems");
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Marked(kClose));
    EXPECT_EQ(Problems(), "4 problems");

    // A comparison with the current source itself finds nothing and ends the earlier marks.
    dialogs->fileAnswers.push_back(dir.filePath("en.lang"));
    form->Comparewithprevioussource1->trigger();
    EXPECT_EQ(form->StatusText(0), "No translated entry's source text changed since en.lang.");
    EXPECT_EQ(model->rowCount(), 0) << "the filter shows the new comparison's rows";
    form->Allentries1->trigger();
    ExpectMarkedRows({kOpen, kSaved});
}

TEST_F(ChecksWindowTest, SourceChangedMarksFollowTheirTextsThroughLoads)
{
    LoadPair();
    dialogs->fileAnswers.push_back(WriteFile("en-1.0.lang", kEnglishBefore));
    form->Comparewithprevioussource1->trigger();
    ASSERT_TRUE(Marked(kClose));

    // The destination read again: the texts compared are the same, so are the marks.
    dialogs->answers.push_back(parlex::BoxAnswer::Yes);
    LoadDestination(dir.filePath("de.lang"));
    WaitForChecks();
    ExpectMarkedRows({kOpen, kSaved, kClose});

    // A source whose CLOSE reads otherwise again, with a new entry in front moving every row:
    // the other marks go with their texts.
    QByteArray moved = kEnglish;
    moved.replace("OPEN=", "NEW=New\r\nOPEN=").replace("CLOSE=Close", "CLOSE=Close it");
    dialogs->answers.push_back(parlex::BoxAnswer::Yes);
    LoadSource(WriteFile("en.lang", moved));
    WaitForChecks();
    ExpectMarkedRows({kOpen + 1, kSaved + 1});
    EXPECT_TRUE(ToolTip(kSaved + 1).contains("<b>source changed</b>"));
    EXPECT_FALSE(ToolTip(kClose + 1).contains("<b>source changed</b>"));
}

TEST_F(ChecksWindowTest, AnUnreadableEarlierSourceIsReportedAndChangesNothing)
{
    LoadPair();
    WaitForChecks();
    dialogs->fileAnswers.push_back(dir.filePath("none.lang"));
    form->Comparewithprevioussource1->trigger();
    ASSERT_EQ(dialogs->boxes.size(), 1u);
    EXPECT_TRUE(LastBoxText().contains("none.lang")) << LastBoxText().toStdString();
    EXPECT_EQ(form->StatusText(0), "The sources were not compared.");
    ExpectMarkedRows({kOpen, kSaved});
}

}  // namespace
