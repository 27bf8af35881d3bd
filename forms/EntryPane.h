#pragma once
// The pane under the grid that shows the current row whole: its key, the source text, the
// translation in an editor, the row's problems, the comment lines above the entry in the
// source file and, for a row whose source changed since the translation was made, the
// previous source text with the changed words marked; and the translation memory's
// suggestions for the row, once the window hands them over (ShowSuggestions).
//
// Typing in the translation edits the cell: the text is stored when the focus moves to another
// control of the window, on Enter and before any command, as one undo step, through the same door as the grid's editor
// (TableDoor::StoreText), so it is refused for the same reasons; Escape takes it back. A text of
// TranslationGrid::kLongTextLength characters or more is shown in long-text editors, which
// lay out only the piece in view, and without the highlighting.

#include <QWidget>
#include <optional>
#include <vector>

#include "TableDoor.h"
#include "file_entries.h"
#include "suggestions.h"

class EntryTextBox;
class WindowSpelling;
class LongTextEditor;
class ProblemMarks;
class SuggestionList;
class QFormLayout;
class QLabel;
class QStackedWidget;
class TableModel;

class EntryPane : public QWidget {
    Q_OBJECT

public:
    // None is owned; all outlive the pane.
    EntryPane(const TableModel& model, TableDoor& tableDoor, const ProblemMarks& problems,
              QWidget* parent = nullptr);

    // Shows table row `row`; any other (the header row, one past the table) shows nothing.
    // A translation typed and not stored is dropped.
    void ShowRow(int row);
    int Row() const { return row_; }
    // The row shown again, as the table has it now, the caret kept; a translation typed and not
    // stored stays as it is.
    void Refresh();
    // The row shown again, the translation typed and not stored dropped.
    void TakeBack();
    // The shown row's problems again, when `row` is in firstRow..lastRow.
    void RefreshProblems(int firstRow, int lastRow);

    // Stores the translation typed, if any, as one step. False when it is refused: the text
    // stays, with the focus, and EditRejected has been raised.
    bool CommitEdit();

    // The memory's suggestions for table row `row`, shown while it is the pane's row; the
    // pane's own are dropped whenever it shows another row.
    void ShowSuggestions(int row, std::vector<parlex::memory::Suggestion> suggestions);
    const std::vector<parlex::memory::Suggestion>& Suggestions() const;
    QString SuggestionsText() const;
    // Leaves the suggestions' row out, in a window without a memory.
    void HideSuggestions();
    // The row's source text as UTF-8, as the memory is asked about it.
    std::string SourceUtf8() const;

    // The earlier source the "source changed" marks compare with.
    void SetPreviousSource(parlex::FileEntries earlier);

    // What the pane shows, for the window and its tests.
    QString KeyText() const;
    QString SourceText() const;
    QString TranslationText() const;
    QString ProblemsText() const;
    QString CommentsText() const;
    QString PreviousSourceText() const;
    EntryTextBox* SourceBox() const { return sourceBox_; }
    EntryTextBox* TranslationBox() const { return translationBox_; }
    EntryTextBox* PreviousBox() const { return previousBox_; }
    LongTextEditor* LongSource() const { return longSource_; }
    LongTextEditor* LongTranslation() const { return longTranslation_; }
    // The translation's editor in use for the row: the box or the long-text editor.
    QWidget* TranslationEditor() const;

    // The translation's editor underlines misspelt words by `spelling` (not owned).
    void SetSpelling(WindowSpelling* spelling);

signals:
    void EditRejected(const TextRefusal& refusal, int column);
    void SpellingFailed(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    // A translation was typed and not stored since the row was shown.
    bool Typed() const;
    void ShowKeyAndSource();
    void ShowTranslation();
    void ShowProblems();
    void ShowComments();
    void ShowPreviousSource();
    void SetRowShown(QWidget* field, bool shown);
    void RefuseLineBreak();
    void CommitOnLeaving(QWidget* old, QWidget* now);

    const TableModel& model_;
    TableDoor& tableDoor_;
    const ProblemMarks& problems_;
    int row_ = 0;
    QString shownTranslation_;  // as the row was shown, or last stored
    std::optional<parlex::FileEntries> previous_;
    QFormLayout* right_ = nullptr;
    QLabel* key_;
    QStackedWidget* sourceStack_;
    QStackedWidget* translationStack_;
    EntryTextBox* sourceBox_;
    EntryTextBox* translationBox_;
    LongTextEditor* longSource_;
    LongTextEditor* longTranslation_;
    QLabel* commentsLabel_;
    QLabel* problemsLabel_;
    EntryTextBox* previousBox_;
    SuggestionList* suggestions_;
    bool committing_ = false;
};
