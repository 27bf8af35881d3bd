// Qt's own dialog service as a user meets it: boxes whose text would not fit on the screen
// (the list of refused translations of an import, a question with many lines), and the open
// dialog for a file that is only read.

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <functional>

#include "main_window_fixture.h"

namespace {

using parlex::BoxAnswer;
using parlex::BoxButtons;
using parlex::BoxIcon;

// Runs `act` on the modal dialog once one is shown (after the call that shows it has begun).
void OnModal(const std::function<void(QWidget*)>& act)
{
    QTimer::singleShot(20, [act] {
        if (QWidget* modal = QApplication::activeModalWidget())
            act(modal);
        else
            OnModal(act);
    });
}

// The whole dialog, its frame included, and each of its buttons lie on the screen.
void ExpectOnScreen(QWidget* dialog)
{
    const QRect screen = dialog->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(dialog->frameGeometry())) << dialog->frameGeometry().height() << " high";
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        EXPECT_TRUE(button->isVisible());
        EXPECT_TRUE(screen.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())));
    }
}

QString ScrolledText(QWidget* dialog)
{
    const auto* text = dialog->findChild<QPlainTextEdit*>();
    return text ? text->toPlainText() : QString();
}

// The window's boxes through Qt's own dialog service; files are chosen by the test.
class QtBoxes : public FakeDialogs {
public:
    BoxAnswer MessageBox(QWidget* parent, const QString& text, const QString& title, BoxIcon icon,
                         BoxButtons buttons, BoxAnswer defaultAnswer) override
    {
        return qt_->MessageBox(parent, text, title, icon, buttons, defaultAnswer);
    }

private:
    std::unique_ptr<parlex::DialogService> qt_ = parlex::MakeQtDialogService();
};

class QtDialogsTest : public MainWindowTest {};

TEST_F(QtDialogsTest, AnImportRefusingHundredsOfTranslationsShowsThemAllWithOkOnScreen)
{
    constexpr int kRefused = 315;
    QByteArray source = "[Quillon]\r\nINTL_CHARSET=RUSSIAN_CHARSET\r\n";
    QByteArray po = "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
    for (int i = 1; i <= kRefused; ++i) {
        const QByteArray key = "KEY_" + QByteArray::number(i);
        source += key + "=Text\r\n";
        po += "msgctxt \"" + key + "\"\nmsgid \"Text\"\nmsgstr \"テキスト\"\n\n";
    }
    auto boxes = std::make_unique<QtBoxes>();
    QtBoxes* answering = boxes.get();
    TMainForm window(std::move(boxes));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.Edit1->setText(WriteFile("en.lang", source));
    QTest::mouseClick(window.SpeedButton7, Qt::LeftButton);
    window.Edit2->setText(WriteFile("ru.lang", "[Quillon]\r\nINTL_CHARSET=RUSSIAN_CHARSET\r\n"));
    QTest::mouseClick(window.SpeedButton8, Qt::LeftButton);

    answering->fileAnswers.push_back(WriteFile("ja.po", po));
    QString shown;
    OnModal([&](QWidget* box) {
        ExpectOnScreen(box);
        shown = ScrolledText(box);
        QTest::keyClick(box, Qt::Key_Return);
    });
    window.Importtranslation1->trigger();
    EXPECT_TRUE(shown.startsWith("KEY_1: \"テ\" (U+30C6)"));
    EXPECT_EQ(shown.count('\n'), kRefused - 1);
    EXPECT_TRUE(shown.endsWith("KEY_315: \"テ\" (U+30C6), \"キ\" (U+30AD), \"ス\" (U+30B9), \"ト\" (U+30C8)"));
    EXPECT_EQ(window.StatusText(0), "Nothing was imported.");
    window.hide();
}

