#pragma once
// The one way into the translation table. Every change the window makes to the table goes
// through here: the change is written, counted in the change marks, offered to the crash
// journal (CellsChanged) and shown by the view. Translator actions become undo steps; loads
// and clears are not undoable and empty the history. The door owns the table; everyone
// else sees it through Table(), read-only.

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <string>
#include <string_view>
#include <vector>

#include "change_marks.h"
#include "entry_comments.h"
#include "file_identity.h"
#include "io_result.h"
#include "key_carry.h"
#include "table_change.h"
#include "text_rules.h"
#include "translation_progress.h"
#include "translation_table.h"

class TableModel;

// Why StoreText did not store a text. Neither part set: stored, or equal to the shown text.
struct TextRefusal {
    // Position in the text of its first CR or LF (see parlex::HoldsLineBreak), or -1.
    qsizetype lineBreakAt = -1;
    // Characters the column's code page cannot hold; looked for only in a text without breaks.
    std::vector<char32_t> unencodable;
    // The text refused for those characters.
    QString text;

    bool Refused() const { return lineBreakAt >= 0 || !unencodable.empty(); }
};

class TableDoor : public QObject {
    Q_OBJECT

public:
    explicit TableDoor(QObject* parent = nullptr);
    // The view told of every change; not owned, set before the first change.
    void SetView(TableModel* model) { model_ = model; }

    const parlex::TranslationTable& Table() const { return table_; }
    const parlex::ChangeMarks& Marks() const { return marks_; }
    // The translated entries, counted as parlex-cli stats counts, up to date after every change.
    const parlex::TranslationProgress& Progress() const { return progress_; }
    QUndoStack* History() { return &history_; }
    // Bytes the undo history keeps alive for its steps' cells.
    std::size_t HistoryFootprint() const;

    // One undo step named `what` ("edit", "fill of 178 empty entries"): applied now, undone
    // and redone by the history. An empty change is no step.
    void Push(parlex::TableChange change, const QString& what);
    // The in-place editor's commit: `text` encoded with the column's code page becomes one
    // edit step; what it shares with the cell's text at its start and end keeps the cell's
    // bytes, those the code page does not define among them (TableModel::EditableCell). A
    // text equal to that shown for editing changes nothing.
    // A text with a line break, or with characters the code page lacks, is not stored.
    // The step is named `what` with the row's key for %1.
    TextRefusal StoreText(int column, int row, const QString& text,
                          const QString& what = QStringLiteral("edit of %1"));

    // Loads: the table as the file gives it, the history emptied, the column's marks cleared.
    // A source read takes the destination texts along to their keys' new rows; what the new
    // source lacks is kept aside (KeptAside()).
    parlex::IoResult LoadSource(const std::string& path, parlex::FileIdentity* identity,
                                parlex::CarryResult* carried);
    parlex::IoResult LoadDestination(const std::string& path, parlex::FileIdentity* identity);
    // Empties the column; not undoable, empties the history.
    void ClearColumn(int column);
    // The header row's captions, shown as they are whatever the column's character set; no
    // change of the files.
    void SetHeaders(const QString& source, const QString& destination);
    // The column now matches its file: its marks go.
    void MarkSaved(int column);

    const std::vector<parlex::KeptAsideTranslation>& KeptAside() const { return aside_; }
    // The comment lines above the entries of the source as last loaded, by row; none once the
    // column is cleared.
    const std::vector<parlex::EntryComment>& SourceComments() const { return comments_; }
    // Some cell differs from its file, or a translation is kept aside: quitting would lose it.
    bool Unsaved() const { return marks_.AnyMarked() || !aside_.empty(); }

signals:
    // A load or a clear is about to replace cells: what refers to rows must settle now.
    void LoadStarting();
    // After every write of cells by a step, its undo or its redo. Not raised by loads.
    void CellsChanged(const parlex::TableChange& change);
    // An undo or a redo changed cells; (column, row) is the first of them.
    void StepShown(int column, int row);
    // Unsaved() may have changed.
    void ModifiedChanged();
    // After every change of cells, a load's included: Progress() may have changed.
    void ProgressChanged();
    // A load or a clear has replaced cells (not raised by steps): what chose rows by their
    // texts chooses again.
    void Loaded();

private:
    friend class TableStep;
    void Run(const parlex::TableChange& change, bool forward, bool show);
    void ShowChanged(const parlex::TableChange& change);
    void AfterLoad(int column);
    void ForgetMarks(int column);

    parlex::TranslationTable table_;
    TableModel* model_ = nullptr;
    parlex::ChangeMarks marks_;
    parlex::TranslationProgress progress_;
    QUndoStack history_;
    std::vector<parlex::KeptAsideTranslation> aside_;
    std::vector<parlex::EntryComment> comments_;
};
