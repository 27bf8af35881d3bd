// The translation memory in the window: the current row's suggestions, Ctrl+1 to Ctrl+3,
// "Add to memory...", "Fill from memory..." and the units every save of the destination adds.

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "CharacterList.h"
#include "CountText.h"
#include "EntryPane.h"
#include "FilePaths.h"
#include "Main.h"
#include "TableModel.h"
#include "TranslationGrid.h"
#include "WindowMemory.h"
#include "export_units.h"
#include "language_code.h"
#include "memory_settings.h"
#include "pair_units.h"
#include "pretranslation.h"

namespace {

// The size is passed along, so a text holding a null byte is converted whole rather than cut
// there.
QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// One file reached by different spellings or through a link gets one name, under which its
// language is kept and its units are added. canonicalFilePath() gives nothing for a file that does
// not exist; the absolute path stands in then.
QString Canonical(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QFileInfo(path).absoluteFilePath() : canonical;
}

QString AddedText(const parlex::memory::AddReport& report)
{
    return QCoreApplication::translate("TMainForm", "%1 added, %2 updated, %3 unchanged")
        .arg(report.added)
        .arg(report.updated)
        .arg(report.unchanged);
}

}  // namespace

// The given path wins, then the setting, then memory.sqlite in the application's local data
// folder. memory_ is not created where the store is unavailable, so code that uses it must test it
// first.
void TMainForm::SetMemoryFile(const QString& path)
{
    if (!parlex::memory::MemoryAvailable()) {  // a build without the store: the window has no memory
        for (QAction* item : {Frommemory1, Addtomemory1, Fillfrommemory1, Insertsuggestion1, Insertsuggestion2, Insertsuggestion3})
            item->setVisible(false);
        EntryPane1->HideSuggestions();
        return;
    }
    QString chosen = path.isEmpty() ? parlex::MemoryFileSetting() : path;
    if (chosen.isEmpty())
        chosen = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/memory.sqlite");
    // Made absolute here, so a later change of the working directory does not move the memory. The
    // assignment destroys any earlier WindowMemory and its connections with it, which is why both
    // signals are connected again below.
    memory_ = std::make_unique<WindowMemory>(QFileInfo(chosen).absoluteFilePath());
    connect(memory_.get(), &WindowMemory::SuggestionsReady, EntryPane1, &EntryPane::ShowSuggestions);
    connect(memory_.get(), &WindowMemory::UnitsAdded, this, &TMainForm::ShowMemoryAdded);
}

// Only where the destination's language is known already: moving from row to row never asks
// the translator anything.
void TMainForm::AskSuggestions(int row)
{
    // Entries start at row 1 and RowCount() is one past the last: with a RowCount() of 5, rows 1
    // to 4 pass. ShowMemoryAdded relies on this test, as the pane's row is 0 when it shows no
    // entry.
    if (!memory_ || row < 1 || row >= table_.RowCount() || table_.IsIntlEntry(row) ||
        sides_[parlex::DestinationColumn].path.isEmpty())
        return;
    const std::string language = DestinationLanguage(sides_[parlex::DestinationColumn].path, false);
    // The source text comes from the pane and the key from the table, so the pane must already
    // show this row when the question is put.
    const std::string source = EntryPane1->SourceUtf8();
    if (language.empty() || source.empty())
        return;
    // Nothing is returned here: the suggestions reach the pane through the SuggestionsReady
    // signal.
    memory_->Ask(row, source,
                 model_->Column(parlex::SourceColumn).codePage->DecodeToUtf8(table_.Cell(parlex::KeyColumn, row)), language);
}

// The index counts from 0 and the message from 1: index 2 with two suggestions reports that there
// is no suggestion 3.
void TMainForm::InsertSuggestion(std::size_t index)
{
    const int row = EntryPane1->Row();
    const std::vector<parlex::memory::Suggestion>& suggestions = EntryPane1->Suggestions();
    if (row == 0 || index >= suggestions.size()) {
        SetStatusText(tr("There is no suggestion %1 for this entry.").arg(index + 1));
        return;
    }
    // Row and text are taken before the edits are committed, so whatever a commit does to the
    // pane's list, the suggestion chosen is the one inserted. If either commit fails, nothing is.
    const QString text = FromUtf8(suggestions[index].translation);
    if (!XStringGrid1->CommitEdit() || !EntryPane1->CommitEdit())
        return;
    StoreIntoCell(row, text, tr("insert of a suggestion into %1"));
}

