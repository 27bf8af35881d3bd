// The about box, its link label and the fill dialog, driven on the offscreen platform.
#include "About.h"
#include "Fill.h"
#include "UrlLabel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEnterEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The label is held as a pointer to member, so a table row names which label is meant and
// `about.*label` picks it out of the form under test. The position is the label's top left corner
// in its parent's coordinates.
struct PlacedText {
    QLabel* TAboutForm::*label;
    QString text;
    QPoint position;
};

TEST(AboutForm, ShowsNameDateAndAuthorAtTheirPlacesBetweenTheRules)
{
    TAboutForm about;
    EXPECT_EQ(about.windowTitle(), "About");
    EXPECT_EQ(about.size().height(), 143);
    // The height is exact but the width only a lower bound, because the labels' widths depend on
    // the font. The checks below therefore measure against the form's actual width.
    EXPECT_GE(about.size().width(), 182);

    const std::vector<PlacedText> texts = {
        {&TAboutForm::Label1, "parlex 1.5", {16, 16}},
        {&TAboutForm::Label2, "Date:", {16, 56}},
        {&TAboutForm::Label4, "30 September 2003", {72, 56}},
        {&TAboutForm::Label3, "Author:", {16, 80}},
        {&TAboutForm::Label5, "the parlex developers", {72, 80}},
    };
    for (const auto& [label, text, position] : texts) {
        SCOPED_TRACE(text.toStdString());
        QLabel* shown = about.*label;
        EXPECT_EQ(shown->text(), text);
        EXPECT_EQ(shown->pos(), position);
        // Nothing may run past the box's edge or into the row below.
        EXPECT_LE(shown->geometry().right(), about.width() - 1);
        // The size hint is the width the text needs in its current font, so a narrower label would
        // cut the text off.
        EXPECT_GE(shown->width(), shown->sizeHint().width());
    }
    EXPECT_TRUE(about.Label1->font().bold());
    EXPECT_FALSE(about.Label2->font().bold());
    // QFont reports a pixel size of -1 when its size was set in points, so this also holds the
    // form to a size in pixels.
    EXPECT_EQ(about.Label1->font().pixelSize(), 11);

    // The first rule lies between the title at y 16 and the date row at 56, the second between the
    // author row at 80 and the link at 120.
    EXPECT_EQ(about.Bevel1->geometry().topLeft(), QPoint(16, 40));
    EXPECT_EQ(about.Bevel2->geometry().topLeft(), QPoint(16, 104));
    EXPECT_EQ(about.Bevel1->height(), 2);
    EXPECT_EQ(about.Bevel1->frameShape(), QFrame::HLine);
    EXPECT_EQ(about.Bevel1->width(), about.Bevel2->width());
    EXPECT_GE(about.Bevel1->width(), 153);

    EXPECT_EQ(about.URLLabel2->pos(), QPoint(16, 120));
    EXPECT_EQ(about.URLLabel2->text(), PARLEX_HOMEPAGE);
    // The address is a property apart from the text shown, so setting one without the other would
    // leave a link that reads well and opens something else.
    EXPECT_EQ(about.URLLabel2->URL(), PARLEX_HOMEPAGE);
    EXPECT_GE(about.URLLabel2->width(), about.URLLabel2->sizeHint().width());
    // QRect::right() is left + width - 1, the last pixel column still inside the label. In a form
    // 182 wide the largest value allowed is 181.
    EXPECT_LE(about.URLLabel2->geometry().right(), about.width() - 1);
}