// A long question keeps the box's buttons: the default, Escape and a click answer as in a
// short one.
TEST_F(QtDialogsTest, ALongQuestionAnswersAsAShortOne)
{
    QStringList lines{"Save anyway?"};
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("line %1 of a question too long for the screen").arg(i);
    const QString longText = lines.join('\n');
    struct Case {
        const char* what;
        QString text;
        BoxButtons buttons;
        BoxAnswer defaultAnswer;
        std::function<void(QWidget*)> answer;
        BoxAnswer expected;
    };
    const auto key = [](Qt::Key pressed) { return [pressed](QWidget* box) { QTest::keyClick(box, pressed); }; };
    const auto click = [](const char* caption) {
        return [caption](QWidget* box) {
            for (QPushButton* button : box->findChildren<QPushButton*>())
                if (button->text().remove('&') == caption)
                    QTest::mouseClick(button, Qt::LeftButton);
        };
    };
    const Case cases[] = {
        {"Enter on No", longText, BoxButtons::YesNo, BoxAnswer::No, key(Qt::Key_Return), BoxAnswer::No},
        {"Enter on Yes", longText, BoxButtons::YesNo, BoxAnswer::Yes, key(Qt::Key_Return), BoxAnswer::Yes},
        {"Escape", longText, BoxButtons::YesNo, BoxAnswer::Yes, key(Qt::Key_Escape), BoxAnswer::No},
        {"Escape of three", longText, BoxButtons::YesNoCancel, BoxAnswer::Yes, key(Qt::Key_Escape), BoxAnswer::Cancel},
        {"Yes clicked", longText, BoxButtons::YesNoCancel, BoxAnswer::No, click("Yes"), BoxAnswer::Yes},
        {"short, Enter on No", "Save anyway?", BoxButtons::YesNo, BoxAnswer::No, key(Qt::Key_Return), BoxAnswer::No},
    };
    const std::unique_ptr<parlex::DialogService> qt = parlex::MakeQtDialogService();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        QString scrolled;
        OnModal([&](QWidget* box) {
            ExpectOnScreen(box);
            scrolled = ScrolledText(box);
            test.answer(box);
        });
        EXPECT_EQ(qt->MessageBox(form.get(), test.text, "Question", BoxIcon::Question, test.buttons, test.defaultAnswer),
                  test.expected);
        // The first line stands above the scrolled rest; a short text keeps the plain box.
        EXPECT_EQ(scrolled, test.text == longText ? lines.mid(1).join('\n') : QString());
    }
}

// Answers the open dialog as a user would while it lives: types `name` and Enter; a box that
// refuses the file is read and closed, and the dialog shown again is cancelled.
class OpenDialogUser {
public:
    explicit OpenDialogUser(QString name) : name_(std::move(name))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Act(); });
        timer_.start(20);
    }
    QString refusal;

private:
    void Act()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            refusal = box->text();
            QTest::keyClick(box, Qt::Key_Return);
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal); dialog && !refusal.isEmpty()) {
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else if (dialog && !typed_) {
            typed_ = true;
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            edit->setFocus();
            QTest::keyClicks(edit, name_);
            QTest::keyClick(edit, Qt::Key_Return);
        }
    }
    QString name_;
    QTimer timer_;
    bool typed_ = false;
};

// A file only read may be read-only; one the program may write is refused, as a save would.
TEST_F(QtDialogsTest, TheOpenDialogForAFileOnlyReadTakesAReadOnlyFile)
{
    const QString readOnly = WriteFile("ro.po", "msgid \"\"\nmsgstr \"\"\n");
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const std::unique_ptr<parlex::DialogService> qt = parlex::MakeQtDialogService();
    {
        OpenDialogUser user("ro.po");
        EXPECT_EQ(qt->ChooseFileToOpen(form.get(), {"Import translation", "PO file (*.po)", dir.path(), true, {}}), readOnly);
        EXPECT_EQ(user.refusal, "");
    }
    OpenDialogUser user("ro.po");
    EXPECT_EQ(qt->ChooseFileToOpen(form.get(), {"Open language file", "PO file (*.po)", dir.path(), false, {}}), std::nullopt);
    EXPECT_TRUE(user.refusal.contains("read-only")) << user.refusal.toStdString();
}

}  // namespace