// A memory of one file in front of LanguageOfDestination. Only a language that was found is served
// from it; an unknown one is looked up anew at each call, so an answer given at a save is used
// from the next row change on.
std::string TMainForm::DestinationLanguage(const QString& path, bool ask)
{
    // Asked at every row change: the settings are read once for a file.
    if (path == knownLanguage_.first && !knownLanguage_.second.empty())
        return knownLanguage_.second;
    const std::string language = LanguageOfDestination(path, ask);
    knownLanguage_ = {path, language};
    return language;
}

// The kept setting goes first, then the file's name, and the translator is asked last, only if the
// caller allows it. An empty result means unknown, and callers then leave the memory alone.
std::string TMainForm::LanguageOfDestination(const QString& path, bool ask)
{
    const QString canonical = Canonical(path);
    // Three cases: no value when nothing was ever kept, an empty one when the translator was asked
    // and gave no language, otherwise the language itself.
    const std::optional<QString> kept = parlex::DestinationLanguageSetting(canonical);
    if (kept && !kept->isEmpty())
        return kept->toStdString();
    // A guess is made again each time rather than kept: only what the translator gave is.
    if (const std::optional<parlex::LanguageCode> code = parlex::LanguageOfFileName(FileSystemPath(path)))
        return code->Bcp47();
    // A value still here is an empty one: the question was put before and is not repeated.
    if (!ask || kept)
        return {};
    const std::optional<QString> given =
        dialogs_->AskText(this, tr("Language of the translation"),
                          tr("The name of %1 tells no language. Its language code (ru, pt-BR):").arg(QFileInfo(path).fileName()),
                          QString());
    // A cancelled question and a text that is no language tag end alike, as an empty language.
    const std::string tag = given ? given->trimmed().toStdString() : std::string();
    const std::string language = parlex::exchange::IsLanguageTag(tag) ? parlex::memory::NormalLanguage(tag) : std::string();
    // Stored even when empty; without that, every save of such a file would ask again.
    parlex::SetDestinationLanguage(canonical, QString::fromStdString(language));
    return language;
}

// What a save wrote goes into the memory in the background: the save itself is done.
void TMainForm::AddSavedDestination()
{
    // SaveLanguageFile calls RememberSide first, so this is the path just written, also after a
    // save under another name.
    const QString& path = sides_[parlex::DestinationColumn].path;
    if (!memory_)
        return;
    const std::string language = DestinationLanguage(path, true);
    if (language.empty())
        return;
    // The units are built before the background work starts, so typing that follows cannot change
    // what is added.
    memory_->AddInBackground(parlex::memory::UnitsOfPair(table_, *model_->Column(parlex::SourceColumn).codePage,
                                                         *model_->Column(parlex::DestinationColumn).codePage, language,
                                                         Canonical(path).toStdString()));
}

// The change only tells which cells to look at; their texts are read from the table. It must
// therefore be applied before this is called, or the old translations are sent.
void TMainForm::AddChangedTranslations(const parlex::TableChange& change)
{
    // A change of 1000 cells is still added, one of 1001 is left out whole. The next save of the
    // destination adds the entire pair anyway, with no such limit.
    constexpr std::size_t kMostCellsAtOnce = 1000;
    const QString& path = sides_[parlex::DestinationColumn].path;
    if (!memory_ || path.isEmpty() || change.CellCount() > kMostCellsAtOnce)
        return;
    const std::string language = DestinationLanguage(path, false);
    if (language.empty())
        return;
    const parlex::CodePage& sourcePage = *model_->Column(parlex::SourceColumn).codePage;
    const parlex::CodePage& destinationPage = *model_->Column(parlex::DestinationColumn).codePage;
    std::vector<parlex::memory::MemoryUnit> units;
    change.ForEachCell([&](int column, int row) {
        const std::string_view source = table_.Cell(parlex::SourceColumn, row), translation = table_.Cell(column, row);
        // The translation above was read from the changed cell's own column, so the column test
        // must stay: for a source cell it would be the source text itself. A change of key or
        // source alone adds nothing.
        if (column != parlex::DestinationColumn || row >= table_.RowCount() || source.empty() || translation.empty() ||
            table_.IsIntlEntry(row))
            return;
        units.push_back({sourcePage.DecodeToUtf8(source), destinationPage.DecodeToUtf8(translation), language,
                         sourcePage.DecodeToUtf8(table_.Cell(parlex::KeyColumn, row)), Canonical(path).toStdString(), 0});
    });
    if (!units.empty())
        memory_->AddInBackground(std::move(units));
}

