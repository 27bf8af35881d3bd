// The command line of the window and files handed to it at start or dropped on a path box.

#include <QMimeData>
#include <QProcess>
#include <QUrl>

#include "CommandLine.h"
#include "main_window_fixture.h"

namespace {

// Checks how arguments become a source path, a destination path, option flags or an error, and how
// the window takes files given at start or by a drop. The first tests call ParseCommandLine and
// RefuseCommandLine directly, and one runs the real program as a child process. The start tests
// build their own TMainForm, which needs its paths from SetStartFiles before show() and a turn of
// the event loop before the table is read. The drop test works on the fixture's form.
struct LineCase {
    QStringList arguments;
    QString source;
    QString destination;
    bool help;
    bool version;
    bool error;
    QString language = {};
};

TEST(CommandLine, TakesUpToTwoFilesAndItsOptions)
{
    // After "--" everything is a path, even "--help", and a lone "-" is a path too. A third file
    // sets the error but leaves the first two in place.
    const LineCase cases[] = {
        {{}, "", "", false, false, false},
        {{"en.lang"}, "en.lang", "", false, false, false},
        {{"en.lang", "ru.lang"}, "en.lang", "ru.lang", false, false, false},
        {{"--help"}, "", "", true, false, false},
        {{"--version", "en.lang"}, "en.lang", "", false, true, false},
        {{"--", "--help"}, "--help", "", false, false, false},
        {{"-"}, "-", "", false, false, false},
        {{"--bogus"}, "", "", false, false, true},
        {{"a", "b", "c"}, "a", "b", false, false, true},
        {{"--language", "de", "en.lang"}, "en.lang", "", false, false, false, "de"},
        {{"en.lang", "--language=ru"}, "en.lang", "", false, false, false, "ru"},
        {{"--language"}, "", "", false, false, true},
        {{"--", "--language", "de"}, "--language", "de", false, false, false},
    };
    for (const LineCase& test : cases) {
        const CommandLine line = ParseCommandLine(test.arguments);
        SCOPED_TRACE(test.arguments.join(' ').toStdString());
        EXPECT_EQ(line.source, test.source);
        EXPECT_EQ(line.destination, test.destination);
        EXPECT_EQ(line.help, test.help);
        EXPECT_EQ(line.version, test.version);
        // Only the presence of an error is compared here; its wording is checked in the next test.
        EXPECT_EQ(!line.error.isEmpty(), test.error);
        EXPECT_EQ(line.language, test.language);
    }
    EXPECT_EQ(ProgramTitle(), "parlex " PARLEX_VERSION);
}

// Given from a desktop, which shows no standard error, a refused line says so in a box too.
TEST(CommandLine, ARefusedLineIsSaidOnStandardErrorAndInABox)
{
    const CommandLine line = ParseCommandLine({"a.lang", "b.lang", "c.lang"});
    FakeDialogs dialogs;
    std::FILE* err = std::tmpfile();
    ASSERT_NE(err, nullptr);
    EXPECT_EQ(RefuseCommandLine(line, dialogs, err), 2);
    // The stream was just written, so it must be repositioned before it can be read.
    std::rewind(err);
    char said[4096] = {};
    // fread returns how many bytes it got, at most 4095, so the terminator lands right behind them
    // and inside the buffer.
    said[std::fread(said, 1, sizeof said - 1, err)] = '\0';
    std::fclose(err);
    EXPECT_EQ(QString::fromLocal8Bit(said),
              "parlex: at most two files can be opened, SOURCE and DESTINATION; 3 were given\n" + CommandLineUsage());
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "At most two files can be opened, SOURCE and DESTINATION; 3 were given.");
    EXPECT_EQ(dialogs.boxes[0].icon, parlex::BoxIcon::Error);
}

