/*
 * Keeps a list of file pairs in the settings store, the one put in last at the front.
 * WithPairFirst only builds a new list in memory; the caller has to pass it to WriteRecentPairs
 * for ReadRecentPairs to find it later.
 */
#include "recent_pairs.h"

#include <QVariant>

#include "settings_store.h"

namespace parlex {
namespace {

const QString kGroup = QStringLiteral("RecentPairs");
const QString kSource = QStringLiteral("source");
const QString kDestination = QStringLiteral("destination");

}  // namespace

// Putting B first in A, B, C gives B, A, C: the old B is skipped as a duplicate. A full list loses
// its last pair when `pair` is new.
QList<RecentPair> WithPairFirst(const QList<RecentPair>& pairs, const RecentPair& pair) {
    QList<RecentPair> result{pair};
    for (const RecentPair& each : pairs)
        if (result.size() < kRecentPairCount && !result.contains(each)) result << each;
    return result;
}

QList<RecentPair> ReadRecentPairs() {
    QSettings store = OpenSettings();
    QList<RecentPair> pairs;
    const int count = store.beginReadArray(kGroup);
    for (int index = 0; index < count; ++index) {
        store.setArrayIndex(index);
        const QVariant source = store.value(kSource);
        const QVariant destination = store.value(kDestination);
        if (source.typeId() != QMetaType::QString || destination.typeId() != QMetaType::QString) continue;
        const RecentPair pair{source.toString(), destination.toString()};
        // Blanks, repeats and pairs beyond the cap in the store are passed over; of repeats the
        // first stays.
        if (!pair.source.isEmpty() && !pair.destination.isEmpty() && !pairs.contains(pair) &&
            pairs.size() < kRecentPairCount)
            pairs << pair;
    }
    store.endArray();
    return pairs;
}

void WriteRecentPairs(const QList<RecentPair>& pairs) {
    QSettings store = OpenSettings();
    // Without this, a shorter list would leave entries of the longer one behind.
    store.remove(kGroup);
    store.beginWriteArray(kGroup, static_cast<int>(pairs.size()));
    for (int index = 0; index < pairs.size(); ++index) {
        store.setArrayIndex(index);
        store.setValue(kSource, pairs[index].source);
        store.setValue(kDestination, pairs[index].destination);
    }
    store.endArray();
}

}  // namespace parlex
