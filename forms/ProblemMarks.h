#pragma once
// The problems the translation checks find in each row of the window's table, kept up to
// date: a step's rows are checked again as it is applied, undone or redone, and the rows of a
// load are checked in slices on the GUI thread between the window's events, so that typing
// never waits for more than one slice (parlex-window-bench's "translation checks of the load's
// rows" shows how long a load's checks take and how soon a key typed meanwhile is answered).
// Only problems count (parlex::IsProblem): empty translations are the empty-entry commands'
// business. Misspelt words of a translation (the spelling library's) count as one problem of
// its row: an edited row is spelt on the spot, the rows of a whole check by a few workers in
// the background, from copies of their texts taken a batch at a time in the slices
// (ProblemMarksSpelling.cpp). A "source changed" mark
// (parlex::SourceChangeMarks) counts as one problem of its row.

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "ProblemChecks.h"
#include "file_entries.h"
#include "background_speller.h"
#include "row_speller.h"
#include "row_filter.h"
#include "table_change.h"
#include "translation_checks.h"
#include "translation_table.h"

class TableModel;
class WindowSpelling;

class ProblemMarks : public QObject {
    Q_OBJECT

public:
    // A problem as the window shows it: the check's name and its detail.
    struct Shown {
        QString check;
        QString detail;
    };
    struct Hit {
        int row;
        bool wrapped;  // found above the row the search started from
    };

    // The checks read each column with the code page `model` shows it in. Neither is owned;
    // both must outlive this object.
    ProblemMarks(const parlex::TranslationTable& table, const TableModel& model, QObject* parent = nullptr);

    // After a load: every mark goes and the whole table is checked again, in the background.
    void CheckAll();
    // After a step: its rows checked again now; a step of many rows starts a whole check.
    void CheckChange(const parlex::TableChange& change);
    // A column shown in another code page or face than the checks read it with: a whole check.
    void FollowCodePages();
    // The checks switched off (spelling among them), the limits file's rules and the
    // glossary: a whole check.
    void SetSkipped(parlex::CheckSet skipped);
    parlex::CheckSet Skipped() const { return checks_.Skipped(); }
    void SetRules(parlex::CheckLimits limits, parlex::Glossary glossary);
    const parlex::CheckLimits& Limits() const { return checks_.Limits(); }
    const parlex::Glossary& Glossary() const { return checks_.Glossary(); }
    // The translations' spelling is checked with `spelling`'s dictionary and words (not owned;
    // it outlives this object), as one more problem of a row; null checks none. Call again
    // whenever they change: a whole check follows.
    void SetSpelling(const WindowSpelling* spelling);
    // See SourceChangeMarks::Compare; the marked rows' problems are counted again now.
    // Returns the number of rows marked.
    int CompareSource(const parlex::FileEntries& earlier);
    const parlex::SourceChangeMarks& SourceChanges() const { return sourceChanges_; }

    // A whole check is under way: ProblemCount() and the marks are not final.
    // The dictionary being opened counts: its marks are still to come.
    bool Checking() const;
    // Ends a whole check under way, in one go.
    void FinishChecking();
    int ProblemCount() const { return problemCount_; }
    bool HasProblems(int row) const;
    // The row's problems as they are now, checked on the spot.
    std::vector<Shown> ProblemsOf(int row) const;
    // The next row below `row` with problems, else the first from the top, `row` itself
    // included; nothing when no row has any.
    std::optional<Hit> NextProblem(int row) const;

signals:
    // The marks of rows firstRow..lastRow may have changed.
    void RowsMarked(int firstRow, int lastRow);
    // ProblemCount() or Checking() changed.
    void CountChanged();

private:
    void MakeChecker();
    void Recheck();
    void StartWholeCheck();
    void CheckSlice();
    // True when the row's count changed.
    bool CheckRow(int row);
    int CountProblems(int row) const;

    // ProblemMarksSpelling.cpp
    // Whether the row's translation is spelt in the window at all.
    bool Spelt(int row) const;
    // The row spelt now, on this thread. True when its mark changed.
    bool SpellRow(int row);
    bool SetMisspelt(int row, bool misspelt);
    // The spelling of the whole check under way: a finished batch taken, the next started.
    // True when every row is spelt.
    bool AdvanceSpelling();
    // Every row of the whole check spelt before this returns.
    void FinishSpelling();
    void StartBatch(int rowsAtMost);
    void TakeBatch(bool wait);
    void DropSpelling();

    const parlex::TranslationTable& table_;
    const TableModel& model_;
    // Scratch state of every check, ProblemsOf's included: not part of what this object holds.
    mutable ProblemChecks checks_;
    const WindowSpelling* spelling_ = nullptr;
    mutable std::unique_ptr<parlex::spelling::RowSpeller> speller_;  // null without a dictionary
    std::unique_ptr<parlex::spelling::BackgroundSpeller> background_;  // null without a dictionary
    std::vector<std::uint8_t> misspelt_;  // by table row: the translation holds misspelt words
    int nextSpeltRow_ = 1;                // of the whole check under way
    std::vector<int> batchRows_;          // the rows of the batch under way
    std::vector<int> spotSpelt_;          // rows spelt on the spot since the batch began
    mutable std::vector<parlex::Finding> findings_;
    int checkedCharsets_[parlex::TranslationTable::kColumnCount] = {};
    QString checkedFaces_[parlex::TranslationTable::kColumnCount];
    parlex::SourceChangeMarks sourceChanges_;
    std::vector<std::uint8_t> counts_;  // problems by table row
    int problemCount_ = 0;
    QTimer checkTimer_;
    int nextRow_ = 1;  // of the whole check under way
};