// The program itself: it says why on standard error and waits on its box, not gone at once.
TEST(CommandLine, TheProgramGivenThreeFilesShowsWhyBeforeItEnds)
{
    QProcess program;
    // waitForReadyRead watches the current read channel, which is standard output unless changed;
    // the loop below would miss the message.
    program.setReadChannel(QProcess::StandardError);
    program.start(QStringLiteral(PARLEX_PROGRAM), {"-platform", "offscreen", "a.lang", "b.lang", "c.lang"});
    ASSERT_TRUE(program.waitForStarted());
    QByteArray err;
    // The text may come in pieces. The loop ends once the usage, which follows the message, has
    // begun, or after ten seconds without new output.
    while (!err.contains("usage:") && program.waitForReadyRead(10000))
        err += program.readAllStandardError();
    err += program.readAllStandardError();
    EXPECT_TRUE(err.contains("parlex: at most two files can be opened, SOURCE and DESTINATION; 3 were given\n")) << err.toStdString();
    // False means the wait timed out with the program still running, which is the wanted result.
    EXPECT_FALSE(program.waitForFinished(500)) << "ended without a box, status " << program.exitCode();
    program.kill();
    program.waitForFinished();
}

class StartFilesTest : public MainWindowTest {};

TEST_F(StartFilesTest, FilesGivenAtStartAreLoadedAsTheReloadCommandsLoadThem)
{
    const QString source = WriteFile("en.lang", kSourceBytes);
    const QString destination = WriteFile("ru.lang", kRussianBytes);
    TMainForm started(std::make_unique<FakeDialogs>());
    started.SetStartFiles(source, destination);
    started.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&started));
    QTest::qWait(0);
    EXPECT_EQ(started.Edit1->text(), source);
    EXPECT_EQ(started.Edit2->text(), destination);
    EXPECT_EQ(started.Table().Cell(0, 3), "HELLO");
    // The cell keeps the bytes of the destination file's charset, not UTF-8.
    EXPECT_EQ(started.Table().Cell(2, 3), "\xcf\xf0\xe8\xe2\xe5\xf2");
    EXPECT_EQ(started.StatusText(0), "Destination file was successfully loaded.");
    started.hide();
}

TEST_F(StartFilesTest, TypingAtStartTranslatesTheFirstEntryWithoutATranslation)
{
    const QByteArray fullBytes = "[Quillon]\r\nINTL_FONT=a\r\nINTL_CHARSET=b\r\nHELLO=c\r\nWORLD=d\r\n"
                                 "CAFE=e\r\nEMPTY_6=f\r\nSEVEN=g\r\n";
    const struct {
        const char* name;
        QByteArray destination;
        // Expected current row, also used to name a separate data directory for each case. With
        // nothing left to translate the window starts on row 1.
        int row;
    } cases[] = {
        {"rows 5 to 7 untranslated", kRussianBytes, 5},
        {"every row translated", fullBytes, 1},
    };
    const QString source = WriteFile("en.lang", kSourceBytes);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Each window's unsaved edit is journalled; the next one must not be offered it.
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QString::number(test.row))));
        TMainForm started(std::make_unique<FakeDialogs>());
        started.SetStartFiles(source, WriteFile("dest.lang", test.destination));
        started.show();
        // A widget gets the keyboard focus only in an active window, and the keys below depend on
        // it.
        started.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&started));
        QTest::qWait(0);
        EXPECT_EQ(started.XStringGrid1->CurrentColumn(), 2);
        EXPECT_EQ(started.XStringGrid1->CurrentRow(), test.row);
        Type("x");
        Press(Qt::Key_Return);
        // In the second case row 1 held "a", so "x" alone shows that typing replaces the old text.
        EXPECT_EQ(started.Table().Cell(2, test.row), "x");
        started.hide();
    }
}

TEST_F(StartFilesTest, AFileDroppedOnAPathBoxIsLoaded)
{
    const QString source = WriteFile("en.lang", kSourceBytes);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(source)});
    const QPoint inside = form->Edit1->rect().center();
    // Events sent by hand skip Qt's own drag handling, so the test sends the enter before the
    // drop, in the order a real drag gives them.
    QDragEnterEvent enter(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form->Edit1, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form->Edit1, &drop);
    EXPECT_EQ(form->Edit1->text(), source);
    EXPECT_EQ(Cell(0, 3), "HELLO");
}

}  // namespace
