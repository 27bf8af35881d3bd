// Glyphs for every character the code pages can hold, the font dialog's first choice, face names
// decoded after a load, and the manual's fallback window.

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>
#include <QTextBrowser>
#include <QTimer>
#include <functional>
#include <set>

#include "FormDefaults.h"
#include "code_page.h"
#include "main_window_fixture.h"
#include "metadata.h"

namespace {

// Every character `codePage` gives for a byte or a pair of bytes: each byte alone, and every
// pair behind a byte that does not stand alone. Bytes it lacks decode as U+FFFD and are left out.
std::set<char32_t> Repertoire(const parlex::CodePage& codePage)
{
    std::set<char32_t> characters;
    const auto take = [&](const std::string& bytes) {
        const QString text = QString::fromStdString(codePage.DecodeToUtf8(bytes));
        const QList<uint> decoded = text.toUcs4();
        if (decoded.size() == 1 && decoded[0] != 0xFFFD) {
            characters.insert(decoded[0]);
            return true;
        }
        return false;
    };
    for (int lead = 0; lead < 0x100; ++lead) {
        if (take(std::string(1, static_cast<char>(lead))))
            continue;
        for (int trail = 0; trail < 0x100; ++trail)
            take(std::string{static_cast<char>(lead), static_cast<char>(trail)});
    }
    return characters;
}

// Controls, format characters (direction marks, joiners, the soft hyphen) and private-use code
// points have no visible form of their own to draw.
bool IsDrawn(char32_t character)
{
    switch (QChar::category(character)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_PrivateUse:
        return false;
    default:
        return true;
    }
}

QString Listed(const std::vector<char32_t>& characters)
{
    QStringList shown;
    for (std::size_t i = 0; i < characters.size() && i < 20; ++i)
        shown << QStringLiteral("U+%1").arg(static_cast<uint>(characters[i]), 4, 16, QLatin1Char('0')).toUpper();
    if (characters.size() > 20)
        shown << QStringLiteral("...");
    return shown.join(u' ');
}

TEST(Glyphs, EveryCharacterOfEveryCodePageHasAGlyphInTheWindowsFonts)
{
    // The grid, the editor and the content label draw in the forms' face; a cell font takes a
    // file's INTL_FONT face at 10 points, often one this machine lacks; message boxes use the
    // application's font. Each reaches the installed fonts through the font system's fallbacks.
    QFont missingFace(QStringLiteral("Tahoma"));
    missingFace.setPointSize(10);
    const std::vector<QFont> fonts = {formFont(), missingFace, QApplication::font()};
    std::set<std::string_view> seen;
    for (const parlex::CharsetName& charset : parlex::kCharsetNameTable) {
        const std::string_view name = parlex::CodePageNameFor(charset.number);
        if (!seen.insert(name).second)
            continue;
        const std::set<char32_t> repertoire = Repertoire(*parlex::MakeCodePage(charset.number));
        for (const QFont& font : fonts) {
            const QFontMetrics metrics(font);
            std::vector<char32_t> missing;
            for (char32_t character : repertoire)
                if (IsDrawn(character) && !metrics.inFontUcs4(character))
                    missing.push_back(character);
            EXPECT_TRUE(missing.empty()) << std::string(name) << " in \"" << font.family().toStdString() << "\": "
                                         << missing.size() << " of " << repertoire.size()
                                         << " characters have no glyph: " << Listed(missing).toStdString();
        }
    }
}

// The window with Qt's own dialogs, so the font dialog is the one the translator gets.
class RealFontDialogTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        dialogs = nullptr;
        NewWindow();
    }

    void NewWindow()
    {
        form->hide();
        // A data folder of its own, so that the unsaved font choices of the window before are
        // no journal to offer back in a real question box.
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data%1").arg(++windows))));
        form = std::make_unique<TMainForm>(parlex::MakeQtDialogService());
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        grid = form->XStringGrid1;
        model = form->Model();
    }

    // Presses `key` in the main window; `answer` works the font dialog it opens, then presses
    // `dialogKey` there. Returns the face the dialog showed when it opened.
    QString ChooseFont(Qt::Key key, const std::function<void(QFontDialog&)>& answer, Qt::Key dialogKey)
    {
        QString shown;
        bool opened = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            opened = true;
            shown = dialog->currentFont().family();
            EXPECT_FALSE(dialog->currentFont().italic()) << "opened on the face's upright style";
            answer(*dialog);
            QTest::keyClick(dialog, dialogKey);
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the key did not close the font dialog";
                dialog->reject();
            }
        });
        Press(key);
        EXPECT_TRUE(opened);
        // The offscreen platform gives no window the activation back when a dialog closes.
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return shown;
    }

    int windows = 0;
};

