/*
 * Keeps two marks per table row, a problem count in counts_ and a misspelt flag in misspelt_, with
 * problemCount_ as the running total of both. A whole check sets nextRow_ and nextSpeltRow_ back
 * to 1, and a timer then moves both forward in short slices on the GUI thread. Small steps bypass
 * the timer and check their rows directly. Marks are adjusted by their difference from the old
 * value, so a new check can run over old marks without clearing the counts first.
 */
#include "ProblemMarks.h"

#include <algorithm>
#include <chrono>

#include "CheckCaption.h"
#include "TableModel.h"
#include "WindowSpelling.h"

namespace {

// A whole check runs in slices of this length: a key pressed meanwhile waits at most that
// long, with a slice of the journal's, inside the few milliseconds an edit's commit may take.
// Rows are checked this many at a time between looks at the clock.
constexpr std::chrono::milliseconds kSliceLength{1};
constexpr int kRowsBetweenClockLooks = 256;
// A step of more cells is checked as a whole check, in slices, rather than on the spot.
constexpr std::size_t kCellsCheckedOnTheSpot = 2048;
// How often a whole check whose rows are all checked looks whether the spelling's batch is done.
constexpr std::chrono::milliseconds kSpellingLooks{5};

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

ProblemMarks::ProblemMarks(const parlex::TranslationTable& table, const TableModel& model, QObject* parent)
    : QObject(parent), table_(table), model_(model)
{
    checkTimer_.setInterval(0);
    connect(&checkTimer_, &QTimer::timeout, this, &ProblemMarks::CheckSlice);
    MakeChecker();
}

// Records the charsets and faces the checks are made for, which FollowCodePages compares later,
// and rebuilds the checks and spellers. It starts no check itself; callers follow it with
// StartWholeCheck where marks have to be renewed.
void ProblemMarks::MakeChecker()
{
    for (int column = 0; column < parlex::TranslationTable::kColumnCount; ++column) {
        checkedCharsets_[column] = model_.Column(column).charset;
        checkedFaces_[column] = model_.Column(column).font.family();
    }
    checks_.Make(model_);
    checks_.Build(table_);
    // Must come before the resets: it waits for a batch still running in background_ and takes the
    // old spelling marks out of problemCount_.
    DropSpelling();
    speller_.reset();
    background_.reset();
    const bool spells = spelling_ && !checks_.Skipped().Has(parlex::CheckKind::Spelling);
    const parlex::spelling::Dictionary* dictionary = spells ? spelling_->CurrentDictionary() : nullptr;
    // Without a dictionary both spellers stay null, which makes Spelt() false for every row and
    // AdvanceSpelling() report itself done.
    if (!dictionary)
        return;
    const parlex::CodePage& source = *model_.Column(parlex::SourceColumn).codePage;
    const parlex::CodePage& destination = *model_.Column(parlex::DestinationColumn).codePage;
    speller_ = std::make_unique<parlex::spelling::RowSpeller>(source, destination, *spelling_->Checker(), spelling_->Accepted());
    background_ = std::make_unique<parlex::spelling::BackgroundSpeller>(
        *dictionary, parlex::CodePageCharacters::Of(source), parlex::CodePageCharacters::Of(destination),
        spelling_->Accepted());
}

void ProblemMarks::SetSpelling(const WindowSpelling* spelling)
{
    spelling_ = spelling;
    MakeChecker();
    StartWholeCheck();
}

void ProblemMarks::CheckAll()
{
    // Ends a running batch and discards its result, so that words of the table before the load
    // cannot mark rows of the new one.
    DropSpelling();
    counts_.assign(static_cast<std::size_t>(std::max(table_.RowCount(), 1)), 0);
    misspelt_.assign(counts_.size(), 0);
    problemCount_ = 0;
    checks_.Build(table_);
    StartWholeCheck();
    emit RowsMarked(1, table_.RowCount() - 1);
}

// counts_ is kept: the old marks stay visible until the slices reach their rows, and CheckRow then
// corrects the total by the difference.
void ProblemMarks::Recheck()
{
    MakeChecker();
    StartWholeCheck();
    emit RowsMarked(1, table_.RowCount() - 1);
}

void ProblemMarks::SetSkipped(parlex::CheckSet skipped)
{
    checks_.SetSkipped(skipped);
    Recheck();
}

void ProblemMarks::SetRules(parlex::CheckLimits limits, parlex::Glossary glossary)
{
    checks_.SetLimits(std::move(limits));
    checks_.SetGlossary(std::move(glossary));
    Recheck();
}

void ProblemMarks::StartWholeCheck()
{
    // A batch still running is waited for and taken, because the next StartBatch clears
    // batchRows_, without which its result could not be matched to rows.
    TakeBatch(true);
    nextRow_ = 1;
    nextSpeltRow_ = 1;
    // Also sets the interval back to 0, which CheckSlice raises to 5 ms when only spelling is
    // left.
    checkTimer_.start(0);
    emit CountChanged();
}

void ProblemMarks::FollowCodePages()
{
    for (int column = 0; column < parlex::TranslationTable::kColumnCount; ++column) {
        if (checkedCharsets_[column] != model_.Column(column).charset ||
            checkedFaces_[column] != model_.Column(column).font.family()) {
            MakeChecker();
            StartWholeCheck();
            return;
        }
    }
}

// The checks across rows learn the step's rows first; the rows whose findings that may
// change are checked again with them.
void ProblemMarks::CheckChange(const parlex::TableChange& change)
{
    if (change.CellCount() > kCellsCheckedOnTheSpot) {
        checks_.Build(table_);
        StartWholeCheck();
        return;
    }
    std::vector<int> touched;
    change.ForEachCell([&](int, int row) { checks_.Update(row, touched); });
    // A step that changes both cells of row 7 puts 7 in the list twice; sorting and unique leave
    // one check per row.
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    // Even a small step can touch many rows through the table-wide checks. They are already
    // updated here, so no Build is needed, unlike above.
    if (touched.size() > kCellsCheckedOnTheSpot) {
        StartWholeCheck();
        return;
    }
    const int before = problemCount_;
    for (const int row : touched)
        if (CheckRow(row))
            emit RowsMarked(row, row);
    // Only the step's own rows are spelt again: the other touched rows have new findings but
    // unchanged texts.
    change.ForEachCell([&](int, int row) {
        if (SpellRow(row))
            emit RowsMarked(row, row);
    });
    if (problemCount_ != before)
        emit CountChanged();
}

void ProblemMarks::CheckSlice()
{
    const auto end = std::chrono::steady_clock::now() + kSliceLength;
    // Row 0 is never checked, so a lastMarked of 0 means that no mark changed in this slice.
    int firstMarked = table_.RowCount(), lastMarked = 0;
    while (nextRow_ < table_.RowCount() && std::chrono::steady_clock::now() < end) {
        // With a RowCount() of 600 the groups end before rows 257, 513 and 600; a slice can
        // overrun its time by one group.
        const int last = std::min(table_.RowCount(), nextRow_ + kRowsBetweenClockLooks);
        for (; nextRow_ < last; ++nextRow_) {
            if (CheckRow(nextRow_)) {
                firstMarked = std::min(firstMarked, nextRow_);
                lastMarked = nextRow_;
            }
        }
    }
    if (lastMarked != 0)
        emit RowsMarked(firstMarked, lastMarked);
    const bool checked = nextRow_ >= table_.RowCount();
    // AdvanceSpelling stands first so that it runs in every slice, also while rows are still to be
    // checked. The timer stops before the signal, since Checking() reads it.
    if (AdvanceSpelling() && checked) {
        checkTimer_.stop();
        emit CountChanged();
        return;
    }
    // Only the background's batches left: looked at now and then rather than at every turn.
    checkTimer_.setInterval(checked ? kSpellingLooks : std::chrono::milliseconds(0));
}

void ProblemMarks::FinishChecking()
{
    if (!Checking())
        return;
    // Rows above this one were announced by their own slices, and the spelling batches announce
    // theirs in TakeBatch.
    const int first = nextRow_;
    for (; nextRow_ < table_.RowCount(); ++nextRow_)
        CheckRow(nextRow_);
    FinishSpelling();
    checkTimer_.stop();
    emit RowsMarked(first, table_.RowCount() - 1);
    emit CountChanged();
}

// Leaves misspelt words out, as they are counted separately through misspelt_. Two problem
// findings and a source change mark give 3.
int ProblemMarks::CountProblems(int row) const
{
    findings_.clear();
    checks_.Checker().Check(table_, row, findings_);
    const auto problems = std::count_if(findings_.begin(), findings_.end(),
                                        [](const parlex::Finding& finding) { return parlex::IsProblem(finding.kind); });
    return static_cast<int>(problems) + (sourceChanges_.IsMarked(table_, row) ? 1 : 0);
}

bool ProblemMarks::CheckRow(int row)
{
    if (row < 1 || row >= table_.RowCount())
        return false;
    if (counts_.size() < static_cast<std::size_t>(table_.RowCount()))
        counts_.resize(static_cast<std::size_t>(table_.RowCount()), 0);
    std::uint8_t& count = counts_[static_cast<std::size_t>(row)];
    const int now = CountProblems(row);
    if (now == count)
        return false;
    // A row going from 3 problems to 1 lowers the total by 2. Findings replaced by equally many
    // others count as no change.
    problemCount_ += now - count;
    count = static_cast<std::uint8_t>(now);
    return true;
}

int ProblemMarks::CompareSource(const parlex::FileEntries& earlier)
{
    // Read before Compare, so that rows that lose their mark are counted again too. A row in both
    // lists does no harm: its second CheckRow finds no difference.
    std::vector<int> rows = sourceChanges_.MarkedRows(table_);
    const std::vector<int> marked = sourceChanges_.Compare(table_, earlier);
    rows.insert(rows.end(), marked.begin(), marked.end());
    const int before = problemCount_;
    for (const int row : rows)
        CheckRow(row);
    emit RowsMarked(1, table_.RowCount() - 1);
    if (problemCount_ != before)
        emit CountChanged();
    return static_cast<int>(marked.size());
}

bool ProblemMarks::HasProblems(int row) const
{
    const auto at = static_cast<std::size_t>(row);
    // Either vector may be shorter than the table, as each grows when a row is marked; a row past
    // its end has no mark there.
    return row >= 1 && ((at < counts_.size() && counts_[at] != 0) || (at < misspelt_.size() && misspelt_[at] != 0));
}

std::vector<ProblemMarks::Shown> ProblemMarks::ProblemsOf(int row) const
{
    findings_.clear();
    checks_.Checker().Check(table_, row, findings_);
    std::vector<Shown> shown;
    for (const parlex::Finding& finding : findings_)
        if (parlex::IsProblem(finding.kind))
            shown.push_back({CheckCaption(finding.kind), FromUtf8(finding.detail)});
    // Spelt() also guards against a null speller_. All misspelt words share one entry, matching
    // the single problem SetMisspelt counts.
    if (Spelt(row))
        if (const std::vector<parlex::spelling::WordSpan> misspelt = speller_->Misspelt(table_, row); !misspelt.empty())
            shown.push_back({CheckCaption(parlex::CheckKind::Spelling), FromUtf8(parlex::spelling::MisspeltList(misspelt))});
    if (sourceChanges_.IsMarked(table_, row))
        shown.push_back({tr("source changed"),
                         tr("the translation was made for an earlier source text")});
    return shown;
}

// Goes by the stored marks, without checking rows afresh. With rows 1 to 9 and a start at 7 it
// tries 8 and 9, then 1 to 7 with `wrapped` set.
std::optional<ProblemMarks::Hit> ProblemMarks::NextProblem(int row) const
{
    const int rows = std::min(table_.RowCount(), static_cast<int>(std::max(counts_.size(), misspelt_.size())));
    for (int next = std::max(row + 1, 1); next < rows; ++next)
        if (HasProblems(next))
            return Hit{next, false};
    for (int next = 1; next <= std::min(row, rows - 1); ++next)
        if (HasProblems(next))
            return Hit{next, true};
    return std::nullopt;
}
