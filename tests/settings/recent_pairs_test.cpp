/*
 * Checks the list of recently used source and destination pairs, first as a plain list operation
 * and then through the settings store. The list cases use numbers, which two helpers turn into
 * pairs of paths, so that an expected order can be read at a glance. The store tests redirect
 * QSettings to a temporary folder before opening a store, so they start empty and leave the user's
 * settings alone. They then write through WriteRecentPairs or directly into the array, and compare
 * what ReadRecentPairs makes of it.
 */
#include "recent_pairs.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "settings_store.h"

namespace parlex {
namespace {

RecentPair Pair(int n) {
    return {QStringLiteral("/l/en%1.lang").arg(n), QStringLiteral("/l/ru%1.lang").arg(n)};
}

QList<RecentPair> Pairs(std::initializer_list<int> numbers) {
    QList<RecentPair> pairs;
    for (int n : numbers) pairs << Pair(n);
    return pairs;
}

TEST(WithPairFirst, MostRecentFirstNoneTwiceAtMostEight) {
    // Adding to a full list has two outcomes: a new pair 9 pushes out the oldest, 8, while adding
    // 8 itself moves it to the front and drops nothing.
    const struct {
        QList<RecentPair> before;
        int added;
        QList<RecentPair> after;
    } cases[] = {
        {{}, 1, Pairs({1})},
        {Pairs({1, 2}), 3, Pairs({3, 1, 2})},
        {Pairs({1, 2, 3}), 2, Pairs({2, 1, 3})},  // moved up, not doubled
        {Pairs({1, 2, 3}), 1, Pairs({1, 2, 3})},
        {Pairs({1, 2, 3, 4, 5, 6, 7, 8}), 9, Pairs({9, 1, 2, 3, 4, 5, 6, 7})},
        {Pairs({1, 2, 3, 4, 5, 6, 7, 8}), 8, Pairs({8, 1, 2, 3, 4, 5, 6, 7})},
    };
    for (const auto& c : cases) EXPECT_EQ(WithPairFirst(c.before, Pair(c.added)), c.after) << c.added;
    // The same source with another destination is another pair.
    const RecentPair other{Pair(1).source, QStringLiteral("/l/de1.lang")};
    EXPECT_EQ(WithPairFirst(Pairs({1}), other), (QList<RecentPair>{other, Pair(1)}));
}

class RecentPairsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        // setPath is static and affects only QSettings objects made after it, so it has to run
        // before a test calls OpenSettings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.path());
    }

    QTemporaryDir folder_;
};

TEST_F(RecentPairsTest, WrittenPairsReadBackInOrder) {
    EXPECT_TRUE(ReadRecentPairs().isEmpty());
    // Comma, space, "=" and non-ASCII letters need care in a settings file, and the paths have to
    // survive them unchanged.
    const QList<RecentPair> pairs{Pair(3), {QStringLiteral("/home/anna/über, mehr/en.lang"), QStringLiteral("/x=y/ru.lang")}, Pair(1)};
    WriteRecentPairs(pairs);
    OpenSettings().sync();
    EXPECT_EQ(ReadRecentPairs(), pairs);
    WriteRecentPairs(Pairs({1}));  // a shorter list leaves nothing of the longer one
    EXPECT_EQ(ReadRecentPairs(), Pairs({1}));
}

TEST_F(RecentPairsTest, IncompleteOrRepeatedEntriesAreLeftOut) {
    {
        // The block destroys this store before the list is read, which also writes out its pending
        // changes.
        QSettings store = OpenSettings();
        store.beginWriteArray("RecentPairs", 12);
        const QList<QPair<QVariant, QVariant>> entries{
            {Pair(1).source, Pair(1).destination}, {Pair(2).source, QString()}, {7, Pair(3).destination},
            {Pair(1).source, Pair(1).destination},
        };
        for (int i = 0; i < 12; ++i) {
            store.setArrayIndex(i);
            // The first four entries come from the list above, and the other eight are pairs 4 to
            // 11.
            const auto entry = i < entries.size() ? entries[i] : qMakePair(QVariant(Pair(i).source), QVariant(Pair(i).destination));
            store.setValue("source", entry.first);
            store.setValue("destination", entry.second);
        }
        store.endArray();
    }
    // Entry 2 has no destination, entry 3 has a number for its source, and the second pair 1 is a
    // repeat. That leaves 1 and 4 to 11, nine pairs, of which the first eight are kept. The limit
    // thus applies after the bad entries are dropped; cutting at eight first would leave only 1
    // and 4 to 7.
    EXPECT_EQ(ReadRecentPairs(), Pairs({1, 4, 5, 6, 7, 8, 9, 10}));
}

}  // namespace
}  // namespace parlex