TEST(AboutForm, IsAFixedToolWindowWithACloseBox)
{
    TAboutForm about;
    EXPECT_TRUE(about.windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(about.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // An equal minimum and maximum size leave the user nothing to resize.
    EXPECT_EQ(about.minimumSize(), about.maximumSize());
}

TEST(URLLabel, IsUnderlinedOnlyWhileThePointerIsOverIt)
{
    TAboutForm about;
    TURLLabel* link = about.URLLabel2;
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(Qt::blue));
    // Without this starting state the checks after the enter and leave events would prove nothing.
    ASSERT_FALSE(link->font().underline());

    // The events are sent straight to the label, which handles them before sendEvent returns, so
    // the real pointer plays no part.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(link, &enter);
    EXPECT_TRUE(link->font().underline());
    // A repeated enter must not make the underlined font the one restored on leaving.
    QApplication::sendEvent(link, &enter);

    // A single leave has to undo both enters.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(link, &leave);
    EXPECT_FALSE(link->font().underline());
    EXPECT_EQ(link->font().pixelSize(), 11);
}

TEST(URLLabel, AnyMouseButtonOpensTheAddress)
{
    TURLLabel link;
    link.setURL("https://example.test/path?q=1");
    link.setText("link");
    std::vector<QUrl> opened;
    link.setOpener([&](const QUrl& url) { opened.push_back(url); });

    // Only presses are sent, with no release, so the address has to open on the press itself.
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        QTest::mousePress(&link, button);

    ASSERT_EQ(opened.size(), 3u);
    for (const QUrl& url : opened)
        EXPECT_EQ(url, QUrl("https://example.test/path?q=1"));
}

// Runs `interact` once the dialog's modal loop is running, and ends the loop if `interact` left
// it open, so a fault shows as a failed expectation instead of a hung test. A button pressed by
// its shortcut clicks a moment later, so the dialog is given that moment to close.
int runModal(TFillForm& fill, const std::function<void()>& interact, bool* stillOpen = nullptr)
{
    // The timer is queued before exec() and fires once the modal loop runs, when the dialog is
    // already showing. Capturing by reference works because exec() can't return to this function
    // before the lambda has finished.
    QTimer::singleShot(0, &fill, [&] {
        interact();
        // The wait handles events while it polls and ends as soon as the dialog is hidden. A
        // dialog that stays open costs the full 300 ms.
        const bool closed = QTest::qWaitFor([&] { return !fill.isVisible(); }, 300);
        if (stillOpen)
            *stillOpen = !closed;
        // -1 is neither QDialog::Accepted (1) nor QDialog::Rejected (0), so a caller can tell this
        // forced end from the dialog closing by itself.
        if (!closed)
            fill.done(-1);
    });
    return fill.exec();
}

class FillFormTest : public ::testing::Test {
protected:
    TFillForm fill;
    std::vector<QString> fills;
    bool refuse = false;  // the action's answer: the text was refused

    void SetUp() override
    {
        fill.setFillAction([this](const QString& text) {
            // Recorded before the answer is given, so refused texts are in the list too, in the
            // order of the calls.
            fills.push_back(text);
            return !refuse;
        });
    }
};

TEST_F(FillFormTest, IsLaidOutAsDesigned)
{
    EXPECT_EQ(fill.windowTitle(), "Fill empty entries");
    EXPECT_EQ(fill.size(), QSize(410, 133));
    EXPECT_TRUE(fill.windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(fill.GroupBox1->geometry(), QRect(8, 8, 393, 113));
    EXPECT_EQ(fill.Label1->text(), "Entry:");
    EXPECT_EQ(fill.Label1->pos(), QPoint(16, 36));
    EXPECT_LT(fill.Label1->geometry().right(), fill.Edit1->x());
    EXPECT_EQ(fill.Edit1->geometry(), QRect(56, 32, 321, 21));
    EXPECT_EQ(fill.Button1->text(), "&Do it!");
    EXPECT_EQ(fill.Button1->geometry(), QRect(56, 72, 75, 25));
    EXPECT_EQ(fill.CancelButton->text(), "Cancel");
    // The entry box starts at x 56 and is 321 wide, so both right edges are at 56 + 321 - 1 = 376.
    EXPECT_EQ(fill.CancelButton->geometry().right(), fill.Edit1->geometry().right());
    EXPECT_EQ(fill.CancelButton->y(), fill.Button1->y());
    EXPECT_TRUE(fill.Edit1->text().isEmpty());
    EXPECT_EQ(fill.Edit1->nextInFocusChain(), fill.Button1);
    EXPECT_EQ(fill.Button1->nextInFocusChain(), fill.CancelButton);
}

TEST_F(FillFormTest, DoItFillsWithTheTextAndClosesAndTheTextIsOfferedAgain)
{
    // Starts as the value that fails the check, so the test can't pass if runModal never sets it.
    // The tests below do the same.
    bool stillOpen = true;
    runModal(fill, [&] {
        EXPECT_EQ(fill.focusWidget(), fill.Edit1);
        QTest::keyClicks(fill.Edit1, "?");
        QTest::mouseClick(fill.Button1, Qt::LeftButton);
    }, &stillOpen);
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(fills, std::vector<QString>{"?"});

    // The same dialog object is run again, so the text typed in the first run is still there and
    // isn't typed anew.
    runModal(fill, [&] {
        EXPECT_EQ(fill.Edit1->text(), "?");
        EXPECT_EQ(fill.focusWidget(), fill.Edit1);
        fill.activateWindow();
        // Qt matches shortcuts only in the active window. A failed ASSERT leaves just this lambda,
        // and runModal then still ends the dialog.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fill));
        // Alt+D comes from the "&D" in the button's caption, so changing the caption can break
        // this step.
        QTest::keyClick(&fill, Qt::Key_D, Qt::AltModifier);
    }, &stillOpen);
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(fills, (std::vector<QString>{"?", "?"}));
}

TEST_F(FillFormTest, DoItWithAnEmptyEntryStillRunsTheFillAndCloses)
{
    bool stillOpen = true;
    runModal(fill, [&] { QTest::mouseClick(fill.Button1, Qt::LeftButton); }, &stillOpen);
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(fills, std::vector<QString>{""});
}

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
// Qt has separate key codes for the main Return key and the keypad's Enter, and code that handles
// one can miss the other.
const KeyCase kEnterKeys[] = {{"Return", Qt::Key_Return, Qt::NoModifier},
                              {"Enter", Qt::Key_Enter, Qt::KeypadModifier}};

TEST_F(FillFormTest, EnterInTheEntryBoxNeitherFillsNorCloses)
{
    for (const auto& [name, key, modifiers] : kEnterKeys) {
        SCOPED_TRACE(name);
        bool stillOpen = false;
        const int result = runModal(fill, [&] {
            QTest::keyClicks(fill.Edit1, "x");
            QTest::keyClick(fill.Edit1, key, modifiers);
        }, &stillOpen);
        EXPECT_TRUE(stillOpen);
        // The result comes from runModal's own done(-1), so the key neither accepted nor rejected
        // the dialog.
        EXPECT_EQ(result, -1);
    }
    EXPECT_TRUE(fills.empty());
}

// Escape wherever the focus is, Cancel clicked or pressed by Enter: closed, nothing filled.
TEST_F(FillFormTest, EscapeAndCancelCloseWithoutFilling)
{
    const std::vector<std::pair<const char*, std::function<void()>>> ways{
        {"Escape in the entry box", [&] { QTest::keyClick(fill.Edit1, Qt::Key_Escape); }},
        {"Escape on Do it", [&] {
             fill.Button1->setFocus();
             QTest::keyClick(fill.Button1, Qt::Key_Escape);
         }},
        {"Cancel clicked", [&] { QTest::mouseClick(fill.CancelButton, Qt::LeftButton); }},
        {"Enter on Cancel", [&] {
             fill.CancelButton->setFocus();
             QTest::keyClick(fill.CancelButton, Qt::Key_Return);
         }},
    };
    for (const auto& [name, close] : ways) {
        SCOPED_TRACE(name);
        bool stillOpen = true;
        // `close` is a structured binding, and capturing one in a lambda needs C++20.
        const int result = runModal(fill, [&] {
            QTest::keyClicks(fill.Edit1, "x");
            close();
        }, &stillOpen);
        EXPECT_FALSE(stillOpen);
        // Rejected rather than -1 shows that the dialog closed by itself and wasn't ended by
        // runModal.
        EXPECT_EQ(result, QDialog::Rejected);
    }
    EXPECT_TRUE(fills.empty());
}

TEST_F(FillFormTest, EnterOnTheFocusedButtonFillsAndCloses)
{
    for (const auto& [name, key, modifiers] : kEnterKeys) {
        SCOPED_TRACE(name);
        // Both rounds share one fixture, so without this the second would find two texts in the
        // list.
        fills.clear();
        bool stillOpen = true;
        const int result = runModal(fill, [&] {
            // The key's name serves as the text, so the recorded fill also shows which round it
            // came from.
            fill.Edit1->setText(QString::fromLatin1(name));
            fill.Button1->setFocus();
            QTest::keyClick(fill.Button1, key, modifiers);
        }, &stillOpen);
        EXPECT_FALSE(stillOpen);
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_EQ(fills, std::vector<QString>{QString::fromLatin1(name)});
    }
}

TEST_F(FillFormTest, ARefusedTextLeavesTheDialogOpenWithItForMending)
{
    // The action reads this flag at each call, so changing it between runs changes the answer
    // without setting a new action.
    refuse = true;
    bool stillOpen = false;
    runModal(fill, [&] {
        QTest::keyClicks(fill.Edit1, "bad");
        fill.Button1->setFocus();
        QTest::keyClick(fill.Button1, Qt::Key_Return);
        EXPECT_EQ(fill.Edit1->text(), "bad");
        // The focus was on the button when the key was sent, so finding it here shows that the
        // refusal moved it back to the entry box.
        EXPECT_EQ(fill.focusWidget(), fill.Edit1);
    }, &stillOpen);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(fills, std::vector<QString>{"bad"});

    // Mended, it fills and closes.
    refuse = false;
    runModal(fill, [&] {
        // Replaces the refused text as a whole, where typed keys could add to it.
        fill.Edit1->setText("good");
        QTest::mouseClick(fill.Button1, Qt::LeftButton);
    }, &stillOpen);
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(fills, (std::vector<QString>{"bad", "good"}));
}

TEST_F(FillFormTest, TheCloseBoxClosesWithoutFilling)
{
    bool stillOpen = true;
    runModal(fill, [&] {
        QTest::keyClicks(fill.Edit1, "?");
        // Sends the dialog a close event, as the window's close box does.
        fill.close();
    }, &stillOpen);
    EXPECT_FALSE(stillOpen);
    EXPECT_TRUE(fills.empty());
}

}  // namespace
