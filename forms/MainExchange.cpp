// Export of the loaded pair to a PO or XLIFF file, and import of such a file's translations
// into the destination column as one undo step.

#include <QFileInfo>
#include <QLineEdit>

#include "CharacterList.h"
#include "CountText.h"
#include "entry_comments.h"
#include "exchange_format.h"
#include "export_units.h"
#include "FilePaths.h"
#include "import_translations.h"
#include "language_file.h"
#include "Main.h"
#include "path_rules.h"
#include "TableDoor.h"
#include "TableModel.h"
#include "TranslationGrid.h"

namespace {

QString Utf8(std::string_view bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// "Label (*.ext1 *.ext2)" of every format together, then of each.
QString ExchangeFilter()
{
    QStringList each;
    QStringList all;
    for (const parlex::exchange::ExchangeFormatEntry& format : parlex::exchange::ExchangeFormats()) {
        QStringList patterns;
        for (const std::string_view extension : format.extensions)
            patterns << QStringLiteral("*") + Utf8(extension);
        each << QStringLiteral("%1 (%2)").arg(Utf8(format.label), patterns.join(QLatin1Char(' ')));
        all << patterns;
    }
    return TMainForm::tr("Translation exchange file (%1);;").arg(all.join(QLatin1Char(' '))) +
           each.join(QStringLiteral(";;"));
}

}  // namespace

// A PO or XLIFF file chosen in the save (export) or open (import) dialog; nothing when the
// dialog was cancelled or the name tells no format (which is then said).
std::optional<QString> TMainForm::ChooseExchangeFile(bool forExport)
{
    const parlex::FileDialogSetup setup{
        .title = forExport ? tr("Export translation as") : tr("Import translation"),
        .filter = ExchangeFilter(),
        .initialDir = forExport ? SaveDialog1.initialDir : OpenDialog1.initialDir,
        .onlyRead = !forExport,
        .fileName = forExport ? ExportFileName() : QString()};
    const std::optional<QString> chosen =
        forExport ? dialogs_->ChooseFileToSave(this, setup) : dialogs_->ChooseFileToOpen(this, setup);
    if (chosen && !parlex::exchange::FormatForPath(FileSystemPath(*chosen))) {
        ShowError(tr("%1: choose a name ending in %2.")
                      .arg(*chosen, Utf8(parlex::exchange::ExtensionsInWords())));
        return std::nullopt;
    }
    return chosen;
}

// The destination file's name with the extension of the export before (.po at first), in its
// folder; nothing without a destination file.
QString TMainForm::ExportFileName() const
{
    const QString destination = DestinationFilePath();
    if (destination.isEmpty())
        return {};
    return FromFileSystemPath(parlex::WithExtension(FileSystemPath(destination), FileSystemPath(exportExtension_)));
}

// The file loaded or last saved in the destination column, else the one its path box names.
QString TMainForm::DestinationFilePath() const
{
    const QString& loaded = sides_[parlex::DestinationColumn].path;
    return loaded.isEmpty() ? Edit2->text() : loaded;
}

void TMainForm::ExportTranslation()
{
    if (!XStringGrid1->CommitEdit())
        return;
    const std::optional<QString> chosen = ChooseExchangeFile(true);
    if (!chosen)
        return;
    // The comments of the source file as it was loaded or last saved, whose rows are the
    // table's: another file named in the path box, or this one changed since, would hang its
    // comments on other units. Then the units go without.
    const Side& loaded = sides_[parlex::SourceColumn];
    std::vector<parlex::EntryComment> comments;
    if (const parlex::FileRead read = parlex::ReadFileBytes(FileSystemPath(loaded.path));
        read.result.ok() && read.identity == loaded.identity)
        comments = parlex::CollectEntryComments(read.bytes);
    const parlex::exchange::ExportSource source{table_, comments, model_->Column(parlex::SourceColumn).charset,
                                                model_->Column(parlex::DestinationColumn).charset,
                                                FileSystemPath(QFileInfo(loaded.path).fileName())};
    const std::string path = FileSystemPath(*chosen);
    parlex::exchange::ExportOptions options;
    options.targetLanguage =
        parlex::exchange::TargetLanguageOf(FileSystemPath(DestinationFilePath()), *parlex::exchange::FormatForPath(path));
    parlex::exchange::ExportReport report;
    const parlex::IoResult written = parlex::exchange::ExportUnits(source, path, options, &report);
    if (!written.ok()) {
        ShowError(FromEngineText(written.message()));
        return;
    }
    exportExtension_ = QStringLiteral(".") + QFileInfo(*chosen).suffix();
    SetStatusText(CountText(report.units, "Exported %n entry, %1 of it translated.",
                            QT_TRANSLATE_N_NOOP("Count", "Exported %n entries, %1 of them translated."))
                      .arg(report.translated));
}

void TMainForm::ImportTranslation()
{
    if (!XStringGrid1->CommitEdit())
        return;
    const std::optional<QString> chosen = ChooseExchangeFile(false);
    if (!chosen)
        return;
    // Read in this process: the window never forks.
    parlex::exchange::ImportResult result = parlex::exchange::ImportTranslationFile(
        table_, model_->Column(parlex::DestinationColumn).charset, FileSystemPath(*chosen),
        {.poReading = parlex::exchange::PoReading::OneProcess});
    if (!result.error.ok()) {
        ShowError(FromEngineText(result.error.message()));
        return;
    }
    if (result.refused()) {
        ShowImportRefusals(result.refusals);
        SetStatusText(tr("Nothing was imported."));
        return;
    }
    const std::size_t changed = result.changedKeys;
    tableDoor_->Push(std::move(result.change), CountText(changed, "import of %n translation", QT_TRANSLATE_N_NOOP("Count", "import of %n translations")));
    QString status = CountText(changed, "Imported %n translation.", QT_TRANSLATE_N_NOOP("Count", "Imported %n translations."));
    if (result.fuzzySkipped != 0)
        status += CountText(result.fuzzySkipped, " %n fuzzy entry was skipped.", QT_TRANSLATE_N_NOOP("Count", " %n fuzzy entries were skipped."));
    if (!result.unknownKeys.empty())
        status += CountText(result.unknownKeys.size(), " %n key is not in the table: %1",
                            QT_TRANSLATE_N_NOOP("Count", " %n keys are not in the table: %1"))
                      .arg(Utf8(result.unknownKeys.front()) + (result.unknownKeys.size() > 1 ? QStringLiteral(", ...") : QString()));
    SetStatusText(status);
}

// Every refusal in one box: an import is taken whole or not at all.
void TMainForm::ShowImportRefusals(const std::vector<parlex::exchange::ImportRefusal>& refusals)
{
    QStringList lines;
    const QString codePage = QString::fromLatin1(model_->Column(parlex::DestinationColumn).codePage->Name());
    for (const parlex::exchange::ImportRefusal& refusal : refusals)
        lines << (refusal.lineBreak ? tr("%1: holds a line break").arg(Utf8(refusal.key))
                                    : QStringLiteral("%1: %2").arg(Utf8(refusal.key), CharacterList(refusal.unencodable)));
    ShowError(CountText(refusals.size(),
                        "Nothing was imported: %n translation cannot be stored in the destination's character set (%1):\n%2",
                        QT_TRANSLATE_N_NOOP("Count", "Nothing was imported: %n translations cannot be stored in the destination's character set (%1):\n%2"))
                  .arg(codePage, lines.join(QLatin1Char('\n'))));
}

void TMainForm::ShowError(const QString& message)
{
    dialogs_->MessageBox(this, message, tr("Error"), parlex::BoxIcon::Warning, parlex::BoxButtons::Ok);
}
