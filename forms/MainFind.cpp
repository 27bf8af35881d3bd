// The find bar's commands, replace, and moving to the previous empty entry or to a key.
// Every found row becomes current in its destination cell, where typing translates it.

#include <QDialog>
#include <optional>
#include <string_view>

#include "CountText.h"
#include "FindBar.h"
#include "GoToKeyDialog.h"
#include "Main.h"
#include "TableDoor.h"
#include "TableModel.h"
#include "TranslationGrid.h"
#include "key_lookup.h"
#include "row_navigation.h"
#include "text_replace.h"

namespace {

std::string_view View(const QByteArray& bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// Go to key's list: at most this many keys, so that it follows each keystroke at a million.
constexpr std::size_t kShownKeys = 50;
// The source text beside each key, cut to its beginning.
constexpr qsizetype kShownSourceLength = 60;

}  // namespace

parlex::TextSearch TMainForm::MakeSearch(const parlex::SearchQuery& query) const
{
    return parlex::TextSearch(query, {model_->Column(parlex::KeyColumn).codePage.get(),
                                      model_->Column(parlex::SourceColumn).codePage.get(),
                                      model_->Column(parlex::DestinationColumn).codePage.get()});
}

void TMainForm::OpenFindBar(bool replacing)
{
    if (!XStringGrid1->CommitEdit())
        return;
    FindBar1->Open(replacing);
}

// Escape in the bar: typing goes on in the grid, at the found cell.
void TMainForm::CloseFindBar()
{
    XStringGrid1->setFocus();
}

void TMainForm::FindText(parlex::SearchDirection direction)
{
    if (FindBar1->Text().isEmpty()) {
        OpenFindBar(FindBar1->Replacing());
        return;
    }
    if (!XStringGrid1->CommitEdit())
        return;
    FindAndShow(MakeSearch(FindBar1->Query()), direction);
}

bool TMainForm::FindAndShow(const parlex::TextSearch& search, parlex::SearchDirection direction)
{
    // Without a current cell the whole table is searched, from its first row down or its last up.
    const int current = XStringGrid1->currentIndex().isValid() ? XStringGrid1->CurrentRow() : 0;
    const std::optional<parlex::SearchHit> hit = parlex::FindRow(table_, search, current, direction);
    if (!hit) {
        SetStatusText(tr("Not found: ") + FindBar1->Text());
        return false;
    }
    if (!hit->wrapped)
        SetStatusText(tr("Found in line %1.").arg(hit->row));
    else if (direction == parlex::SearchDirection::Down)
        SetStatusText(tr("Search continued from the top."));
    else
        SetStatusText(tr("Search continued from the bottom."));
    ShowCell(parlex::DestinationColumn, hit->row);
    return true;
}

// Replace: the matches in the current row's destination text, as one step; then on to the
// next destination text with a match.
void TMainForm::ReplaceInCurrentRow()
{
    if (FindBar1->Text().isEmpty() || !XStringGrid1->CommitEdit())
        return;
    parlex::SearchQuery query = FindBar1->Query();
    query.keys = query.sources = false;
    query.destinations = true;
    const parlex::TextSearch search = MakeSearch(query);
    if (XStringGrid1->currentIndex().isValid()) {
        const int row = XStringGrid1->CurrentRow();
        parlex::ReplaceResult result =
            parlex::ReplaceInDestination(table_, search, row, View(FindBar1->Replacement().toUtf8()));
        if (ShowReplaceRefused(result))
            return;
        tableDoor_->Push(std::move(result.change),
                           tr("replace in %1").arg(model_->CellText(parlex::KeyColumn, row)));
    }
    FindAndShow(search, parlex::SearchDirection::Down);
}

// Replace all: every translation with a match, as one step, or none of them. The INTL_ rows
// only when the bar asks for keys alone: the boxes as they start (all three) must never turn
// "RUSSIAN_CHARSET" into another character set's name.
void TMainForm::ReplaceEverywhere()
{
    if (FindBar1->Text().isEmpty() || !XStringGrid1->CommitEdit())
        return;
    parlex::SearchQuery query = FindBar1->Query();
    const auto intlRows = query.keys && !query.sources && !query.destinations ? parlex::IntlRows::Included
                                                                              : parlex::IntlRows::Skipped;
    query.destinations = true;
    const parlex::TextSearch search = MakeSearch(query);
    parlex::ReplaceResult result =
        parlex::ReplaceInDestinations(table_, search, View(FindBar1->Replacement().toUtf8()), intlRows);
    if (ShowReplaceRefused(result))
        return;
    if (result.replacedTexts == 0) {
        query.keys = query.sources = false;
        const bool matched = parlex::FindRow(table_, MakeSearch(query), 0, parlex::SearchDirection::Down).has_value();
        SetStatusText(matched ? tr("No text was changed.") : tr("Not found: ") + FindBar1->Text());
        return;
    }
    const int replaced = result.replacedTexts;
    const QString texts = CountText(replaced, "%n text", QT_TRANSLATE_N_NOOP("Count", "%n texts"));
    tableDoor_->Push(std::move(result.change), tr("replace in ") + texts);
    SetStatusText(tr("Replaced in ") + texts + QLatin1Char('.'));
}

// A refused replacing changed nothing; the row whose text could not be stored is shown.
bool TMainForm::ShowReplaceRefused(const parlex::ReplaceResult& result)
{
    if (result.lineBreak) {
        ShowLineBreakRefused();
        return true;
    }
    if (!result.unencodableRow)
        return false;
    const int row = *result.unencodableRow;
    ShowCell(parlex::DestinationColumn, row);
    SetStatusText(tr("Nothing was replaced: the new text of line %1 (%2) cannot be stored.")
                      .arg(row)
                      .arg(model_->CellText(parlex::KeyColumn, row)));
    // The new text holds no more than the row's text and the replacement.
    ShowUnencodable(result.unencodable, parlex::DestinationColumn,
                    model_->CellText(parlex::DestinationColumn, row) + FindBar1->Replacement());
    return true;
}

void TMainForm::FindPreviousEmptyEntry()
{
    const std::optional<int> row = parlex::FindPreviousEmptyEntry(table_, XStringGrid1->CurrentRow());
    if (!row || !XStringGrid1->CommitEdit())
        return;
    ShowCell(parlex::DestinationColumn, *row);
    XStringGrid1->setFocus();
}

void TMainForm::GoToKey()
{
    if (!XStringGrid1->CommitEdit())
        return;
    GoToKeyDialog dialog([this](const QString& typed) { return KeysHolding(typed); }, this);
    if (dialog.exec() != QDialog::Accepted || dialog.Typed().trimmed().isEmpty())
        return;
    const std::optional<int> row = dialog.ChosenRow();
    if (!row) {
        dialogs_->MessageBox(this, tr("There is no key \"%1\".").arg(dialog.Typed().trimmed()),
                             tr("Go to key"), parlex::BoxIcon::Warning, parlex::BoxButtons::Ok);
        return;
    }
    ShowCell(parlex::DestinationColumn, *row);
    XStringGrid1->setFocus();
}

GoToKeyDialog::Matches TMainForm::KeysHolding(const QString& typed) const
{
    const QByteArray utf8 = typed.toUtf8();
    const parlex::KeyMatches found =
        parlex::FindKeys(table_, *model_->Column(parlex::KeyColumn).codePage, View(utf8), kShownKeys);
    GoToKeyDialog::Matches matches{{}, found.more};
    for (const int row : found.rows) {
        const QString source = model_->CellText(parlex::SourceColumn, row);
        const QString shown = source.size() > kShownSourceLength ? source.left(kShownSourceLength) + QChar(0x2026) : source;
        matches.shown.push_back({row, model_->CellText(parlex::KeyColumn, row) + QStringLiteral("    ") + shown});
    }
    return matches;
}
