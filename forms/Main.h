#pragma once
// The main window: two path boxes with their tool buttons, the grid over the translation
// table, the status bar and the menus. Handlers only forward to the form's shared methods;
// the rules they apply live in table/.

#include <QKeySequence>
#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "DialogService.h"
#include "GoToKeyDialog.h"
#include "RecoveryJournal.h"
#include "TableDoor.h"
#include "row_filter.h"
#include "text_search.h"
#include "translation_table.h"

class QAbstractButton;
class QAction;
class QLabel;
class QLineEdit;
class QMargins;
class QMenu;
class QMenuBar;
class QStatusBar;
class QTextBrowser;
class QToolButton;
class QUndoStack;
namespace parlex::exchange {
struct ImportRefusal;
}
class CellEditor;
class WindowMemory;
class EntryPane;
class QSplitter;
class ProblemMarks;
class CharsetMenu;
class SpellingLanguageMenu;
class WindowSpelling;
class RecentPairsMenu;
class TableModel;
class TranslationGrid;
class TAboutForm;
class TFillForm;
class FindBar;
namespace parlex {
struct ReplaceResult;
struct RecentPair;
}

class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    explicit TMainForm(std::unique_ptr<parlex::DialogService> dialogs = parlex::MakeQtDialogService(),
                       QWidget* parent = nullptr);
    ~TMainForm() override;

    // The about box and the fill dialog, made after the main form; the fill dialog is handed
    // the fill of empty destination texts as its action.
    void SetAboutForm(TAboutForm* aboutForm);
    void SetFillForm(TFillForm* fillForm);
    // Files to load once the window stands, as their path boxes and reload commands would
    // (unless a restore after a crash loads its own).
    void SetStartFiles(const QString& source, const QString& destination);
    // The translation memory's file for this window (parlex --memory FILE); without it, the
    // one the settings name, else memory.sqlite in the user's data folder.
    void SetMemoryFile(const QString& path);
    WindowMemory* Memory() const { return memory_.get(); }

    const parlex::TranslationTable& Table() const { return table_; }
    TableModel* Model() const { return model_; }
    TableDoor* Editor() const { return tableDoor_.get(); }
    const ProblemMarks* Problems() const { return problems_; }
    QString StatusText(int panel) const;

    QWidget* Panel1;
    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton4;
    QToolButton* SpeedButton5;
    QToolButton* SpeedButton6;
    QToolButton* SpeedButton7;
    QToolButton* SpeedButton8;
    QStatusBar* StatusBar1;
    QToolButton* SpeedButton9;
    QToolButton* SpeedButton10;
    CellEditor* EditCellEditor1;
    QMenuBar* MainMenu1;
    QMenu* File1;
    QMenu* EditMenu1;
    QAction* Undo1;
    QAction* Redo1;
    QAction* N6;
    QAction* Copysourcetext1;
    QMenu* Show1;
    QAction* Allentries1;
    QAction* Emptytranslations1;
    QAction* Translated1;
    QAction* Changedsinceloadorsave1;
    QAction* Sourcechanged1;
    QAction* Frommemory1;
    QAction* Withproblems1;
    QMenu* Help1;
    QAction* Loadsourcefile1;
    QAction* Relloadsourcefile1;
    QAction* Savesourcefile1;
    QAction* Savesourcefileas1;
    QAction* N1;
    QAction* Loaddestinationfile1;
    QAction* RelLoaddestinationfile1;
    QAction* Savedestinationfile1;
    QAction* Savedestinationfileas1;
    QAction* Exporttranslation1;
    QAction* Importtranslation1;
    QAction* N2;
    QMenu* Recentpairs1;
    QAction* Reopenlastpair1;
    QAction* Quit1;
    QMenu* Fonts1;
    QAction* About1;
    QAction* Setsourcefilefont1;
    QAction* Setdestinationfilefont1;
    CharsetMenu* Characterset1;
    SpellingLanguageMenu* Spellinglanguage1;
    TranslationGrid* XStringGrid1;
    QAction* Manual1;
    QAction* N3;
    QToolButton* SpeedButton11;
    QLabel* Label3;
    QLabel* Label4;
    QMenu* Specialfunctions1;
    QAction* Findnextemptyentry1;
    QAction* Fillallemptyentries1;
    QAction* N4;
    QAction* Setcharset1;
    QAction* N5;
    QAction* Find1;
    QAction* Replace1;
    QAction* Findnext1;
    QAction* Findprevious1;
    QAction* Findpreviousemptyentry1;
    QAction* Gotokey1;
    QAction* Nextproblem1;
    QAction* Comparewithprevioussource1;
    QAction* N7;
    QAction* Nextentry1;
    QAction* Previousentry1;
    QAction* Nextworkentry1;
    QAction* Previousworkentry1;
    QAction* Commitandnextempty1;
    QAction* Addtomemory1;
    QAction* Fillfrommemory1;
    QAction* Insertsuggestion1;
    QAction* Insertsuggestion2;
    QAction* Insertsuggestion3;
    QMenu* Checks1;
    std::vector<QAction*> checkItems_;  // of Checks1, each a check's name
    QAction* Attachglossary1;
    QAction* Detachglossary1;
    FindBar* FindBar1;
    QSplitter* Splitter1;  // the grid over the entry pane
    EntryPane* EntryPane1;

