/*
 * Checks how the last used folder is remembered, by writing and reading it through a real
 * QSettings store. The fixture points that store at a temporary folder before each test. The tests
 * then go through the two functions under test, or open the same store directly to plant a value
 * or see what was written.
 */
#include "last_directory.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

namespace parlex {
namespace {

const QString kName = QStringLiteral("Directory");

// Every test gets a store of its own in a temporary folder.
class LastDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        // Affects only QSettings objects made afterwards, so it has to come before the first read
        // or write of the test.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.path());
    }

    static QSettings Store() {
        // Organisation and application must match those used by the code under test, or the tests
        // would look into another file.
        return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Vennik", "parlex");
    }

    QTemporaryDir folder_;
};

TEST_F(LastDirectoryTest, MissingValueReadsEmptyAndCreatesNothing) {
    EXPECT_TRUE(ReadLastDirectory(kName).isEmpty());
    EXPECT_TRUE(QDir(folder_.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
}

TEST_F(LastDirectoryTest, WrittenFolderReadsBack) {
    // The texts are chosen for the settings format: a comma separates list items, and a leading
    // `@` introduces encoded values such as `@Invalid()`.
    for (const QString& folder : {QStringLiteral("/home/anna/lang"), QStringLiteral("/"),
                                  QStringLiteral("/srv/über, und @mehr"),
                                  QStringLiteral("@Invalid()")}) {
        WriteLastDirectory(kName, folder);
        EXPECT_EQ(ReadLastDirectory(kName), folder);
    }
    const QString file = Store().fileName();
    EXPECT_TRUE(file.startsWith(folder_.path())) << file.toStdString();
    EXPECT_TRUE(QFileInfo::exists(file));
}

TEST_F(LastDirectoryTest, EmptyFolderIsStoredAsAnEmptyString) {
    WriteLastDirectory(kName, QString());
    const QVariant stored = Store().value(kName);
    // A missing key would give an invalid variant, so the type tells a stored empty string from
    // nothing stored.
    EXPECT_EQ(stored.typeId(), QMetaType::QString);
    EXPECT_TRUE(stored.toString().isEmpty());
    EXPECT_TRUE(ReadLastDirectory(kName).isEmpty());
}

TEST_F(LastDirectoryTest, ValuesThatAreNoStringReadEmpty) {
    for (const QVariant& value : {QVariant(42), QVariant(QStringList{"/a", "/b"}),
                                  QVariant(QByteArray("/a"))}) {
        Store().setValue(kName, value);
        EXPECT_TRUE(ReadLastDirectory(kName).isEmpty()) << value.typeName();
        // A value of the wrong type must not block later writes.
        WriteLastDirectory(kName, "/after");
        EXPECT_EQ(ReadLastDirectory(kName), "/after");
    }
}

}  // namespace
}  // namespace parlex
