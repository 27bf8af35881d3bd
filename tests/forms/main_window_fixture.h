#pragma once
// The real main window on the offscreen platform, with its dialogs answered by the test.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "DialogService.h"
#include "Main.h"
#include "TableDoor.h"
#include "TableModel.h"
#include "TranslationGrid.h"
#include "check_settings.h"
#include "last_directory.h"
#include "settings_store.h"

// Answers every dialog from queues and records what was asked. A question nobody queued an
// answer for fails the test.
class FakeDialogs : public parlex::DialogService {
public:
    struct Box {
        QString text;
        QString title;
        parlex::BoxIcon icon;
        parlex::BoxButtons buttons;
        parlex::BoxAnswer defaultAnswer;
    };

    parlex::BoxAnswer MessageBox(QWidget*, const QString& text, const QString& title, parlex::BoxIcon icon,
                                 parlex::BoxButtons buttons, parlex::BoxAnswer defaultAnswer) override
    {
        boxes.push_back({text, title, icon, buttons, defaultAnswer});
        if (buttons == parlex::BoxButtons::Ok)
            return parlex::BoxAnswer::Ok;
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text.toStdString();
            return parlex::BoxAnswer::Cancel;
        }
        const parlex::BoxAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::optional<QString> ChooseFileToOpen(QWidget*, const parlex::FileDialogSetup& setup) override
    {
        openDialogs.push_back(setup);
        return Next(fileAnswers);
    }

    std::optional<QString> ChooseFileToSave(QWidget*, const parlex::FileDialogSetup& setup) override
    {
        saveDialogs.push_back(setup);
        return Next(fileAnswers);
    }

    std::optional<QFont> ChooseFont(QWidget*, const QFont& current) override
    {
        ++fontDialogs;
        fontDialogCurrents.push_back(current);
        return Next(fontAnswers);
    }

    bool OpenDocument(const QString& path) override
    {
        openedDocuments.push_back(path);
        return desktopOpensDocuments;
    }

    // Unlike the other dialogs, one nobody queued an answer for is cancelled: a save of a
    // file whose name tells no language asks for it, in many tests that do not care.
    std::optional<QString> AskText(QWidget*, const QString&, const QString& label, const QString&) override
    {
        textQuestions.push_back(label);
        std::optional<QString> answer;
        if (!textAnswers.empty()) {
            answer.swap(textAnswers.front());
            textAnswers.pop_front();
        }
        return answer;
    }

    std::vector<Box> boxes;
    std::deque<parlex::BoxAnswer> answers;
    std::vector<parlex::FileDialogSetup> openDialogs;
    std::vector<parlex::FileDialogSetup> saveDialogs;
    std::deque<std::optional<QString>> fileAnswers;
    std::deque<std::optional<QFont>> fontAnswers;
    int fontDialogs = 0;
    std::vector<QFont> fontDialogCurrents;  // the font each font dialog opened on
    std::vector<QString> openedDocuments;
    bool desktopOpensDocuments = true;
    std::deque<std::optional<QString>> textAnswers;
    std::vector<QString> textQuestions;

private:
    template <class T>
    static std::optional<T> Next(std::deque<std::optional<T>>& queue)
    {
        if (queue.empty()) {
            ADD_FAILURE() << "unexpected dialog";
            return std::nullopt;
        }
        std::optional<T> next;
        next.swap(queue.front());
        queue.pop_front();
        return next;
    }
};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Each test's window keeps its recovery journal in a data folder of its own.
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))));
        parlex::OpenSettings().clear();  // nothing remembered from an earlier test
        // The width check measures in the fonts a machine has: the tests of the other checks
        // run without it, and its own tests switch it on.
        parlex::WriteChecksOff({QStringLiteral("too-wide")});
        OpenWindow();
    }

    // A new window, as at a start of the program, its start-up questions and loads done.
    void OpenWindow()
    {
        auto fake = std::make_unique<FakeDialogs>();
        dialogs = fake.get();
        form = std::make_unique<TMainForm>(std::move(fake));
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QApplication::processEvents();
        grid = form->XStringGrid1;
        model = form->Model();
    }

    // Closes the window as the user does, answering "Really quit?" (a window with unsaved
    // changes asks otherwise: not for this).
    void CloseWindow()
    {
        dialogs->answers.push_back(parlex::BoxAnswer::Yes);
        ASSERT_TRUE(form->close());
        form.reset();
    }

    void TearDown() override
    {
        if (form)
            form->hide();  // closing would ask "Really quit?"
    }

    QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    static QByteArray ReadFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void LoadSource(const QString& path)
    {
        form->Edit1->setText(path);
        QTest::mouseClick(form->SpeedButton7, Qt::LeftButton);
    }

    void LoadDestination(const QString& path)
    {
        form->Edit2->setText(path);
        QTest::mouseClick(form->SpeedButton8, Qt::LeftButton);
    }

    void ClickCell(int column, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QModelIndex index = model->IndexOf(column, row);
        grid->scrollTo(index);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, grid->visualRect(index).center());
    }

    static QWidget* Focused() { return QApplication::focusWidget(); }

    // Key presses as a keyboard of any layout makes them: the character travels as the text.
    static void Type(const QString& text)
    {
        for (QChar character : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
            QApplication::sendEvent(Focused(), &press);
            QApplication::sendEvent(Focused(), &release);
        }
    }

    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(Focused(), key, modifiers);
    }

    std::string Cell(int column, int row) { return std::string(form->Table().Cell(column, row)); }

    // A cell written as a translator's step, through the window's one way into the table.
    void SetCell(int column, int row, std::string_view bytes)
    {
        parlex::TableChange change;
        change.AddCell(form->Table(), column, row, bytes);
        form->Editor()->Push(std::move(change), QStringLiteral("edit"));
    }

    QString LastBoxText() const { return dialogs->boxes.empty() ? QString() : dialogs->boxes.back().text; }

    QTemporaryDir dir;
    FakeDialogs* dialogs = nullptr;
    std::unique_ptr<TMainForm> form;
    TranslationGrid* grid = nullptr;
    TableModel* model = nullptr;
};

// The manual beside the test program is one file for every test process, and they may run at
// once: a test that makes or removes it holds this lock meanwhile.
inline std::unique_ptr<QLockFile> LockManual()
{
    auto lock = std::make_unique<QLockFile>(QCoreApplication::applicationDirPath() + QStringLiteral("/readme.htm.lock"));
    EXPECT_TRUE(lock->lock());
    return lock;
}

// A source file and a Russian destination file of the shape the tests need.
inline const QByteArray kSourceBytes =
    "[Quillon]\r\n"
    "INTL_FONT=Liberation Sans\r\n"
    "INTL_CHARSET=ANSI_CHARSET\r\n"
    "HELLO=Hello\r\n"
    "WORLD=World\r\n"
    "CAFE=caf\xe9\r\n"
    "EMPTY_6=Six\r\n"
    "SEVEN=Seven\r\n";
inline const QByteArray kRussianBytes =
    "[Quillon]\r\n"
    "INTL_FONT=DejaVu Sans\r\n"
    "INTL_CHARSET=RUSSIAN_CHARSET\r\n"
    "HELLO=\xcf\xf0\xe8\xe2\xe5\xf2\r\n"  // Привет
    "WORLD=\xcc\xe8\xf0\r\n";              // Мир
