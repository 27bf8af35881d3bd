#pragma once
// The main window's grid: a table view over TableModel with one shared in-place editor.
//
// The header row and the key column behave as fixed cells: never current, never edited.
// Editing is the grid's own (no item delegates): the editor remembers the cell it was opened
// on, and its text goes into that cell only, through TableDoor::StoreText.
// The grid takes part in input methods: a composition (a dead key, Compose, an input method's
// preedit) over the current cell opens the editor with the composed text.

#include <QItemSelectionRange>
#include <QKeySequence>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QTableView>
#include <QTimer>
#include <vector>

#include "LongTextEditor.h"
#include "TableDoor.h"
#include "word_diff.h"

class TableModel;
class WindowSpelling;

// The in-place editor, laid borderless over the cell being edited. It holds a text of any
// length, so a long cell opens and commits whole; the grid opens a cell of
// TranslationGrid::kLongTextLength characters or more in its LongTextEditor instead.
class CellEditor : public QLineEdit {
    Q_OBJECT

public:
    explicit CellEditor(QWidget* parent);

    // Shaping joins Arabic letters and sets marks on their letters (Hebrew, Thai, Vietnamese);
    // unshaped, Arabic letters stand apart. Shaping takes several times the line edit's cost
    // of laying out its text, which is why a long text is shown unshaped
    // (TranslationGrid::kShapedLength; LongCellTest.LongCellsOpenAndCommitWithin100Milliseconds
    // holds a keystroke below the length to its budget).
    void SetShaped(bool shaped);
    // Misspelt words of the text are underlined as it is typed, and offered their suggestions
    // in the context menu, by `spelling` (not owned) against `source`, the row's source text;
    // only while `checked` (a destination cell) and below TranslationGrid::kShapedLength
    // characters, and never during an input method's composition.
    void SetSpelling(WindowSpelling* spelling) { spelling_ = spelling; }
    void CheckSpellingAgainst(const QString& source, bool checked);
    // Underlines the misspelt words of the text as it is now.
    void Underline();
    const std::vector<parlex::TextRange>& Underlined() const { return underlined_; }

signals:
    void SpellingFailed(const QString& message);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void ShowUnderlines(std::vector<parlex::TextRange> ranges);

    WindowSpelling* spelling_ = nullptr;
    QString source_;
    bool checked_ = false;
    bool composing_ = false;
    std::vector<parlex::TextRange> underlined_;
    QTimer underlineTimer_;
};

class TranslationGrid : public QTableView {
    Q_OBJECT

public:
    static constexpr int kDefaultRowHeight = 24;
    // The length from which an edit opens in the long-text editor. The line edit lays out its
    // whole text on each change, so its cost grows with the text, where the long-text editor
    // lays out only what it shows; below this length the line edit stays within the budget
    // LongCellTest.LongCellsOpenAndCommitWithin100Milliseconds holds both to.
    static constexpr int kLongTextLength = 10000;
    // The length from which the line edit shows a text unshaped (see CellEditor::SetShaped).
    static constexpr int kShapedLength = 5000;

    explicit TranslationGrid(QWidget* parent = nullptr);
    ~TranslationGrid() override;

    // Neither is owned; the editor is the grid's way of storing an edit.
    void SetTableModel(TableModel* model, TableDoor* tableDoor);
    // The editors underline misspelt translations by `spelling` (not owned).
    void SetSpelling(WindowSpelling* spelling);
    // The line edit, also when the open edit is in the long-text editor; the window sets the
    // column's font and colours on it, and the long-text editor takes them over.
    CellEditor* Editor() const { return editor_; }
    LongTextEditor* LongEditor() const { return longEditor_; }
    // The widget of the open (or last) edit: Editor() or LongEditor().
    QWidget* EditorWidget() const;

    // The current cell in table coordinates (row 0 is the header row).
    int CurrentColumn() const;
    int CurrentRow() const;
    // Each moves the current cell when the value differs, raising CellSelected. A row the
    // model's filter hides is shown first: the commands go to rows of the whole table.
    void SetCurrentColumn(int column);
    void SetCurrentRow(int row);

    // The block of selected cells that holds the current cell, in model rows and columns; the
    // current cell alone when the selection does not hold it. Never holds a key cell.
    QItemSelectionRange SelectedBlock() const;

    bool IsEditing() const { return editIndex_.isValid(); }
    // The table column of the open edit, or -1.
    int EditColumn() const { return IsEditing() ? editIndex_.column() : -1; }
    // Stores the open edit's text in its cell and closes it. False when the text cannot be
    // stored: the edit then stays open, with its text (a line break in it selected), and
    // EditRejected has been raised, once for this attempt.
    bool CommitEdit();
    // Closes an open edit without storing anything.
    void DiscardEdit();
    // Lays an open edit's editor over its cell again.
    void PlaceEditor();

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    // A cell was selected: by a move of the current cell or by a mouse press on any cell,
    // header and key cells included (those move nothing).
    void CellSelected(int column, int row);
    void CurrentCellChanged(int column, int row);
    void EditRejected(const TextRefusal& refusal, int column);
    // Copy, Cut or Paste pressed over a text cell while no edit is open: the window carries it
    // out. Inside the open editor these keys are the editor's own.
    void ClipboardKey(QKeySequence::StandardKey key);
    // Adding a word to the word list failed.
    void SpellingFailed(const QString& message);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;

private:
    bool ShowEditor(const QString& text);
    void OpenEditor(const QString& text, bool selectAll);
    void EditCellText(const QModelIndex& cell);
    void EndComposition();
    void CloseEditor();
    void SelectCurrent();
    void MoveCurrentTo(const QModelIndex& target);
    bool HandleEditorKey(QKeyEvent* event);
    bool HandleHeaderPress(QMouseEvent* event);
    void OnFocusChanged(QWidget* old, QWidget* now);
    QString EditorText() const;
    void MatchLongEditor();
    void UseReadableSelection();
    // Calls `action` with the editor of the open edit; both editors have the line edit's names.
    template <typename Action>
    decltype(auto) WithEditor(Action&& action) const
    {
        return longText_ ? action(longEditor_) : action(editor_);
    }

    TableModel* model_ = nullptr;
    TableDoor* tableDoor_ = nullptr;
    WindowSpelling* spelling_ = nullptr;
    CellEditor* editor_;
    LongTextEditor* longEditor_;
    bool longText_ = false;  // the edit is in longEditor_
    QPersistentModelIndex editIndex_;
    // The editor shows a composition that began over the current cell while the grid keeps
    // the focus: moving the focus would end the composition. Cleared when it commits.
    bool composing_ = false;
};
