// The checks that compare rows, measure texts or follow a glossary, in the window: their marks
// and tooltips, Ctrl+F11, Edit > Show > With problems, the check list of Special functions >
// Checks, the glossary attached to a pair and the limits file beside the destination.

#include <QAction>
#include <QIcon>
#include <QMenu>

#include "EntryTextBox.h"
#include "ProblemMarks.h"
#include "main_window_fixture.h"

namespace {

// Rows 1 INTL_FONT, 2 INTL_CHARSET, 3 MENU_FILE_OPEN, 4 MENU_FILE_PRINT, 5 MENU_EDIT_COPY,
// 6 CANCEL_ONE, 7 CANCEL_TWO, 8 OPEN, 9 TITLE.
const QByteArray kEnglish =
    "[Quillon]\r\nINTL_FONT=DejaVu Sans\r\nINTL_CHARSET=ANSI_CHARSET\r\n"
    "MENU_FILE_OPEN=&File\r\nMENU_FILE_PRINT=&Print\r\nMENU_EDIT_COPY=&Copy\r\n"
    "CANCEL_ONE=Cancel the download\r\nCANCEL_TWO=Cancel the download\r\n"
    "OPEN=Open the file\r\nTITLE=Open\r\n";
// The literals break after \xd6 because f is a hex digit: "\xd6ffnen" would be read as one
// overlong escape.
const QByteArray kGerman =
    "[Quillon]\r\nINTL_FONT=DejaVu Sans\r\nINTL_CHARSET=ANSI_CHARSET\r\n"
    "MENU_FILE_OPEN=&Datei\r\nMENU_FILE_PRINT=&Drucken\r\nMENU_EDIT_COPY=&Duplizieren\r\n"
    "CANCEL_ONE=Den Download abbrechen\r\nCANCEL_TWO=Das Herunterladen abbrechen\r\n"
    "OPEN=Das Dokument \xd6" "ffnen\r\nTITLE=\xd6" "ffnen des Dokuments\r\n";
// Fields are separated by tabs. A group line gives the group's name and then its keys; the other
// line gives a key and the width ratio allowed for it. MENU_EDIT_COPY is in no group, so its &D
// clashes with nothing.
const QByteArray kLimits =
    "accelerator-group\tfile\tMENU_FILE_OPEN\tMENU_FILE_PRINT\n"
    "OPEN\t2.5\n";

constexpr int kFileOpen = 3, kFilePrint = 4, kEditCopy = 5, kCancelOne = 6, kCancelTwo = 7, kOpen = 8, kTitle = 9;

class ChecksAcrossRowsWindowTest : public MainWindowTest {
protected:
    void LoadPair()
    {
        // Written before the loads, as loading the destination already reads the limits and
        // reports lines it cannot use.
        WriteFile(".parlex-limits.txt", kLimits);
        LoadSource(WriteFile("en.lang", kEnglish));
        LoadDestination(WriteFile("de.lang", kGerman));
        WaitForChecks();
        grid->setFocus();
    }

    // Waits at most 500 times 10 ms, about 5 seconds, then fails instead of hanging. qWait keeps
    // the event loop running, so the window goes on working while the checks finish.
    void WaitForChecks()
    {
        for (int wait = 0; wait < 500 && form->Problems()->Checking(); ++wait)
            QTest::qWait(10);
        ASSERT_FALSE(form->Problems()->Checking());
    }

    QAction* CheckItem(const QString& name)
    {
        for (QAction* item : form->Checks1->actions())
            if (item->objectName() == name)
                return item;
        // ASSERT_TRUE would need a void function, so a missing item is recorded as a failure and
        // null is returned.
        ADD_FAILURE() << "no check item " << name.toStdString();
        return nullptr;
    }

    // The names of the row's problems, in the order the checks find them.
    QStringList ChecksOf(int row)
    {
        QStringList names;
        for (const ProblemMarks::Shown& problem : form->Problems()->ProblemsOf(row))
            names.push_back(problem.check);
        return names;
    }

    // The tooltip is HTML: a text's & and quotes appear in it as &amp; and &quot;, and expected
    // strings have to be written that way.
    QString ToolTip(int column, int row) { return model->data(model->IndexOf(column, row), Qt::ToolTipRole).toString(); }

