/*
 * Checks that window geometry, the maximized state and column widths survive a trip through the
 * settings store, and that unusable values read as if nothing were stored. The fixture redirects
 * QSettings to a temporary folder first, since the path only affects stores opened later. Tests of
 * bad values bypass WriteWindowLayout and set the keys directly.
 */
#include "window_layout.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "settings_store.h"

namespace parlex {
namespace {

// Every test gets a store of its own in a temporary folder, read back from its file.
class WindowLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.path());
    }

    QTemporaryDir folder_;
};

TEST_F(WindowLayoutTest, NothingStoredReadsAsNothingRemembered) {
    const WindowLayout layout = ReadWindowLayout();
    EXPECT_TRUE(layout.geometry.isNull());
    EXPECT_FALSE(layout.maximized);
    EXPECT_TRUE(layout.columnWidths.isEmpty());
}

TEST_F(WindowLayoutTest, WrittenLayoutReadsBack) {
    // The negative x stands for a window left of the main screen. The second layout is written
    // over the first, so the maximized state and the three widths must be replaced and not linger.
    for (const WindowLayout& written : {WindowLayout{{-1200, 40, 900, 700}, true, {250, 300, 317}},
                                        WindowLayout{{0, 0, 666, 200}, false, {}}}) {
        WriteWindowLayout(written);
        OpenSettings().sync();
        const WindowLayout read = ReadWindowLayout();
        EXPECT_EQ(read.geometry, written.geometry);
        EXPECT_EQ(read.maximized, written.maximized);
        EXPECT_EQ(read.columnWidths, written.columnWidths);
    }
}

// Values another program (or an older parlex) left in the keys read as nothing remembered.
TEST_F(WindowLayoutTest, ValuesOfAnotherKindReadAsNothing) {
    {
        QSettings store = OpenSettings();
        store.setValue("Window/Geometry", "100,100,900,700");
        // One part that is no number spoils the whole list: 250 and 300 are not kept, as widths
        // could then land on the wrong columns.
        store.setValue("Window/ColumnWidths", "250,x,300");
    }
    EXPECT_TRUE(ReadWindowLayout().geometry.isNull());
    EXPECT_TRUE(ReadWindowLayout().columnWidths.isEmpty());
    // A width of zero or less also discards the list, though the other two widths are usable.
    for (const char* widths : {"0,300,300", "-5,300,300", ""}) {
        OpenSettings().setValue("Window/ColumnWidths", widths);
        EXPECT_TRUE(ReadWindowLayout().columnWidths.isEmpty()) << widths;
    }
    // QRect is null by its size alone, so the position 10, 10 makes no difference.
    OpenSettings().setValue("Window/Geometry", QRect(10, 10, 0, 0));
    EXPECT_TRUE(ReadWindowLayout().geometry.isNull());
}

}  // namespace
}  // namespace parlex
