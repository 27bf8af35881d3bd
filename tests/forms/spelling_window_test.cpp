// Spelling in the window: misspelt translations as problems (tooltip, Ctrl+F11), the
// underlines of the editors as the translator types, the word list beside the destination
// file, the "Spelling language" choice and the missing-dictionary message.

#include <QAction>
#include <QImage>
#include <QTextBlock>
#include <QMenu>

#include "EntryPane.h"
#include "EntryTextBox.h"
#include "LongTextEditor.h"
#include "TranslationGrid.h"
#include "ProblemMarks.h"
#include "SpellingMenus.h"
#include "WindowSpelling.h"
#include "main_window_fixture.h"

namespace {

// Loads an English and Russian pair into a real window and checks what spelling does with three
// translations: one misspelt, one right and one jargon word. Checking goes on after a load or a
// changed setting, so the tests wait until Problems() reports that it has ended before they read
// marks or tooltips. Underlines are tested both as text ranges and as reddish pixels in a grabbed
// image. The tests use the ru_RU and de_DE dictionaries of the system folder and expect none for
// fr_FR there.
const QByteArray kEnglish =
    "[Quillon]\r\n"
    "INTL_CHARSET=ANSI_CHARSET\r\n"
    "PUSH=\\nCould not run git push %1$ld\r\n"
    "OPEN=&Open the file\r\n"
    "COMMIT=Commit made\r\n";
// Russian in CP1251: "\nНе удолось запустить git push %1$ld" (one real misspelling, and markup
// and source words that are none), "&Открыть файл", "Коммит создан" (jargon).
const QByteArray kRussian =
    "[Quillon]\r\n"
    "INTL_CHARSET=RUSSIAN_CHARSET\r\n"
    "PUSH=\\n\xCD\xE5 \xF3\xE4\xEE\xEB\xEE\xF1\xFC \xE7\xE0\xEF\xF3\xF1\xF2\xE8\xF2\xFC git push %1$ld\r\n"
    "OPEN=&\xCE\xF2\xEA\xF0\xFB\xF2\xFC \xF4\xE0\xE9\xEB\r\n"
    "COMMIT=\xCA\xEE\xEC\xEC\xE8\xF2 \xF1\xEE\xE7\xE4\xE0\xED\r\n";

// Table rows of the three entries: INTL_CHARSET takes row 1 and the section line takes none.
constexpr int kPush = 2, kOpen = 3, kCommit = 4;

class SpellingWindowTest : public MainWindowTest {
protected:
    // The window reads DICPATH as it starts: the system's dictionaries for these tests.
    void SetUp() override
    {
        qputenv("DICPATH", "/usr/share/hunspell");
        MainWindowTest::SetUp();
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        qputenv("DICPATH", "");
    }

    // The destination's name matters, since the spelling language is guessed from it. After both
    // loads this polls for up to 500 waits of 10 ms, about five seconds, with events running
    // meanwhile, and fails if the check is still going.
    void LoadPair(const QString& destination = QStringLiteral("app-ru.lang"))
    {
        LoadSource(WriteFile(QStringLiteral("app-en.lang"), kEnglish));
        LoadDestination(WriteFile(destination, kRussian));
        for (int wait = 0; wait < 500 && form->Problems()->Checking(); ++wait)
            QTest::qWait(10);
        ASSERT_FALSE(form->Problems()->Checking());
    }
    // Looks the object up in the current window at each call. A reference kept across CloseWindow
    // and OpenWindow would belong to the old window.
    WindowSpelling& Spelling() { return *form->findChild<WindowSpelling*>(); }
    QString ToolTip(int row) { return model->data(model->IndexOf(parlex::DestinationColumn, row), Qt::ToolTipRole).toString(); }
    bool HasProblems(int row) { return form->Problems()->HasProblems(row); }

    // Reddish pixels in `image`: a wavy spelling underline, drawn light and smoothed (no text
    // or highlight of these fixtures is red).
    static int RedPixels(const QImage& image)
    {
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Red must exceed both green and blue by more than 60. A smoothed (255, 128, 128)
                // counts, with 127 over both; grey text has equal parts and yellow has as much
                // green as red, so neither does. The comparison adds 0 or 1.
                red += pixel.red() - pixel.green() > 60 && pixel.red() - pixel.blue() > 60;
            }
        return red;
    }
};

