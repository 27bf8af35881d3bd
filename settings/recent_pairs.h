#pragma once
// The source/destination pairs worked on last, most recent first, kept in the settings store
// under "RecentPairs". Reading is lenient: an entry without both paths is left out.

#include <QList>
#include <QString>

namespace parlex {

struct RecentPair {
    QString source;
    QString destination;
    friend bool operator==(const RecentPair&, const RecentPair&) = default;
};

inline constexpr int kRecentPairCount = 8;

// `pair` first, followed by the others of `pairs` in their order, none twice, at most
// kRecentPairCount in all.
QList<RecentPair> WithPairFirst(const QList<RecentPair>& pairs, const RecentPair& pair);

QList<RecentPair> ReadRecentPairs();
void WriteRecentPairs(const QList<RecentPair>& pairs);

}  // namespace parlex