public slots:
    void FormShow();
    void FormResize();
    void FormCloseQuery(bool& CanClose);
    void XStringGrid1SelectCell(int ACol, int ARow);
    void XStringGrid1CurrentCellChanged();
    void XStringGrid1EditRejected(const TextRefusal& refusal, int column);
    void TableStepShown(int column, int row);
    void TableModifiedChanged();
    void XStringGrid1ClipboardKey(QKeySequence::StandardKey key);

    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void SpeedButton8Click();
    // Enter in a path box loads the file it names, as the side's reload command does.
    void Edit1ReturnPressed();
    void Edit2ReturnPressed();
    void SpeedButton9Click();
    void SpeedButton10Click();
    void SpeedButton11Click();
    void Loadsourcefile1Click();
    void Relloadsourcefile1Click();
    void Savesourcefile1Click();
    void Savesourcefileas1Click();
    void Loaddestinationfile1Click();
    void RelLoaddestinationfile1Click();
    void Savedestinationfile1Click();
    void Savedestinationfileas1Click();
    void Exporttranslation1Click();
    void Importtranslation1Click();
    void Reopenlastpair1Click();
    void Quit1Click();
    void Undo1Click();
    void Redo1Click();
    void Copysourcetext1Click();
    void Allentries1Click();
    void Emptytranslations1Click();
    void Translated1Click();
    void Changedsinceloadorsave1Click();
    void Sourcechanged1Click();
    void Frommemory1Click();
    void Addtomemory1Click();
    void Fillfrommemory1Click();
    void Insertsuggestion1Click();
    void Insertsuggestion2Click();
    void Insertsuggestion3Click();
    void Withproblems1Click();
    void Setsourcefilefont1Click();
    void Setdestinationfilefont1Click();
    void Findnextemptyentry1Click();
    void Fillallemptyentries1Click();
    void Setcharset1Click();
    void Characterset1Show();
    void Characterset1Chosen(std::string_view name);
    void Spellinglanguage1Show();
    void Spellinglanguage1Chosen(const QString& name);
    void Manual1Click();
    void About1Click();
    void Find1Click();
    void Replace1Click();
    void Findnext1Click();
    void Findprevious1Click();
    void Findpreviousemptyentry1Click();
    void Gotokey1Click();
    void Nextproblem1Click();
    void Comparewithprevioussource1Click();
    void Nextentry1Click();
    void Previousentry1Click();
    void Nextworkentry1Click();
    void Previousworkentry1Click();
    void Commitandnextempty1Click();
    void Checks1Click();
    void Attachglossary1Click();
    void Detachglossary1Click();
    void FindBar1Closed();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Main.cpp: building the window and its start state.
    void BuildPanel();
    void BuildGrid();
    // After the checks: the pane shows their problems.
    void BuildPane();
    void RememberPaneSize();
    void BuildStatusBar();
    void BuildMenus();
    void BindHandlers();
    void FollowHistory(QAction* item, const QString& verb, void (QUndoStack::*canChanged)(bool),
                       void (QUndoStack::*textChanged)(const QString&));
    void Bind(QAction* item, void (TMainForm::*handler)());
    void Bind(QAbstractButton* button, void (TMainForm::*handler)());
    void Bind(QLineEdit* box, void (TMainForm::*handler)());
    void Guarded(const std::function<void()>& handler);
    bool TakeDroppedFile(QLineEdit* pathBox, QEvent* event);
    void InitMainWindow();
    void SetStatusText(const QString& text);
    void AdjustColumnWidths();
    void ShowLineNumber();
    void ShowSelectedCell(int column, int row);
    void ShowLineBreakRefused();
    void ShowCell(int column, int row);
    void ShowStartCell();
    void StepHistory(bool back);
    void ShowModified();

    // MainFileCommands.cpp: loading and saving either side.
    void BrowseLanguageFile(int column);
    // Both true when the file was loaded.
    bool ReloadFile(int column);
    bool LoadFile(int column);
    // Says, in a message and the status bar, which files the reads of a load found
    // half-written by an interrupted save and mended.
    void ReportMends();
    void ApplyLoadedEntries(int column);
    // A path box's save asks before creating a file; a file chosen in the dialog was confirmed
    // there, unless the ".lang" extension made it another file.
    enum class SaveTarget { PathBox, Chosen, Renamed };
    // True when the file was written.
    bool SaveLanguageFile(const QString& path, int column, SaveTarget target = SaveTarget::PathBox);
    bool SaveLanguageFileAs(int column);
    QLineEdit* PathBox(int column) const;
    bool StoreEditOutside(int column);
    bool EndEditAndFocus(QLineEdit* pathBox);
    static QString KeptAsideNote(const parlex::CarryResult& carried);
    void EnableSourceCommands();
    void EnableDestinationCommands();

    // MainSafeguards.cpp: the questions that keep work and files from being lost.
    bool AskNo(const QString& question);
    QString UnsavedChangesLine(int column) const;
    QString QuitQuestion() const;
    bool MayQuit();
    bool SideUnsaved(int column) const;
    bool SaveSide(int column);
    QString ReloadQuestion(int column, const QString& question) const;
    bool ConfirmSave(const QString& path, int column, SaveTarget target);
    void RememberSide(int column, const QString& path, const parlex::FileIdentity& identity);

    // MainExchange.cpp: PO and XLIFF export and import.
    std::optional<QString> ChooseExchangeFile(bool forExport);
    QString ExportFileName() const;
    QString DestinationFilePath() const;
    void ExportTranslation();
    void ImportTranslation();
    void ShowImportRefusals(const std::vector<parlex::exchange::ImportRefusal>& refusals);
    void ShowError(const QString& message);

    // MainRecovery.cpp: the crash journal and the restore at start-up.
    void StartJournal();
    void ShowJournalProblem();
    void WarnIfRecoveryOff();
    bool OfferRecovery();
    parlex::BoxAnswer AskRecovery(const RecoveryJournal::Leftover& leftover);
    void LoadStartFiles();
    // False when a file could not be loaded: nothing is restored and the leftover stays.
    bool Restore(const RecoveryJournal::Leftover& leftover);

    // MainEditCommands.cpp: copy source, the state filter and the progress in the status bar.
    void CopySourceText();
    // One step, or the refusal shown as an edit's is.
    void StoreIntoCell(int row, const QString& text, const QString& what);
    void ChooseFilter(parlex::RowFilter filter);
    // The rows of filter_ shown again, the current cell kept on its row or the nearest shown.
    void ApplyFilter();
    QAction* FilterItem(parlex::RowFilter filter) const;
    void ShowProgress();

    // MainClipboard.cpp: the grid's clipboard keys over the selected block of cells.
    void CopySelection();
    void CutSelection();
    void PasteIntoSelection();
    QString SelectedText() const;
    // The table rows of the selected destination cells; none, and the status bar says where
    // pasting and cutting work, when the selection holds no destination cell.
    std::vector<int> SelectedDestinationRows();
    // Each text into the destination cell of its row, as one step, or nothing and the refusal
    // shown. The step is named `oneCell` with the row's key for %1 when there is one text,
    // else `cells` with the number of cells changed.
    void StoreIntoCells(const std::vector<std::pair<int, QString>>& texts, const QString& oneCell,
                        const QString& cells);

    // MainSpecialCommands.cpp: fonts, character set, search, fill, help.
    void ApplyIntlFont(int column);
    void ShowStep(int column, int row);
    void ChooseColumnFont(int column);
    void UpdateCharset();
    // Writes `name` into the INTL_CHARSET rows as one step and applies it as UpdateCharset does.
    void ChooseCharset(std::string_view name);
    void FindNextEmptyEntry();
    // False when the text is refused (and the refusal shown): nothing is filled.
    bool FillEmptyEntries(const QString& text);
    void ShowManual();
    void ShowManualWindow(const QString& manual);
    // `text` is the refused text: for the destination, the refusal names the character sets
    // that could hold it.
    void ShowUnencodable(const std::vector<char32_t>& characters, int column, const QString& text);

    // MainFind.cpp: the find bar, replace, the previous empty entry and Go to key.
    parlex::TextSearch MakeSearch(const parlex::SearchQuery& query) const;
    void OpenFindBar(bool replacing);
    void CloseFindBar();
    void FindText(parlex::SearchDirection direction);
    // False when nothing matched (and the status says so).
    bool FindAndShow(const parlex::TextSearch& search, parlex::SearchDirection direction);
    void ReplaceInCurrentRow();
    void ReplaceEverywhere();
    // True when the replacing was refused: the refusal is shown.
    bool ShowReplaceRefused(const parlex::ReplaceResult& result);
    void FindPreviousEmptyEntry();
    void GoToKey();
    GoToKeyDialog::Matches KeysHolding(const QString& typed) const;

    // MainChecks.cpp: the problem marks of the translation checks, Next problem and the
    // comparison with an earlier source.
    void StartChecks();
    void NextProblem();
    void CompareWithPreviousSource();
    void ShowProblemCount();
    void ShowMarkedRows(int firstRow, int lastRow);

    // MainCheckList.cpp: the checks switched on and off, the glossary and the limits file.
    void BuildCheckList();
    void FollowCheckList();
    void FollowPairChecks();
    void AttachGlossary();
    void DetachGlossary();

    // MainSpelling.cpp: the destination's dictionary, its menu and the editors' underlines.
    void StartSpelling();
    // After a load or save of the destination at `path`: its dictionary; the status bar's
    // note on a missing one (" No spelling dictionary for ...") or empty.
    QString FollowSpelling(int column, const QString& path);
    void ChooseSpellingLanguage(const QString& name);
    void ShowSpellingFailure(const QString& message);

    // MainRecentPairs.cpp: the pairs of files worked on last.
    void BuildRecentPairs();
    // After a side was loaded or saved: the pair, when both sides have a file, goes first.
    void RecordPair();
    void OpenPair(const parlex::RecentPair& pair);
    void ReopenLastPair();
    // At a start without files: names the pair Ctrl+R opens, when there is one.
    void ShowReopenHint();

    // MainLayout.cpp: the window's place and size and the columns' widths, kept across runs.
    void PlaceWindow();
    void PlaceFirstWindow(const QMargins& frame);
    void KeepOnScreen();
    void SaveLayout() const;
    void FollowColumnResize();

    // MainMemory.cpp: the translation memory: suggestions, adding to it, filling from it.
    void AskSuggestions(int row);
    void InsertSuggestion(std::size_t index);
    void AddToMemory();
    // The pairs of a source file chosen by the translator: the translations beside it, or one.
    std::vector<std::pair<QString, QString>> PairsToAdd(const QString& source);
    void FillFromMemory();
    void AddSavedDestination();
    // After a load: the pair's translations are a memory at once (up to a size; a larger pair
    // with its first save), and the current row is asked about.
    void UseLoadedPairAsMemory();
    // The translations a step wrote go into the memory at once, no save needed; a step of many
    // cells (a fill, an import) waits for the save.
    void AddChangedTranslations(const parlex::TableChange& change);
    void ShowMemoryAdded(const QString& failure);
    // The destination file's language tag: kept in the settings, else guessed from its name,
    // else (when `ask`) asked once; empty when there is none.
    std::string DestinationLanguage(const QString& path, bool ask);
    std::string LanguageOfDestination(const QString& path, bool ask);

    // MainNavigation.cpp: the translator's moves from entry to entry; each stores an open edit
    // first and ends with the destination cell current and the grid's focus.
    void StepEntry(int step);
    void StepWorkEntry(bool forward);
    void CommitAndNextEmpty();

    std::unique_ptr<parlex::DialogService> dialogs_;
    std::unique_ptr<TableDoor> tableDoor_;  // the table's owner and its one writer
    const parlex::TranslationTable& table_;
    std::unique_ptr<RecoveryJournal> journal_;
    TableModel* model_ = nullptr;
    ProblemMarks* problems_ = nullptr;
    WindowSpelling* spelling_ = nullptr;  // a child made after model_, so it outlives the model reading it
    // Each side's file as last loaded or saved, by column: where it is and what it held.
    struct Side {
        QString path;
        parlex::FileIdentity identity;
    };
    Side sides_[parlex::TranslationTable::kColumnCount];
    QLabel* statusPanels_[4] = {};  // the status text, the line number, the progress, the problems
    TAboutForm* aboutForm_ = nullptr;
    TFillForm* fillForm_ = nullptr;
    QTextBrowser* manualWindow_ = nullptr;  // a child window, made when first needed
    parlex::FileDialogSetup OpenDialog1;
    parlex::FileDialogSetup SaveDialog1;
    bool shown_ = false;
    parlex::RowFilter filter_ = parlex::RowFilter::AllEntries;
    QString startFiles_[parlex::TranslationTable::kColumnCount];
    std::unique_ptr<RecentPairsMenu> recentPairs_;
    QLabel* journalPanel_ = nullptr;  // shown while unsaved changes are not kept for recovery
    // Column c is columnParts_[c] / columnWhole_ of the width the window leaves the columns.
    int columnParts_[parlex::TranslationTable::kColumnCount] = {1, 1, 1};
    int columnWhole_ = 3;
    bool adjustingColumns_ = false;  // the widths are being set, not dragged
    bool firstWindow_ = false;       // no layout was remembered: the window takes the designed one
    QString exportExtension_ = QStringLiteral(".po");  // of the last export's file
    std::unique_ptr<WindowMemory> memory_;
    parlex::TextMarks memoryMarks_;  // the rows "Fill from memory" filled
    std::pair<QString, std::string> knownLanguage_;  // a destination's path and its language
    std::string pairRules_;  // the limits file and the glossary as FollowPairChecks read them last
};
