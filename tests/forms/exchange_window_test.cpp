// File > Export translation... and Import translation... on the loaded pair.

#include <QAction>
#include <QProcess>

#include "exchange_format.h"
#include "main_window_fixture.h"

namespace {

using parlex::BoxAnswer;

// Runs the window's export and import commands and checks the files written, the table, the status
// line, the message boxes and undo. Tests that use the window load a source and a destination,
// queue in dialogs->fileAnswers the path the file dialog is to return, and only then trigger the
// command, since the dialog takes its answer during the trigger. The last test works through a
// child program instead, because it has to see whether an import starts another process.
class ExchangeWindowTest : public MainWindowTest {
protected:
    // Leaves rows 5 to 7 (CAFE, EMPTY_6 and SEVEN) without a translation; the tests fill these
    // rows and expect them empty again after an undo or a refusal.
    void LoadPair()
    {
        LoadSource(WriteFile("en.lang", kSourceBytes));
        LoadDestination(WriteFile("ru.lang", kRussianBytes));
    }
    QString WritePo(const QByteArray& entries)
    {
        // The entry with the empty msgid is the PO header. It declares UTF-8 for the Cyrillic and
        // Japanese texts of the callers, and the blank line closes it before their first entry.
        return WriteFile("in.po", "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n" + entries);
    }
};

TEST_F(ExchangeWindowTest, ExportWritesTheLoadedPairWithItsUnsavedEdits)
{
    LoadPair();
    SetCell(2, 5, "\xca\xe0\xf4\xe5");  // Кафе, not saved
    const QString po = dir.filePath("out.po");
    dialogs->fileAnswers.push_back(po);
    form->Exporttranslation1->trigger();
    ASSERT_EQ(dialogs->saveDialogs.size(), 1u);
    EXPECT_TRUE(dialogs->openDialogs.empty());
    EXPECT_EQ(dialogs->saveDialogs[0].title, "Export translation as");
    const QString written = QString::fromUtf8(ReadFile(po));
    EXPECT_TRUE(written.contains("msgctxt \"HELLO\"\nmsgid \"Hello\"\nmsgstr \"Привет\""));
    EXPECT_TRUE(written.contains("msgctxt \"CAFE\"\nmsgid \"café\"\nmsgstr \"Кафе\""));
    EXPECT_FALSE(written.contains("INTL_FONT"));
    // Of the seven rows the two INTL_ settings are left out, which gives 5. HELLO and WORLD came
    // translated from the file and CAFE from the unsaved edit, which gives 3.
    EXPECT_EQ(form->StatusText(0), "Exported 5 entries, 3 of them translated.");
}

// The dialog offers DEST's name with the extension of the export before (.po at first), and
// the file names DEST's language as its file name tells it.
TEST_F(ExchangeWindowTest, ExportOffersDestsNameAndWritesItsLanguage)
{
    LoadSource(WriteFile("en.lang", kSourceBytes));
    LoadDestination(WriteFile("app_pt_BR.lang", kRussianBytes));
    const QString xliff = dir.filePath("chosen.xlf");
    dialogs->fileAnswers.push_back(xliff);
    form->Exporttranslation1->trigger();
    ASSERT_EQ(dialogs->saveDialogs.size(), 1u);
    EXPECT_EQ(dialogs->saveDialogs[0].fileName, dir.filePath("app_pt_BR.po"));
    // The same file name tag is written in each format's own style: pt-BR with a hyphen in XLIFF,
    // pt_BR with an underscore in PO.
    EXPECT_TRUE(ReadFile(xliff).contains("target-language=\"pt-BR\""));

    const QString po = dir.filePath("chosen.po");
    dialogs->fileAnswers.push_back(po);
    form->Exporttranslation1->trigger();
    // Only the extension follows the last export; the name is still DEST's and not "chosen".
    EXPECT_EQ(dialogs->saveDialogs[1].fileName, dir.filePath("app_pt_BR.xlf"));
    EXPECT_TRUE(ReadFile(po).contains("\"Language: pt_BR\\n\""));
}

// The comments come from the source file as loaded; one changed since, or another file in
// the path box, would hang them on other units.
TEST_F(ExchangeWindowTest, ExportTakesCommentsFromTheSourceAsLoaded)
{
    const QString en = WriteFile("en.lang", "[Quillon]\r\nINTL_CHARSET=ANSI_CHARSET\r\n; greets\r\nHELLO=Hello\r\nWORLD=World\r\n");
    LoadSource(en);
    LoadDestination(WriteFile("ru.lang", kRussianBytes));
    // Queues a path, exports to it and returns the text written. Each call takes a new name, so no
    // check can read the result of an earlier export.
    const auto exported = [&](const QString& name) {
        const QString po = dir.filePath(name);
        dialogs->fileAnswers.push_back(po);
        form->Exporttranslation1->trigger();
        return QString::fromUtf8(ReadFile(po));
    };
    EXPECT_TRUE(exported("loaded.po").contains("#. greets\nmsgctxt \"HELLO\""));

    form->Edit1->setText(WriteFile("other.lang", "[Quillon]\r\n; not this\r\nWORLD=World\r\n"));  // typed, not loaded
    const QString typed = exported("typed.po");
    EXPECT_TRUE(typed.contains("#. greets\nmsgctxt \"HELLO\""));
    EXPECT_FALSE(typed.contains("not this"));
    // The project name follows the loaded file as well, not the path box.
    EXPECT_TRUE(typed.contains("Project-Id-Version: en.lang"));
    // Puts the path back, so that the next export differs from the first only by the change on
    // disk.
    form->Edit1->setText(en);

    // Rewrites the loaded file without loading it again. NEW now stands before HELLO, so places in
    // the file no longer match the table.
    WriteFile("en.lang", "[Quillon]\r\nINTL_CHARSET=ANSI_CHARSET\r\nNEW=New\r\n; greets\r\nHELLO=Hello\r\n");
    const QString changed = exported("changed.po");
    EXPECT_TRUE(changed.contains("msgctxt \"HELLO\""));
    // HELLO is still exported from the table, but all comments are dropped, even though the
    // changed file still has one for it.
    EXPECT_FALSE(changed.contains("#."));
}

TEST_F(ExchangeWindowTest, AnImportIsOneUndoStepAndMarksItsRows)
{
    LoadPair();
    // One entry for each outcome: two that can be stored, in reverse table order, one whose key
    // the table lacks, and one marked fuzzy.
    const QString po = WritePo("msgctxt \"SEVEN\"\nmsgid \"Seven\"\nmsgstr \"Семь\"\n\n"
                               "msgctxt \"EMPTY_6\"\nmsgid \"Six\"\nmsgstr \"Шесть\"\n\n"
                               "msgctxt \"NOT_HERE\"\nmsgid \"x\"\nmsgstr \"икс\"\n\n"
                               "#, fuzzy\nmsgctxt \"CAFE\"\nmsgid \"café\"\nmsgstr \"Кафе?\"\n");
    dialogs->fileAnswers.push_back(po);
    form->Importtranslation1->trigger();
    // An open dialog: a save dialog would offer to replace the file chosen.
    ASSERT_EQ(dialogs->openDialogs.size(), 1u);
    EXPECT_TRUE(dialogs->saveDialogs.empty());
    EXPECT_EQ(dialogs->openDialogs[0].title, "Import translation");
    EXPECT_TRUE(dialogs->openDialogs[0].onlyRead);  // a read-only file may be imported
    // The UTF-8 text of the PO file arrives in the destination's own charset.
    EXPECT_EQ(Cell(2, 7), "\xd1\xe5\xec\xfc");
    EXPECT_EQ(Cell(2, 6), "\xd8\xe5\xf1\xf2\xfc");
    EXPECT_TRUE(form->Editor()->Marks().IsRowMarked(7));
    EXPECT_EQ(form->StatusText(0),
              "Imported 2 translations. 1 fuzzy entry was skipped. 1 key is not in the table: NOT_HERE");
    EXPECT_EQ(Cell(2, 5), "");
    EXPECT_EQ(form->Undo1->text(), "&Undo import of 2 translations");
    // A single undo has to empty both imported rows.
    form->Undo1->trigger();
    EXPECT_EQ(Cell(2, 7), "");
    EXPECT_EQ(Cell(2, 6), "");
}

TEST_F(ExchangeWindowTest, ARefusedImportChangesNothingAndListsEveryRefusal)
{
    LoadPair();
    // The destination's charset has no room for the first and third texts. The second could be
    // stored, and its row staying empty shows that an import is all or nothing.
    const QString po = WritePo("msgctxt \"SEVEN\"\nmsgid \"Seven\"\nmsgstr \"七\"\n\n"
                               "msgctxt \"EMPTY_6\"\nmsgid \"Six\"\nmsgstr \"Шесть\"\n\n"
                               "msgctxt \"CAFE\"\nmsgid \"café\"\nmsgstr \"カフェ\"\n");
    dialogs->fileAnswers.push_back(po);
    form->Importtranslation1->trigger();
    ASSERT_EQ(dialogs->boxes.size(), 1u);
    EXPECT_TRUE(LastBoxText().startsWith("Nothing was imported: 2 translations cannot be stored"));
    EXPECT_TRUE(LastBoxText().contains("SEVEN: \"七\" (U+4E03)"));
    EXPECT_TRUE(LastBoxText().contains("CAFE: "));
    EXPECT_EQ(Cell(2, 6), "");
    // Still disabled, so the refused import left no empty step in the history.
    EXPECT_FALSE(form->Undo1->isEnabled());

    // A malformed file names its line.
    dialogs->fileAnswers.push_back(WriteFile("bad.po", "msgid \"a\"\nmsgstr \"b\"\nmsgid \"unterminated\n"));
    form->Importtranslation1->trigger();
    EXPECT_TRUE(LastBoxText().contains("bad.po:"));
}

// Both dialogs offer every exchange format's extensions, together and one format at a time;
// a name with none of them is refused with the list.
TEST_F(ExchangeWindowTest, TheDialogsOfferEveryExchangeExtension)
{
    LoadPair();
    dialogs->fileAnswers.push_back(dir.filePath("out.txt"));
    form->Exporttranslation1->trigger();
    // The import gets no file and shows no box, so LastBoxText() further down still holds the
    // export's refusal.
    dialogs->fileAnswers.push_back(std::nullopt);
    form->Importtranslation1->trigger();
    ASSERT_EQ(dialogs->saveDialogs.size(), 1u);
    ASSERT_EQ(dialogs->openDialogs.size(), 1u);
    const QString filter = dialogs->saveDialogs[0].filter;
    EXPECT_EQ(dialogs->openDialogs[0].filter, filter);
    // A string_view need not end in a null character, so its length is passed along.
    const auto text = [](std::string_view utf8) {
        return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    };
    QStringList all;
    // The expected filter is built from the format table itself, so a format added there is
    // checked without a change here.
    for (const parlex::exchange::ExchangeFormatEntry& format : parlex::exchange::ExchangeFormats()) {
        QStringList patterns;
        for (const std::string_view extension : format.extensions)
            patterns << "*" + text(extension);
        all << patterns;
        EXPECT_TRUE(filter.contains(text(format.label) + " (" + patterns.join(' ') + ")")) << filter.toStdString();
    }
    EXPECT_TRUE(filter.startsWith("Translation exchange file (" + all.join(' ') + ");;")) << filter.toStdString();
    EXPECT_EQ(LastBoxText(), dir.filePath("out.txt") + ": choose a name ending in " +
                                 text(parlex::exchange::ExtensionsInWords()) + ".");
    EXPECT_FALSE(QFile::exists(dir.filePath("out.txt")));
}

// The window never forks: a large PO file, which the batch tool reads in forked children, is
// read in the window's own process. The child window dies of any process it makes; the
// engine's default read of the same file shows that it would.
TEST_F(ExchangeWindowTest, AnImportOfALargePoFileMakesNoProcess)
{
    constexpr int kEntries = 24000;
    QByteArray source = "[Quillon]\r\nINTL_CHARSET=ANSI_CHARSET\r\n";
    QByteArray po = "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
    for (int i = 1; i <= kEntries; ++i) {
        const QByteArray n = QByteArray::number(i);
        source += "KEY_" + n + "=Source text number " + n + "\r\n";
        po += "msgctxt \"KEY_" + n + "\"\nmsgid \"Source text number " + n + "\"\nmsgstr \"Translated text number " + n +
              ", long enough to make the file large\"\n\n";
    }
    // An entry with a five-digit number takes 128 bytes, so the file comes to about 3 MB. The
    // check keeps it above 2 MiB if the texts are ever shortened; a small file might not make the
    // engine fork, and the test would then prove nothing.
    ASSERT_GE(po.size(), 2 << 20);
    const QStringList files{WriteFile("en.lang", source), WriteFile("de.lang", "[Quillon]\r\n"), WriteFile("large.po", po)};
    // The way is the child's last argument, after the three files; said is all it may print on
    // standard output.
    struct Case {
        const char* way;
        bool killed;
        QByteArray said;
    };
    const Case cases[] = {
        {"window", false, "Imported 24000 translations.\n"},
        {"engine", true, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.way);
        QProcess child;
        child.start(QStringLiteral(IMPORT_CHILD), files + QStringList{test.way});
        ASSERT_TRUE(child.waitForFinished(60000));
        const QByteArray out = child.readAllStandardOutput();
        // The child reports in this way that it cannot do the check here. GTEST_SKIP leaves the
        // whole test, not just this case.
        if (out.startsWith("skipped:"))
            GTEST_SKIP() << out.toStdString();
        // CrashExit covers a child ended by a signal, so both cases compare with killed: false for
        // the window, true for the engine.
        EXPECT_EQ(child.exitStatus() == QProcess::CrashExit, test.killed) << child.readAllStandardError().toStdString();
        EXPECT_EQ(out, test.said);
    }
}

}  // namespace
