// The window in German and in Russian: every text of its menus, labels and buttons in the
// language, none cut off at the default size, no accelerator letter twice where one key press
// must choose; the language found from the locale; counts in each language's plural forms.

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <map>

#include "About.h"
#include "CountText.h"
#include "Fill.h"
#include "FindBar.h"
#include "GoToKeyDialog.h"
#include "InterfaceLanguage.h"
#include "ManualCaptions.h"
#include "main_window_fixture.h"

namespace {

// The letter a caption's single '&' marks, case folded; a null character when it has none.
QChar AcceleratorOf(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) continue;
        if (caption[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return caption[i + 1].toCaseFolded();
    }
    return {};
}

// Fails for each letter that two of `captions` use.
void ExpectAcceleratorsOnce(const QStringList& captions, const QString& where)
{
    std::map<QChar, QString> taken;
    for (const QString& caption : captions) {
        const QChar letter = AcceleratorOf(caption);
        if (letter.isNull()) continue;
        const auto [at, fresh] = taken.emplace(letter, caption);
        EXPECT_TRUE(fresh) << where.toStdString() << ": \"" << caption.toStdString() << "\" and \""
                           << at->second.toStdString() << "\" share the accelerator " << QString(letter).toStdString();
    }
}

QString TextOf(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(widget)) return group->title();
    return {};
}

// Walks what a user of the window reads, in one order whatever the language: the menus'
// titles and items, each opened as the user opens it, and the shown captions of the window and
// its dialogs. The English walk notes each text and the room it asks for; a walk in another
// language is checked against it: a text that needs more room than its widget has, where
// English did not, is cut off; two items of one menu (or two captions one Alt press reaches)
// with the same accelerator clash.
class Walk {
public:
    explicit Walk(const Walk* english = nullptr) : english_(english) {}

    void Window(TMainForm& form)
    {
        form.FindBar1->Open(true);
        QApplication::processEvents();
        QStringList reachedByAlt;
        for (QAction* action : form.MainMenu1->actions()) {
            reachedByAlt << action->text();
            Note(action->text(), 0);
            Menu(*action->menu());
        }
        reachedByAlt << Captions(form);
        Accelerators(reachedByAlt, QStringLiteral("main window"));
    }

    template <class Dialog>
    void DialogOf(Dialog& dialog)
    {
        dialog.show();
        QApplication::processEvents();
        Note(dialog.windowTitle(), 0);
        Accelerators(Captions(dialog), dialog.windowTitle());
        dialog.hide();
    }

    const QStringList& Texts() const { return texts_; }

private:
    void Menu(QMenu& menu)
    {
        menu.popup(QPoint(0, 0));
        QApplication::processEvents();
        EXPECT_GE(menu.width(), menu.sizeHint().width()) << menu.title().toStdString();
        QStringList items;
        for (QAction* action : menu.actions()) {
            if (action->isSeparator() || action->text().isEmpty()) continue;
            items << action->text();
            Note(action->text(), 0);
            if (action->menu() != nullptr) Menu(*action->menu());
        }
        menu.hide();
        Accelerators(items, menu.title());
    }

    QStringList Captions(const QWidget& window)
    {
        QStringList captions;
        for (const QWidget* widget : window.findChildren<QWidget*>()) {
            const QString text = TextOf(widget);
            if (text.isEmpty() || !widget->isVisibleTo(&window)) continue;
            captions << text;
            const int needs = widget->sizeHint().width();
            const std::size_t at = Note(text, needs);
            if (english_ == nullptr || at >= english_->needs_.size()) continue;
            EXPECT_TRUE(needs <= widget->width() || needs <= english_->needs_[at])
                << "cut off: \"" << text.toStdString() << "\" needs " << needs << " pixels, has " << widget->width();
        }
        return captions;
    }

    void Accelerators(const QStringList& captions, const QString& where) const
    {
        if (english_ != nullptr) ExpectAcceleratorsOnce(captions, where);
    }

    std::size_t Note(const QString& text, int needs)
    {
        texts_ << text;
        needs_.push_back(needs);
        return needs_.size() - 1;
    }

    const Walk* english_;
    QStringList texts_;
    std::vector<int> needs_;
};

void WalkWindowAndDialogs(Walk& walk, TMainForm& form)
{
    walk.Window(form);
    TAboutForm about(&form);
    TFillForm fill(&form);
    GoToKeyDialog goToKey([](const QString&) { return GoToKeyDialog::Matches{}; }, &form);
    walk.DialogOf(about);
    walk.DialogOf(fill);
    walk.DialogOf(goToKey);
}

