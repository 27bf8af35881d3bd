// The recent pairs of files: recorded as both sides are loaded or saved, opened again from
// File > Recent pairs or with Ctrl+R, and named at a start without files.

#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QStringList>

#include "Main.h"
#include "RecentPairsMenu.h"
#include "row_navigation.h"

void TMainForm::BuildRecentPairs()
{
    recentPairs_ = std::make_unique<RecentPairsMenu>(Recentpairs1, Reopenlastpair1, [this](const parlex::RecentPair& pair) {
        Guarded([this, pair] { OpenPair(pair); });
    });
}

void TMainForm::RecordPair()
{
    const QString& source = sides_[parlex::SourceColumn].path;
    const QString& destination = sides_[parlex::DestinationColumn].path;
    if (!source.isEmpty() && !destination.isEmpty())
        recentPairs_->Record({source, destination});
}

// Through the reload commands, with their questions; a side declined or failing ends it. A
// pair with a file gone is said to be so and leaves the list.
void TMainForm::OpenPair(const parlex::RecentPair& pair)
{
    QStringList gone;
    for (const QString& path : {pair.source, pair.destination})
        if (!QFileInfo(path).isFile())
            gone << RecentPairsMenu::Shown(path);
    if (!gone.isEmpty()) {
        recentPairs_->Forget(pair);
        const QString text = tr("%1 no longer exists. The pair was removed from the recent pairs.")
                                 .arg(gone.join(tr(" and ")));
        dialogs_->MessageBox(this, text, tr("Error"), parlex::BoxIcon::Warning, parlex::BoxButtons::Ok);
        SetStatusText(text);
        return;
    }
    PathBox(parlex::SourceColumn)->setText(RecentPairsMenu::Shown(pair.source));
    if (!ReloadFile(parlex::SourceColumn))
        return;
    PathBox(parlex::DestinationColumn)->setText(RecentPairsMenu::Shown(pair.destination));
    if (ReloadFile(parlex::DestinationColumn))
        ShowCell(parlex::DestinationColumn, parlex::StartRow(table_));
}

void TMainForm::ReopenLastPair()
{
    if (const std::optional<parlex::RecentPair> last = RecentPairsMenu::MostRecent())
        OpenPair(*last);
}

void TMainForm::ShowReopenHint()
{
    if (const std::optional<parlex::RecentPair> last = RecentPairsMenu::MostRecent())
        SetStatusText(tr("Ctrl+R reopens %1 and %2.")
                          .arg(RecentPairsMenu::Shown(last->source), RecentPairsMenu::Shown(last->destination)));
}