    void AttachGlossary(const QByteArray& csv)
    {
        // The answer must be queued before the trigger, because the action asks for its file while
        // it runs. Attaching then has the rows checked anew, hence the wait.
        dialogs->fileAnswers.push_back(WriteFile("terms.csv", csv));
        form->Attachglossary1->trigger();
        WaitForChecks();
    }
};

TEST_F(ChecksAcrossRowsWindowTest, EachRowShowsTheProblemsOfTheNewChecks)
{
    // Triggering flips the switch, so this turns the check on, and it does so before the load,
    // whose checks then include it.
    CheckItem("too-wide")->trigger();  // switched off for the window tests by their fixture
    LoadPair();
    struct Case {
        int row;
        QStringList checks;
    };
    // The lists are compared in order, so a row with two problems must name them in the order the
    // checks report them.
    const Case cases[]{
        {kFileOpen, {"accelerator-clash"}},  // &Datei and &Drucken in the file group
        {kFilePrint, {"too-wide", "accelerator-clash"}},
        {kEditCopy, {"too-wide"}},                       // another group, if any: no clash
        {kCancelOne, {"inconsistent"}},                  // the widths stay within 1.5 times
        {kCancelTwo, {"inconsistent"}},
        {kOpen, {}},                                     // its own limit: 2.5 times
        {kTitle, {"too-wide"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChecksOf(c.row), c.checks) << "row " << c.row << ": " << ChecksOf(c.row).join(' ').toStdString();
    EXPECT_TRUE(ToolTip(parlex::DestinationColumn, kFileOpen)
                    .contains("<b>accelerator-clash</b>: &amp;D is also the accelerator of MENU_FILE_PRINT"));
    EXPECT_TRUE(ToolTip(parlex::DestinationColumn, kCancelOne)
                    .contains("<b>inconsistent</b>: the same source text is translated &quot;Das Herunterladen abbrechen&quot; in CANCEL_TWO"));
    // The widths depend on how the font is rendered, so only the words around the numbers are
    // compared.
    EXPECT_TRUE(ToolTip(parlex::DestinationColumn, kTitle).contains(" px in DejaVu Sans against "));

    // Ctrl+F11 stops at them; Edit > Show > With problems shows their rows alone.
    ClickCell(parlex::SourceColumn, kEditCopy);
    // Leaves the editor the click opened. The search starts after the current row, so the too-wide
    // text of row 5 itself is passed over and row 6 is found.
    Press(Qt::Key_Escape);
    Press(Qt::Key_F11, Qt::ControlModifier);
    EXPECT_EQ(grid->CurrentRow(), kCancelOne);
    EXPECT_EQ(form->StatusText(0), "Problem in line 6: inconsistent.");
    form->Withproblems1->trigger();
    // Rows 3, 4, 5, 6, 7 and 9 have problems; the two INTL_ rows and OPEN, within its own limit,
    // have none.
    EXPECT_EQ(model->rowCount(), 6);
    EXPECT_EQ(form->StatusText(0), "Showing 6 of 9 entries: With problems.");
}

// Each edit touches one row, but the result is read from its partner too: moving the accelerator
// of row 4 from D to u clears row 3, and making row 7 equal to row 6 clears row 6. There is no
// wait after Enter or undo, so the partners must have been checked by then.
TEST_F(ChecksAcrossRowsWindowTest, AnEditChecksTheOtherRowsOfItsGroupsAgain)
{
    LoadPair();
    ASSERT_EQ(ChecksOf(kFileOpen), QStringList{"accelerator-clash"});
    ClickCell(parlex::DestinationColumn, kFilePrint);
    Type("Dr&ucken");
    Press(Qt::Key_Return);
    EXPECT_EQ(ChecksOf(kFileOpen), QStringList());
    EXPECT_EQ(ChecksOf(kFilePrint), QStringList());
    ClickCell(parlex::DestinationColumn, kCancelTwo);
    Type("Den Download abbrechen");
    Press(Qt::Key_Return);
    EXPECT_EQ(ChecksOf(kCancelOne), QStringList());
    form->Undo1->trigger();
    EXPECT_EQ(ChecksOf(kCancelOne), QStringList{"inconsistent"});
}

TEST_F(ChecksAcrossRowsWindowTest, TheCheckListSwitchesChecksOffAndIsRemembered)
{
    LoadPair();
    ASSERT_FALSE(CheckItem("too-wide")->isChecked());
    ASSERT_TRUE(CheckItem("inconsistent")->isChecked());
    CheckItem("inconsistent")->trigger();
    EXPECT_EQ(ChecksOf(kCancelOne), QStringList());
    CheckItem("accelerator-clash")->trigger();
    EXPECT_EQ(ChecksOf(kFileOpen), QStringList());

    // The new window has to take the switches from what the old one saved. The placeholders check,
    // not touched here, shows that the others were not simply all off.
    CloseWindow();
    OpenWindow();
    EXPECT_FALSE(CheckItem("inconsistent")->isChecked());
    EXPECT_FALSE(CheckItem("accelerator-clash")->isChecked());
    EXPECT_TRUE(CheckItem("placeholders")->isChecked());
    LoadPair();
    EXPECT_EQ(ChecksOf(kCancelOne), QStringList());
    // Switching the check on again brings its problems back without another load.
    CheckItem("inconsistent")->trigger();
    EXPECT_EQ(ChecksOf(kCancelOne), QStringList{"inconsistent"});
}

TEST_F(ChecksAcrossRowsWindowTest, AGlossaryAttachedToThePairIsRemembered)
{
    LoadPair();
    AttachGlossary("source,target\nfile,Datei\ndownload,Download\n");
    // The header line is not counted: three lines make 2 terms.
    EXPECT_EQ(form->StatusText(0), "Glossary terms.csv attached: 2 terms.");
    // OPEN has "Dokument" where the glossary wants "Datei". CANCEL_TWO says "Herunterladen"
    // instead of "Download", and its inconsistency with CANCEL_ONE remains beside the new problem.
    EXPECT_EQ(ChecksOf(kOpen), QStringList{"glossary"});
    EXPECT_EQ(form->Problems()->ProblemsOf(kOpen).front().detail, "\"file\" is to be translated \"Datei\"");
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(ChecksOf(kCancelTwo), (QStringList{"inconsistent", "glossary"}));
    EXPECT_TRUE(ToolTip(parlex::SourceColumn, kOpen).contains("Glossary: <u>file</u>: Datei"));

    // The entry pane's source underlines the term.
    ClickCell(parlex::SourceColumn, kOpen);
    Press(Qt::Key_Escape);
    bool underlined = false;
    // The box is found by the text it shows. In "Open the file" the term starts at offset 9 and is
    // 4 characters long; the size is tested first, so the span is read only if there is exactly
    // one.
    for (const EntryTextBox* box : form->findChildren<EntryTextBox*>())
        if (box->EntryText() == "Open the file")
            underlined = box->TermSpans().size() == 1 && box->TermSpans()[0].start == 9 &&
                         box->TermSpans()[0].length == 4 && box->TermSpans()[0].translations == "Datei";
    EXPECT_TRUE(underlined);

    CloseWindow();
    OpenWindow();
    // No file answer is queued this time: loading the same two files must be enough to bring the
    // glossary back.
    LoadPair();
    EXPECT_EQ(ChecksOf(kOpen), QStringList{"glossary"}) << "attached to the pair";
    ASSERT_TRUE(form->Detachglossary1->isEnabled());
    form->Detachglossary1->trigger();
    WaitForChecks();
    EXPECT_EQ(ChecksOf(kOpen), QStringList());
    EXPECT_FALSE(form->Detachglossary1->isEnabled());
}

TEST_F(ChecksAcrossRowsWindowTest, AGlossaryThatCannotBeReadIsNotAttached)
{
    LoadPair();
    // One field only, so the record has no translation. The whole file is refused, and Detach
    // staying disabled shows that nothing was attached.
    AttachGlossary("file\n");
    EXPECT_EQ(form->StatusText(0), "No glossary was attached.");
    EXPECT_TRUE(LastBoxText().endsWith("terms.csv: line 1: a record needs a source term and its translation"))
        << LastBoxText().toStdString();
    EXPECT_FALSE(form->Detachglossary1->isEnabled());
}

TEST_F(ChecksAcrossRowsWindowTest, ALimitsFileLineNotUnderstoodIsLeftOutAndNamed)
{
    WriteFile(".parlex-limits.txt", "accelerator-group\tfile\tMENU_FILE_OPEN\tMENU_FILE_PRINT\nOPEN\twide\n");
    LoadSource(WriteFile("en.lang", kEnglish));
    LoadDestination(WriteFile("de.lang", kGerman));
    EXPECT_EQ(form->StatusText(0),
              "Destination file was successfully loaded. .parlex-limits.txt line 2: 'wide' is neither a ratio such "
              "as 1.8 nor pixels such as 240, left out.");
    WaitForChecks();
    EXPECT_EQ(ChecksOf(kFileOpen), QStringList{"accelerator-clash"});
}

TEST_F(ChecksAcrossRowsWindowTest, TheToolTipShowsTheTextAsTheApplicationShowsIt)
{
    LoadPair();
    struct Case {
        int column, row;
        QString shown;
    };
    const Case cases[]{{parlex::SourceColumn, kFileOpen, "Shown as: <u>F</u>ile"},
                       {parlex::DestinationColumn, kEditCopy, "Shown as: <u>D</u>uplizieren"}};
    for (const Case& c : cases)
        EXPECT_TRUE(ToolTip(c.column, c.row).contains(c.shown)) << ToolTip(c.column, c.row).toStdString();
    // A text without an accelerator looks the same in the application, so its tooltip has no such
    // line.
    EXPECT_FALSE(ToolTip(parlex::SourceColumn, kOpen).contains("Shown as"));
}

}  // namespace