TEST_F(SpellingWindowTest, MisspeltTranslationsAreProblemsWithTheirWords)
{
    LoadPair();
    EXPECT_EQ(Spelling().Current(), "ru_RU") << "guessed from the name";
    EXPECT_TRUE(HasProblems(kPush));
    EXPECT_FALSE(HasProblems(kOpen)) << "the accelerator is no part of the word";
    EXPECT_TRUE(HasProblems(kCommit));
    EXPECT_TRUE(ToolTip(kPush).contains(QString::fromUtf8("<b>spelling</b>: удолось"))) << ToolTip(kPush).toStdString();
    EXPECT_TRUE(ToolTip(kCommit).contains(QString::fromUtf8("<b>spelling</b>: Коммит")));

    grid->setFocus();
    // Starting on the correct entry in row 3, the next problem down is COMMIT in row 4.
    form->XStringGrid1->SetCurrentRow(kOpen);
    Press(Qt::Key_F11, Qt::ControlModifier);
    EXPECT_EQ(grid->CurrentRow(), kCommit);
    EXPECT_TRUE(form->StatusText(0).contains("spelling")) << form->StatusText(0).toStdString();
}

TEST_F(SpellingWindowTest, TheCheckListSwitchesSpellingOff)
{
    LoadPair();
    QAction* spellingItem = nullptr;
    // Found by object name, which does not depend on the caption's wording.
    for (QAction* item : form->Checks1->actions())
        if (item->objectName() == "spelling")
            spellingItem = item;
    ASSERT_NE(spellingItem, nullptr) << "the Checks menu lists spelling";
    ASSERT_TRUE(spellingItem->isChecked());
    spellingItem->trigger();
    // The marks belong to the previous setting until the new check is through.
    for (int wait = 0; wait < 500 && form->Problems()->Checking(); ++wait)
        QTest::qWait(10);
    EXPECT_FALSE(HasProblems(kPush));
    EXPECT_FALSE(ToolTip(kPush).contains("spelling")) << ToolTip(kPush).toStdString();
    spellingItem->trigger();
    for (int wait = 0; wait < 500 && form->Problems()->Checking(); ++wait)
        QTest::qWait(10);
    EXPECT_TRUE(HasProblems(kPush));
}

TEST_F(SpellingWindowTest, TheWordListSilencesAWordAndLivesBesideTheFile)
{
    LoadPair();
    ASSERT_TRUE(HasProblems(kCommit));
    EXPECT_EQ(Spelling().AddToDictionary(QString::fromUtf8("коммит")), QString());
    for (int wait = 0; wait < 500 && form->Problems()->Checking(); ++wait)
        QTest::qWait(10);
    EXPECT_FALSE(HasProblems(kCommit)) << "a small word also stands for its capital form";
    // The list's name carries the language, and its words are in UTF-8 although the translation
    // file itself is in CP1251.
    EXPECT_EQ(ReadFile(dir.filePath(".parlex-words-ru_RU.txt")), QByteArray("коммит\n"));

    // A new window reads the list; Ignore holds for the session only.
    CloseWindow();
    OpenWindow();
    // Writes the same two files again in the same folder; the word list beside them stays as it
    // was.
    LoadPair();
    EXPECT_FALSE(HasProblems(kCommit));
    Spelling().Ignore(QString::fromUtf8("удолось"));
    for (int wait = 0; wait < 500 && form->Problems()->Checking(); ++wait)
        QTest::qWait(10);
    EXPECT_FALSE(HasProblems(kPush));
    // The ignored word has not reached the file, though its mark is gone.
    EXPECT_EQ(ReadFile(dir.filePath(".parlex-words-ru_RU.txt")), QByteArray("коммит\n"));
}

