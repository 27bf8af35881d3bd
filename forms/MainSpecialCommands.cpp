// Fonts and character set of the columns, the search and fill of empty entries, and help.

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <algorithm>

#include "CharacterList.h"
#include "CharsetMenu.h"
#include "CountText.h"
#include "ManualCaptions.h"
#include "DesktopPlatform.h"
#include "Main.h"
#include "TableDoor.h"
#include "TableModel.h"
#include "TranslationGrid.h"
#include "metadata.h"

namespace {

// Face names are held to the length the font system of the files' platform keeps.
constexpr qsizetype kMaxFaceLength = 31;
constexpr QSize kManualWindowSize{760, 820};

}  // namespace

// Only the destination's character set is the translator's to choose.
void TMainForm::ShowUnencodable(const std::vector<char32_t>& characters, int column, const QString& text)
{
    const QString codePage = QString::fromLatin1(model_->Column(column).codePage->Name());
    QString message = tr("The text cannot be stored in this column's character set (%1), "
                                     "which has no place for: %2")
                          .arg(codePage, CharacterList(characters));
    if (column == parlex::DestinationColumn)
        message += QStringLiteral(". ") + CharsetHint(text);
    dialogs_->MessageBox(this, message, tr("Error"), parlex::BoxIcon::Warning, parlex::BoxButtons::Ok);
}

void TMainForm::ApplyIntlFont(int column)
{
    const parlex::IntlFontOutcome outcome = parlex::IntlFontFor(table_, column);
    if (outcome.setSizeTo10)
        model_->SetColumnPointSize(column, 10);
    if (outcome.face) {
        const std::string face = model_->Column(column).codePage->DecodeToUtf8(*outcome.face);
        model_->SetColumnFace(column, QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size()))
                                          .left(kMaxFaceLength));
    }
    model_->TableChanged();
}

// An undone or redone step is shown at its first cell; one that wrote the INTL_FONT rows (a
// font choice writes nothing else) shows the column in the face they name again, and one that
// wrote the INTL_CHARSET rows in the character set they name.
void TMainForm::ShowStep(int column, int row)
{
    ShowCell(column, row);
    const std::string_view key = table_.Cell(parlex::KeyColumn, row);
    if (key == parlex::kIntlFontKey)
        ApplyIntlFont(column);
    else if (key == parlex::kIntlCharsetKey)
        UpdateCharset();
}

void TMainForm::ChooseColumnFont(int column)
{
    const std::optional<QFont> chosen = dialogs_->ChooseFont(this, model_->Column(column).font);
    if (!chosen)
        return;
    // Without an INTL_FONT row the choice has no effect at all, not even a complaint.
    if (table_.FindRowsByKey(parlex::kIntlFontKey).empty())
        return;
    const QString face = chosen->family().left(kMaxFaceLength);
    const parlex::EncodeResult encoded = model_->Encode(column, face);
    if (!encoded.ok()) {
        ShowUnencodable(encoded.unencodable, column, face);
        return;
    }
    tableDoor_->Push(parlex::WriteIntlFont(table_, column, encoded.bytes), tr("font change"));
    model_->SetColumnFace(column, face);
    model_->TableChanged();
}

// An open edit is stored first; the focus stays where it was, on the cell when it was in the
// grid, so that what is typed next is a translation again.
void TMainForm::UpdateCharset()
{
    if (!XStringGrid1->CommitEdit())
        return;
    if (const std::optional<int> charset = parlex::IntlCharsetFor(table_))
        model_->SetColumnCharset(parlex::DestinationColumn, *charset);
    model_->TableChanged();
}

// Without an INTL_CHARSET row there is nowhere to keep the choice: a file would not
// remember it, so it is refused rather than shown for this session only.
void TMainForm::ChooseCharset(std::string_view name)
{
    if (!XStringGrid1->CommitEdit())
        return;
    if (table_.FindRowsByKey(parlex::kIntlCharsetKey).empty()) {
        dialogs_->MessageBox(this,
                             tr("The files have no INTL_CHARSET entry to keep the character set in. "
                                            "Add the line \"INTL_CHARSET=DEFAULT_CHARSET\" to the source file, "
                                            "load it again and choose once more."),
                             tr("Error"), parlex::BoxIcon::Warning, parlex::BoxButtons::Ok);
        return;
    }
    tableDoor_->Push(parlex::WriteIntlCharset(table_, name), tr("character set change"));
    UpdateCharset();
}

void TMainForm::FindNextEmptyEntry()
{
    const std::optional<int> row = table_.FindNextEmptyEntry(XStringGrid1->CurrentRow());
    // No wrap to the top: the translator is told the way down is done.
    if (!row) {
        SetStatusText(tr("No more empty translations."));
        return;
    }
    // Stored before the move, once: a refused edit keeps its editor and the command stops.
    if (!XStringGrid1->CommitEdit())
        return;
    XStringGrid1->SetCurrentRow(*row);
    XStringGrid1->SetCurrentColumn(parlex::DestinationColumn);
    // What is typed next goes into the found cell, wherever the focus was.
    XStringGrid1->setFocus();
}

bool TMainForm::FillEmptyEntries(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    if (parlex::HoldsLineBreak(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())))) {
        ShowLineBreakRefused();
        return false;
    }
    const parlex::EncodeResult encoded = model_->Encode(parlex::DestinationColumn, text);
    if (!encoded.ok()) {
        ShowUnencodable(encoded.unencodable, parlex::DestinationColumn, text);
        return false;
    }
    parlex::TableChange fill = parlex::TableChange::FillEmptyEntries(table_, encoded.bytes);
    const QString what = CountText(fill.CellCount(), "fill of %n empty entry", QT_TRANSLATE_N_NOOP("Count", "fill of %n empty entries"));
    tableDoor_->Push(std::move(fill), what);
    return true;
}

void TMainForm::ShowManual()
{
    const QString manual = QCoreApplication::applicationDirPath() + QStringLiteral("/readme.htm");
    if (!QFileInfo(manual).isFile()) {
        dialogs_->MessageBox(this, tr("Manual cannot be found!"), tr("Error"),
                             parlex::BoxIcon::Warning, parlex::BoxButtons::Ok);
        return;
    }
    if (parlex::kManualInOwnWindow || !dialogs_->OpenDocument(manual))
        ShowManualWindow(manual);
}

// The manual in a window of the program's own (where the platform wants it, or the desktop
// has no program for HTML files), made at the first need and kept for the next.
void TMainForm::ShowManualWindow(const QString& manual)
{
    if (!manualWindow_) {
        manualWindow_ = new QTextBrowser(this);
        manualWindow_->setWindowFlag(Qt::Window);
        manualWindow_->setWindowTitle(tr("parlex manual"));
        manualWindow_->setOpenExternalLinks(true);
        manualWindow_->resize(kManualWindowSize);
    }
    manualWindow_->setSource(QUrl::fromLocalFile(manual));
    TranslateManualCaptions(*manualWindow_->document());
    manualWindow_->show();
    manualWindow_->raise();
    manualWindow_->activateWindow();
}
