/*
 * Mirrors the stored list of file pairs in a menu. Each change reads the store afresh, alters that
 * list, writes it back and rebuilds the menu from it, so pairs written by another window are kept.
 * The menu's items pass their pair to the opener given at construction.
 */
#include "RecentPairsMenu.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

RecentPairsMenu::RecentPairsMenu(QMenu* menu, QAction* reopenLast, Opener open)
    : menu_(menu), reopenLast_(reopenLast), open_(std::move(open))
{
    Show(parlex::ReadRecentPairs());
}

void RecentPairsMenu::Record(const parlex::RecentPair& pair)
{
    // Both paths are brought to one form first, so that the same file reached through a link or a
    // relative path is stored alike.
    const parlex::RecentPair listed{Listed(pair.source), Listed(pair.destination)};
    const QList<parlex::RecentPair> pairs = parlex::WithPairFirst(parlex::ReadRecentPairs(), listed);
    parlex::WriteRecentPairs(pairs);
    Show(pairs);
}

void RecentPairsMenu::Forget(const parlex::RecentPair& pair)
{
    QList<parlex::RecentPair> pairs = parlex::ReadRecentPairs();
    // Compares the pair as given, without Listed(), so it has to be in its stored form, as the
    // menu's items pass it.
    pairs.removeAll(pair);
    parlex::WriteRecentPairs(pairs);
    Show(pairs);
}

std::optional<parlex::RecentPair> RecentPairsMenu::MostRecent()
{
    const QList<parlex::RecentPair> pairs = parlex::ReadRecentPairs();
    if (pairs.isEmpty())
        return std::nullopt;
    return pairs.front();
}

QString RecentPairsMenu::Listed(const QString& path)
{
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath();
    // canonicalFilePath() is empty for a file that does not exist.
    return canonical.isEmpty() ? file.absoluteFilePath() : canonical;
}

QString RecentPairsMenu::Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Numbered 1 to 8 as their accelerators; an "&" in a path is shown as one. The items go
// later: the one chosen may be what made the list change.
void RecentPairsMenu::Show(const QList<parlex::RecentPair>& pairs)
{
    for (QAction* old : menu_->actions()) {
        menu_->removeAction(old);
        old->deleteLater();
    }
    for (int index = 0; index < pairs.size(); ++index) {
        const parlex::RecentPair& pair = pairs[index];
        // Both paths go in with a single arg() call, so a "%3" inside the source path is not taken
        // for a placeholder.
        const QString caption = QStringLiteral("&%1 %2  \u2192  %3")
                                    .arg(index + 1)
                                    .arg(Shown(pair.source).replace(QLatin1Char('&'), QStringLiteral("&&")),
                                         Shown(pair.destination).replace(QLatin1Char('&'), QStringLiteral("&&")));
        QAction* item = menu_->addAction(caption);
        // The pair is captured by value because the list does not outlive this call; `this` must
        // outlive the items.
        QObject::connect(item, &QAction::triggered, menu_, [this, pair] { open_(pair); });
    }
    menu_->setEnabled(!pairs.isEmpty());
    reopenLast_->setEnabled(!pairs.isEmpty());
}