TEST_F(SpellingWindowTest, TheEditorsUnderlineAsTheTranslatorTypes)
{
    LoadPair();
    ClickCell(parlex::DestinationColumn, kOpen);
    ASSERT_TRUE(grid->IsEditing());
    CellEditor* editor = grid->Editor();
    // Emptied first, so that the typed text starts at position 0 and the range below can be
    // counted from there.
    editor->setText(QString());
    Type(QString::fromUtf8("Открыть"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(editor->Underlined().empty());
    // No red with a correct word shows that the red found after the next word comes from its
    // underline.
    EXPECT_EQ(RedPixels(editor->grab().toImage()), 0);
    Type(QString::fromUtf8(" фаил"));
    QCoreApplication::processEvents();
    ASSERT_EQ(editor->Underlined().size(), 1u);
    // "Открыть" takes positions 0 to 6 and the space 7, so "фаил" starts at 8 and is 4 long.
    EXPECT_EQ(editor->Underlined()[0], (parlex::TextRange{8, 4}));
    EXPECT_GT(RedPixels(editor->grab().toImage()), 5) << "the word is drawn underlined";
    Press(Qt::Key_Escape);

    // The entry pane's editor underlines through its highlighter.
    form->XStringGrid1->SetCurrentRow(kPush);
    EntryTextBox* box = form->EntryPane1->TranslationBox();
    // The translation begins with a \n, so its words stand in the second block.
    const QString line = box->document()->firstBlock().next().text();
    ASSERT_EQ(box->MisspeltRanges(line).size(), 1u) << line.toStdString();
    // "удолось" has 7 letters, cut out at the start that the box reports.
    EXPECT_EQ(line.mid(static_cast<int>(box->MisspeltRanges(line)[0].start), 7), QString::fromUtf8("удолось"));
    EXPECT_GT(RedPixels(box->viewport()->grab().toImage()), 5);
}

TEST_F(SpellingWindowTest, TheLongTextEditorsUnderlineThePieceInView)
{
    LoadPair();
    // "фаил " and then right words ("файл открыт "), to 10,000 characters and more, in CP1251.
    std::string bytes = "\xF4\xE0\xE8\xEB ";
    // One byte is one character in CP1251, so the byte count is the text's length. With a limit of
    // 10,000, the 5 bytes at the start and 833 pieces of 12 make 10,001. Just the first word is
    // wrong, so red appears where the beginning of the text is drawn.
    while (bytes.size() < static_cast<std::size_t>(TranslationGrid::kLongTextLength))
        bytes += "\xF4\xE0\xE9\xEB \xEE\xF2\xEA\xF0\xFB\xF2 ";
    SetCell(parlex::DestinationColumn, kOpen, bytes);
    grid->setFocus();
    form->XStringGrid1->SetCurrentColumn(parlex::DestinationColumn);
    form->XStringGrid1->SetCurrentRow(kOpen);
    EXPECT_GT(RedPixels(form->EntryPane1->LongTranslation()->grab().toImage()), 5) << "the entry pane's";
    Press(Qt::Key_F2);
    // At this length F2 opens the grid's long text editor in place of the cell editor.
    ASSERT_EQ(grid->EditorWidget(), grid->LongEditor());
    // Brings the beginning, with the one misspelt word, into view before the grab.
    grid->LongEditor()->setCursorPosition(0);
    EXPECT_GT(RedPixels(grid->LongEditor()->grab().toImage()), 5) << "the grid's";
    Press(Qt::Key_Escape);
}

TEST_F(SpellingWindowTest, TheChosenLanguageIsKeptPerFile)
{
    LoadPair();
    auto* menu = form->findChild<SpellingLanguageMenu*>();
    ASSERT_NE(menu, nullptr);
    // Emitted by hand, so that what the menu does on opening is done before its items are read,
    // without showing it. The star added below marks the checked item.
    emit menu->aboutToShow();
    QStringList items;
    for (QAction* item : menu->actions())
        if (!item->isSeparator())
            items << item->text() + (item->isChecked() ? "*" : "");
    EXPECT_TRUE(items.contains("None"));
    EXPECT_TRUE(items.contains("ru_RU*")) << items.join(' ').toStdString();
    EXPECT_TRUE(items.contains("de_DE"));
    for (QAction* item : menu->actions())
        if (item->text() == "None")
            item->trigger();
    EXPECT_EQ(Spelling().Current(), "");
    for (int wait = 0; wait < 500 && form->Problems()->Checking(); ++wait)
        QTest::qWait(10);
    EXPECT_FALSE(HasProblems(kPush));
    CloseWindow();
    OpenWindow();
    // The same file name would be guessed as ru_RU again if the choice had not been kept.
    LoadPair();
    EXPECT_EQ(Spelling().Current(), "") << "the choice of None is the file's";
}

TEST_F(SpellingWindowTest, AMissingDictionaryIsToldOnce)
{
    LoadSource(WriteFile(QStringLiteral("app-en.lang"), kEnglish));
    // The name decides the language: the texts are Russian, yet fr_FR is looked for. This expects
    // a machine without that dictionary in the folder set in SetUp.
    LoadDestination(WriteFile(QStringLiteral("app-fr.lang"), kRussian));
    EXPECT_EQ(form->StatusText(0),
              "Destination file was successfully loaded. No spelling dictionary for fr_FR: install hunspell-fr");
    EXPECT_EQ(Spelling().Current(), "");
    EXPECT_FALSE(form->Problems()->HasProblems(kPush));
    dialogs->answers.push_back(parlex::BoxAnswer::Yes);  // losing the loaded translations
    // The second load of the same file reports success without the dictionary message.
    LoadDestination(dir.filePath("app-fr.lang"));
    EXPECT_EQ(form->StatusText(0), "Destination file was successfully loaded.");
}

}  // namespace
