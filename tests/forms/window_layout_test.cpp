// The window's place and size and the widths of its columns: kept across a restart, brought
// back onto the screen when they no longer fit it, and a first window that fits its screen.

#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <sstream>

#include "WindowPlacement.h"
#include "child_process.h"
#include "main_window_fixture.h"
#include "window_layout.h"

namespace {

class WindowLayoutTest : public MainWindowTest {
protected:
    void Restart()
    {
        CloseWindow();
        OpenWindow();
    }

    std::vector<int> Widths() const
    {
        return {grid->columnWidth(0), grid->columnWidth(1), grid->columnWidth(2)};
    }

    // Drags the right edge of `column` in the header by `by` pixels, as a mouse does.
    void DragColumnEdge(int column, int by)
    {
        QHeaderView* header = grid->horizontalHeader();
        const QPoint edge(header->sectionViewportPosition(column) + header->sectionSize(column) - 1, header->height() / 2);
        QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, edge);
        QTest::mouseMove(header->viewport(), edge + QPoint(by / 2, 0));
        QTest::mouseMove(header->viewport(), edge + QPoint(by, 0));
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier, edge + QPoint(by, 0));
    }

    QRect Available() const { return form->screen()->availableGeometry(); }
};

TEST_F(WindowLayoutTest, PlaceSizeAndColumnWidthsComeBackOnTheNextStart)
{
    form->setGeometry(QRect(140, 90, 900, 700));
    QApplication::processEvents();
    DragColumnEdge(0, -120);
    DragColumnEdge(1, 60);
    const std::vector<int> widths = Widths();
    ASSERT_LT(widths[0], widths[2]) << "the drag took";
    ASSERT_GT(widths[1], widths[2]);
    const QRect geometry = form->geometry();

    Restart();
    EXPECT_EQ(form->geometry(), geometry);
    EXPECT_EQ(Widths(), widths);

    // A wider window gives every column its part of the width, in the parts dragged.
    form->resize(2 * 900 - 33, 700);
    for (int column = 0; column < 3; ++column)
        EXPECT_NEAR(grid->columnWidth(column), 2 * widths[column], 1) << column;

    Restart();  // remembered again at the next close
    EXPECT_EQ(form->size(), QSize(2 * 900 - 33, 700));

    // Maximised, it comes back maximised over the place it had before.
    const QRect normal = form->geometry();
    form->showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(form->isMaximized());
    Restart();
    EXPECT_TRUE(form->isMaximized());
    form->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(form->geometry(), normal);
}

TEST_F(WindowLayoutTest, AWindowNoLongerOnAnyScreenIsBroughtBack)
{
    const struct {
        QRect stored;
        const char* what;
    } cases[] = {
        {{5000, 4000, 900, 700}, "on a monitor that is gone"},
        {{-3000, 200, 900, 700}, "left of the screen"},
        {{1700, 1100, 900, 700}, "half off the corner"},
        {{100, -400, 900, 700}, "title bar above the screen"},
        {{50, 50, 3000, 2400}, "larger than the screen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CloseWindow();
        parlex::WriteWindowLayout({c.stored, false, {}});
        OpenWindow();
        EXPECT_TRUE(Available().contains(form->frameGeometry())) << form->frameGeometry().x() << "," << form->frameGeometry().y();
        if (c.stored.width() < Available().width()) {
            EXPECT_EQ(form->size(), c.stored.size());  // moved, not shrunk
        }
    }
}

// The rules on screens the platform does not have: the screen that holds most of the window
// takes it, else the nearest.
TEST(WindowPlacement, ChoosesTheScreenAndFitsTheFrame)
{
    const QMargins frame(4, 30, 4, 4);
    const QSize minimum(666, 200);
    const QList<QRect> twoScreens{{0, 0, 1920, 1080}, {1920, 0, 1366, 768}};
    const struct {
        QRect stored;
        QRect placed;
    } cases[] = {
        {{100, 100, 900, 700}, {100, 100, 900, 700}},       // fits: untouched
        {{2000, 50, 900, 700}, {2000, 50, 900, 700}},       // on the second screen
        {{2400, 50, 900, 700}, {2382, 50, 900, 700}},       // mostly there: in from its right edge
        {{2000, 50, 1200, 900}, {2000, 30, 1200, 734}},     // shrunk to the second screen's height
        {{9000, 9000, 900, 700}, {2382, 64, 900, 700}},     // nearest: the second screen's corner
        {{-5000, 300, 900, 700}, {4, 300, 900, 700}},
        {{10, 10, 500, 100}, {10, 30, 666, 200}},           // never below the minimum
    };
    for (const auto& c : cases)
        EXPECT_EQ(GeometryOnScreens(c.stored, twoScreens, minimum, frame), c.placed) << c.stored.x() << "," << c.stored.y();

    EXPECT_EQ(FirstGeometry({0, 0, 1920, 1200}, {1080, 878}, minimum, frame), QRect(420, 174, 1080, 878));
    EXPECT_EQ(FirstGeometry({0, 0, 1366, 768}, {1080, 878}, minimum, frame), QRect(143, 30, 1080, 734));
    EXPECT_EQ(FirstGeometry({0, 24, 800, 576}, {1080, 878}, minimum, frame), QRect(4, 54, 792, 542));
}

// The first window of a new user, in a program of its own on a screen of the size given.
std::string FirstWindowOn(QTemporaryDir& dir, int width, int height, const char* scale)
{
    const QString config = dir.filePath(QStringLiteral("screen-%1x%2.json").arg(width).arg(height));
    QFile file(config);
    const QJsonObject screen{{"name", "screen"}, {"x", 0}, {"y", 0}, {"width", width}, {"height", height}};
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(QJsonObject{{"screens", QJsonArray{screen}}}).toJson());
    file.close();
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("QT_SCALE_FACTOR", scale);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config-%1").arg(width))));
    const parlex::test::ProgramOutcome outcome =
        parlex::test::RunProgram(WINDOW_CHILD, {"-platform", "offscreen:configfile=" + config.toStdString()});
    qunsetenv("QT_SCALE_FACTOR");
    qputenv("XDG_CONFIG_HOME", configHome);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    return outcome.out;
}

TEST_F(WindowLayoutTest, TheFirstWindowLiesInsideTheScreenAtEitherScale)
{
    const struct {
        int width, height;
        const char* scale;
        QSize logical;
    } cases[] = {{1366, 768, "1", {1366, 768}}, {2560, 1600, "2", {1280, 800}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        std::istringstream shown(FirstWindowOn(dir, c.width, c.height, c.scale));
        int ax, ay, aw, ah, fx, fy, fw, fh, sx, sy, sw, sh, w, h;
        ASSERT_TRUE(shown >> ax >> ay >> aw >> ah >> fx >> fy >> fw >> fh >> sx >> sy >> sw >> sh >> w >> h);
        const QRect available(ax, ay, aw, ah);
        EXPECT_EQ(available.size(), c.logical);
        EXPECT_TRUE(available.contains(QRect(fx, fy, fw, fh))) << fx << "," << fy << " " << fw << "x" << fh;
        EXPECT_TRUE(available.contains(QRect(sx, sy, sw, sh))) << "status bar " << sy << "+" << sh;
        EXPECT_EQ(w, 1080);  // as wide as designed: both screens have the room
        EXPECT_GT(h, c.logical.height() - 80);  // as tall as fits
    }
}

}  // namespace