// Texts that read the same in every language: names and numbers.
bool SameInEveryLanguage(const QString& text)
{
    static const QRegularExpression names(QStringLiteral("^(parlex \\S+|\\.\\.\\.|\\d*|OK|https?://\\S+)$"));
    return names.match(text).hasMatch();
}

class TranslatedWindowTest : public MainWindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        WalkWindowAndDialogs(english, *form);
        MainWindowTest::TearDown();
        language = std::make_unique<InterfaceLanguage>(*qApp, QString::fromLatin1(GetParam()));
        ASSERT_EQ(language->Language(), QString::fromLatin1(GetParam()));
        MainWindowTest::SetUp();
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        language.reset();
    }

    Walk english;
    std::unique_ptr<InterfaceLanguage> language;
};

TEST_P(TranslatedWindowTest, EveryMenuAndDialogSpeaksTheLanguageWithNothingCutOff)
{
    Walk translated(&english);
    WalkWindowAndDialogs(translated, *form);
    ASSERT_EQ(translated.Texts().size(), english.Texts().size());
    for (qsizetype i = 0; i < english.Texts().size(); ++i) {
        const QString& text = english.Texts()[i];
        if (SameInEveryLanguage(text)) continue;
        EXPECT_NE(translated.Texts()[i], text) << "left in English: \"" << text.toStdString() << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslatedWindowTest, ::testing::Values("de", "ru"));

TEST(InterfaceLanguage, FollowsTheLocaleAsProgramsDo)
{
    const struct {
        std::map<std::string, QString> environment;
        QString language;
    } cases[] = {
        {{{"LANG", "de_DE.UTF-8"}}, "de"},
        {{{"LANG", "ru_RU.UTF-8"}, {"LC_MESSAGES", "de_AT"}}, "de"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "ru_RU.KOI8-R"}}, "ru"},
        {{{"LANG", "fr_FR.UTF-8"}}, ""},                                    // no catalog: English
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "fr:ru:de"}}, "ru"},        // first with a catalog
        {{{"LANG", "C"}, {"LANGUAGE", "de"}}, ""},                          // C ignores LANGUAGE
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "de_CH"}}, "de"},
        {{{"LC_ALL", "POSIX"}, {"LANG", "de_DE"}}, ""},
        {{}, ""},
    };
    for (const auto& test : cases) {
        const QString language = InterfaceLanguageFor(
            [&](const char* name) {
                const auto at = test.environment.find(name);
                return at == test.environment.end() ? QString() : at->second;
            },
            HasInterfaceCatalog);
        EXPECT_EQ(language, test.language) << test.environment.size();
    }
}

TEST(InterfaceLanguage, CountsTakeEachLanguagesPluralForms)
{
    const auto count = [](qint64 n) {
        return CountText(n, "%n translated entry", QT_TRANSLATE_N_NOOP("Count", "%n translated entries"));
    };
    EXPECT_EQ(count(1), "1 translated entry");
    EXPECT_EQ(count(2), "2 translated entries");
    {
        const InterfaceLanguage russian(*qApp, QStringLiteral("ru"));
        const std::pair<qint64, QString> forms[] = {
            {1, "1 переведённая запись"},   {2, "2 переведённые записи"},  {5, "5 переведённых записей"},
            {11, "11 переведённых записей"}, {21, "21 переведённая запись"}, {22, "22 переведённые записи"},
        };
        for (const auto& [n, text] : forms) EXPECT_EQ(count(n), text);
    }
    {
        const InterfaceLanguage german(*qApp, QStringLiteral("de"));
        EXPECT_EQ(count(1), "1 übersetzter Eintrag");
        EXPECT_EQ(count(3), "3 übersetzte Einträge");
    }
    EXPECT_EQ(count(1), "1 translated entry");  // the catalogs go with their owner
}

}  // namespace

namespace {

TEST(InterfaceLanguage, TheManualsHeadingsAndMenuTablesFollowTheLanguage)
{
    const InterfaceLanguage german(*qApp, QStringLiteral("de"));
    QTextDocument manual;
    manual.setHtml(QStringLiteral("<h3 id=\"edit\">Edit menu</h3><p>Undo takes back the last step.</p>"
                                  "<table><tr><th>Command</th></tr><tr><td>Undo</td></tr></table>"));
    TranslateManualCaptions(manual);
    QStringList blocks;
    for (QTextBlock block = manual.begin(); block.isValid(); block = block.next())
        if (!block.text().isEmpty()) blocks << block.text();
    EXPECT_EQ(blocks, QStringList({"Menü Bearbeiten", "Undo takes back the last step.", "Befehl", "Rückgängig"}));
    EXPECT_TRUE(manual.begin().begin().fragment().charFormat().anchorNames().contains("edit"));
}

}  // namespace
