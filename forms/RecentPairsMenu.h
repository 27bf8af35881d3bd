#pragma once
// File > Recent pairs: the source/destination pairs worked on last, as the settings store
// keeps them (recent_pairs.h), most recent first; each item opens both files of its pair.

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "recent_pairs.h"

class QAction;
class QMenu;

class RecentPairsMenu {
public:
    using Opener = std::function<void(const parlex::RecentPair& pair)>;

    // Fills `menu` from the store; `reopenLast` is enabled while there is a pair to reopen.
    // `open` is called with the pair of the item chosen.
    RecentPairsMenu(QMenu* menu, QAction* reopenLast, Opener open);

    // The pair goes first, in the store and the menu.
    void Record(const parlex::RecentPair& pair);
    void Forget(const parlex::RecentPair& pair);
    // The pair at the top of the store, which another window may have written since.
    static std::optional<parlex::RecentPair> MostRecent();

    // A path as it is listed: absolute with its links resolved, or as given when it is gone.
    static QString Listed(const QString& path);
    // A path as the user reads it, in the platform's separators.
    static QString Shown(const QString& path);

private:
    void Show(const QList<parlex::RecentPair>& pairs);

    QMenu* menu_;
    QAction* reopenLast_;
    Opener open_;
};