// Adding is quiet unless it fails: the memory is there to help, not to be watched.
void TMainForm::UseLoadedPairAsMemory()
{
    // Decoded on this thread, where the table lives: a pair of this size takes a few ms.
    constexpr int kMostRowsAtOnce = 20000;
    // LoadFile calls this for either side. The first file loaded finds the other path empty and
    // adds nothing; the second adds the pair.
    const QString& path = sides_[parlex::DestinationColumn].path;
    if (memory_ && !path.isEmpty() && !sides_[parlex::SourceColumn].path.isEmpty() && table_.RowCount() <= kMostRowsAtOnce) {
        // Loading never asks for the language; a pair whose language is unknown waits for a save,
        // which does.
        if (const std::string language = DestinationLanguage(path, false); !language.empty())
            memory_->AddInBackground(parlex::memory::UnitsOfPair(table_, *model_->Column(parlex::SourceColumn).codePage,
                                                                 *model_->Column(parlex::DestinationColumn).codePage,
                                                                 language, Canonical(path).toStdString()));
    }
    // Asked whether or not the pair was added. The units may still be on their way into the
    // memory, so ShowMemoryAdded asks again if the pane has no suggestions by then.
    AskSuggestions(XStringGrid1->CurrentRow());
}

// Adding is quiet unless it fails: the memory is there to help, not to be watched. What was
// added may serve the current row, asked about before it was there.
void TMainForm::ShowMemoryAdded(const QString& failure)
{
    // An empty failure means success. A list already in the pane is left alone, so its numbering
    // does not shift under the translator.
    if (!failure.isEmpty())
        SetStatusText(tr("The translations were not added to the memory: %1").arg(failure));
    else if (EntryPane1->Suggestions().empty())
        AskSuggestions(EntryPane1->Row());
}

// Gives translation paths with their languages; an empty list tells AddToMemory to stop. Yes takes
// every file found beside the source, No falls through to choosing one, and so does finding none.
std::vector<std::pair<QString, QString>> TMainForm::PairsToAdd(const QString& source)
{
    std::vector<std::pair<QString, QString>> pairs;
    const std::vector<parlex::memory::TranslationFile> beside = parlex::memory::TranslationsBeside(FileSystemPath(source));
    if (!beside.empty()) {
        QStringList names;
        for (const parlex::memory::TranslationFile& file : beside)
            names << QFileInfo(FromFileSystemPath(file.path)).fileName();
        // Both names go into one arg() call: chained calls would take a "%2" within a file name
        // for a place to fill.
        const parlex::BoxAnswer answer = dialogs_->MessageBox(
            this, tr("Add the translations beside %1 to the memory: %2?\nNo chooses one translation file.")
                      .arg(QFileInfo(source).fileName(), names.join(QStringLiteral(", "))),
            tr("Question"), parlex::BoxIcon::Question, parlex::BoxButtons::YesNoCancel);
        if (answer == parlex::BoxAnswer::Cancel)
            return pairs;
        if (answer == parlex::BoxAnswer::Yes) {
            for (const parlex::memory::TranslationFile& file : beside)
                pairs.emplace_back(FromFileSystemPath(file.path), QString::fromStdString(file.language.Bcp47()));
            return pairs;
        }
    }
    // A setup of its own, starting in the source's folder, so OpenDialog1 keeps its title and
    // folder for the load commands.
    const std::optional<QString> translation = dialogs_->ChooseFileToOpen(
        this, {.title = tr("Translation of %1").arg(QFileInfo(source).fileName()), .filter = OpenDialog1.filter,
               .initialDir = QFileInfo(source).absolutePath(), .onlyRead = true, .fileName = {}});
    if (translation) {
        // This replaces the one language DestinationLanguage remembers; that of the loaded
        // destination is looked up again at the next row change.
        const std::string language = DestinationLanguage(*translation, true);
        if (!language.empty())
            pairs.emplace_back(*translation, QString::fromStdString(language));
    }
    return pairs;
}