TEST_F(RealFontDialogTest, OpensOnTheColumnsFaceAsDrawnAndOkWithoutAChangeKeepsItsName)
{
    // "Tahoma" is not installed here; an empty INTL_FONT leaves the forms' "MS Sans Serif",
    // which is drawn in a substitute. Neither may come back as a substitute's name.
    const struct {
        QByteArray intlFont;
        QString face;
    } cases[] = {{"Tahoma", "Tahoma"}, {"", "MS Sans Serif"}, {"Liberation Serif", "Liberation Serif"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face.toStdString());
        NewWindow();
        LoadSource(WriteFile("en.lang", "[Quillon]\r\nINTL_FONT=" + c.intlFont + "\r\nHELLO=Hello\r\n"));
        ASSERT_EQ(model->Column(1).font.family(), c.face);
        const QString drawn = QFontInfo(model->Column(1).font).family();

        EXPECT_EQ(ChooseFont(Qt::Key_F9, [](QFontDialog&) {}, Qt::Key_Return), drawn);
        EXPECT_EQ(Cell(1, 1), c.face.toStdString());
        EXPECT_EQ(model->Column(1).font.family(), c.face);

        // Another face is taken as chosen; the next showing opens on it.
        ChooseFont(Qt::Key_F9, [](QFontDialog& dialog) { dialog.setCurrentFont(QFont("DejaVu Serif")); },
                   Qt::Key_Return);
        EXPECT_EQ(Cell(1, 1), "DejaVu Serif");
        EXPECT_EQ(ChooseFont(Qt::Key_F9, [](QFontDialog& dialog) { dialog.setCurrentFont(QFont("DejaVu Sans")); },
                             Qt::Key_Escape),
                  "DejaVu Serif");
        EXPECT_EQ(Cell(1, 1), "DejaVu Serif") << "cancelled";
    }
}

// A face name in the destination's own code page, loaded by each command that loads a file.
TEST_F(MainWindowTest, ANonAsciiFaceIsReadInTheCodePageTheLoadedFileNames)
{
    const struct {
        QByteArray charset;
        QByteArray faceBytes;
        QString face;
    } faces[] = {
        {"RUSSIAN_CHARSET", "\xd8\xf0\xe8\xf4\xf2", QString::fromUtf8("Шрифт")},
        {"SHIFTJIS_CHARSET", "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e", QString::fromUtf8("ＭＳ ゴシック")},
        {"GREEK_CHARSET", "\xc3\xf1\xdc\xec\xec\xe1", QString::fromUtf8("Γράμμα")},
    };
    const struct {
        const char* name;
        std::function<void(const QString&)> load;
    } commands[] = {
        {"F6", [&](const QString& path) { form->Edit2->setText(path); Press(Qt::Key_F6); }},
        {"reload button", [&](const QString& path) { LoadDestination(path); }},
        {"open dialog", [&](const QString& path) { dialogs->fileAnswers.push_back(path); Press(Qt::Key_F5); }},
    };
    LoadSource(WriteFile("en.lang", kSourceBytes));
    for (const auto& command : commands) {
        for (const auto& face : faces) {
            SCOPED_TRACE(std::string(command.name) + " " + face.charset.toStdString());
            // Each load follows one in another code page, so the face cannot pass by chance.
            if (!form->Table().Cell(2, 3).empty())
                dialogs->answers.push_back(parlex::BoxAnswer::Yes);
            command.load(WriteFile("dest.lang", "[Quillon]\r\nINTL_FONT=" + face.faceBytes + "\r\nINTL_CHARSET=" +
                                                    face.charset + "\r\nHELLO=x\r\n"));
            EXPECT_EQ(form->StatusText(0), "Destination file was successfully loaded.");
            EXPECT_EQ(model->Column(2).font.family(), face.face);
            EXPECT_EQ(model->Column(2).headerFont.family(), face.face);
        }
    }
    // The source column's face is read in the source's code page, Windows-1252.
    dialogs->answers.push_back(parlex::BoxAnswer::Yes);
    form->Edit1->setText(WriteFile("en.lang", "[Quillon]\r\nINTL_FONT=Caf\xe9\r\nHELLO=Hello\r\n"));
    QTest::mouseClick(form->Edit1, Qt::LeftButton);  // in the grid F2 opens the editor
    Press(Qt::Key_F2);
    EXPECT_EQ(model->Column(1).font.family(), QString::fromUtf8("Café"));
}

TEST_F(MainWindowTest, TheManualOpensInAWindowOfItsOwnWhenTheDesktopCannotShowIt)
{
    const auto manualLock = LockManual();
    const QString manual = QCoreApplication::applicationDirPath() + "/readme.htm";
    {
        QFile file(manual);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("<html><head><title>parlex</title></head><body><h1>Manual</h1>"
                   "<p><a href=\"#grid\">The grid</a></p><h2 id=\"grid\">The grid and editing</h2></body></html>");
    }
    const auto browsers = [&] { return form->findChildren<QTextBrowser*>(); };

    form->Manual1->trigger();  // the desktop shows it
    EXPECT_TRUE(browsers().isEmpty());

    dialogs->desktopOpensDocuments = false;
    form->Manual1->trigger();
    form->Manual1->trigger();  // again: the same window
    QFile::remove(manual);
    ASSERT_EQ(dialogs->openedDocuments.size(), 3u);
    EXPECT_EQ(dialogs->openedDocuments[2], manual) << "the desktop is asked first every time";
    ASSERT_EQ(browsers().size(), 1);
    QTextBrowser* browser = browsers().front();
    EXPECT_TRUE(browser->isVisible());
    EXPECT_TRUE(browser->isWindow());
    EXPECT_EQ(browser->source(), QUrl::fromLocalFile(manual));
    EXPECT_TRUE(browser->toPlainText().contains("The grid and editing"));
    EXPECT_TRUE(dialogs->boxes.empty());
}

}  // namespace