// The pairs are read from their files, not from the window's table, which stays as it is. All
// questions come before the store is opened, so cancelling leaves it untouched.
void TMainForm::AddToMemory()
{
    if (!memory_ || !XStringGrid1->CommitEdit())
        return;
    const std::optional<QString> source = dialogs_->ChooseFileToOpen(
        this, {.title = tr("Source file to add to the memory"), .filter = OpenDialog1.filter,
               .initialDir = OpenDialog1.initialDir, .onlyRead = true, .fileName = {}});
    if (!source)
        return;
    const std::vector<std::pair<QString, QString>> pairs = PairsToAdd(*source);
    if (pairs.empty())
        return;
    parlex::IoResult error;
    parlex::memory::MemoryStore* store = memory_->Store(error);
    if (!store) {
        ShowError(FromEngineText(error.message()));
        return;
    }
    parlex::memory::AddReport total;
    // Override cursors stack, so each way out of the loop must restore this one; the failing way
    // does so before its box appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (const auto& [translation, language] : pairs) {
        parlex::memory::PairRead read = parlex::memory::ReadPair(FileSystemPath(*source), FileSystemPath(translation));
        parlex::memory::AddReport report;
        // The code pages follow the character sets read with the pair, not those of the window's
        // columns. The outcome of Add replaces that of the read, so the one test below catches
        // either failure.
        if (read.result.ok())
            read.result = store->Add(parlex::memory::UnitsOfPair(read.table, *parlex::MakeCodePage(read.sourceCharset),
                                                                 *parlex::MakeCodePage(read.destinationCharset),
                                                                 language.toStdString(), Canonical(translation).toStdString()),
                                     &report);
        // Pairs added before the failing one are not taken back: if the second of three fails, the
        // first stays in the memory and the third is not read.
        if (!read.result.ok()) {
            QApplication::restoreOverrideCursor();
            ShowError(FromEngineText(read.result.message()));
            return;
        }
        total.added += report.added;
        total.updated += report.updated;
        total.unchanged += report.unchanged;
    }
    QApplication::restoreOverrideCursor();
    SetStatusText(tr("Added to the memory: %1.").arg(AddedText(total)));
}

// Fills every entry found or none: Pretranslate only prepares a change, and the table is not
// altered until Push.
void TMainForm::FillFromMemory()
{
    if (!memory_ || !XStringGrid1->CommitEdit() || DestinationFilePath().isEmpty())
        return;
    const std::string language = DestinationLanguage(DestinationFilePath(), true);
    if (language.empty())
        return;
    const std::optional<QString> least = dialogs_->AskText(
        this, tr("Fill from memory"), tr("Fill the empty translations whose best match scores at least (1 to 100 %):"),
        QStringLiteral("100"));
    if (!least)
        return;
    bool number = false;
    const int score = least->trimmed().toInt(&number);
    // " 75 " passes, being trimmed; "80%", an empty text, 0 and 101 are refused.
    if (!number || score < 1 || score > 100) {
        ShowError(tr("The least score is a number from 1 to 100, not \"%1\".").arg(*least));
        return;
    }
    parlex::IoResult error;
    parlex::memory::MemoryStore* store = memory_->Store(error);
    if (!store) {
        ShowError(FromEngineText(error.message()));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    parlex::memory::Pretranslation filled =
        parlex::memory::Pretranslate(table_, *model_->Column(parlex::SourceColumn).codePage,
                                     *model_->Column(parlex::DestinationColumn).codePage, *store, language, score);
    QApplication::restoreOverrideCursor();
    if (!filled.error.ok()) {
        ShowError(FromEngineText(filled.error.message()));
        return;
    }
    // A single translation that cannot be stored drops the whole fill, and the box names each one
    // by its key with the reason.
    if (!filled.refused.empty()) {
        QStringList lines;
        for (const parlex::memory::RefusedFill& refused : filled.refused)
            lines << (refused.lineBreak ? tr("%1: holds a line break").arg(FromUtf8(refused.key))
                                        : QStringLiteral("%1: %2").arg(FromUtf8(refused.key), CharacterList(refused.unencodable)));
        ShowError(CountText(static_cast<qint64>(filled.refused.size()),
                            "Nothing was filled: %n translation cannot be stored in the destination's character set (%1):\n%2",
                            QT_TRANSLATE_N_NOOP("Count", "Nothing was filled: %n translations cannot be stored in the destination's character set (%1):\n%2"))
                      .arg(QString::fromLatin1(model_->Column(parlex::DestinationColumn).codePage->Name()),
                           lines.join(QLatin1Char('\n'))));
        return;
    }
    std::vector<int> rows;
    for (const parlex::memory::FilledEntry& entry : filled.filled)
        rows.push_back(entry.row);
    tableDoor_->Push(std::move(filled.change),
                       CountText(static_cast<qint64>(rows.size()), "fill of %n entry from memory",
                                 QT_TRANSLATE_N_NOOP("Count", "fill of %n entries from memory")));
    // Marked after Push, when the table holds the filled texts the marks are about.
    memoryMarks_.Mark(table_, rows);
    model_->TableChanged();
    // This filter chooses rows by the marks just set, so it is applied again to take in the new
    // ones.
    if (filter_ == parlex::RowFilter::FromMemory)
        ApplyFilter();
    SetStatusText(CountText(static_cast<qint64>(rows.size()), "Filled %n empty translation from memory.",
                            QT_TRANSLATE_N_NOOP("Count", "Filled %n empty translations from memory.")));
}
