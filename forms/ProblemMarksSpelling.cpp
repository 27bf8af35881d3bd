// The spelling part of the problem marks: a row edited is spelt on the spot with the window's
// own checker; the rows of a whole check go to the background speller in batches, their texts
// copied in the slices, and a batch's marks are taken in a later slice, except for the rows
// spelt on the spot meanwhile, whose marks are newer.

#include <algorithm>
#include <chrono>

#include "ProblemMarks.h"
#include "WindowSpelling.h"

namespace {

// Longer translations are not spelt in the window (a megabyte cell would hold up its
// commit); parlex-cli check --spelling spells them.
constexpr std::size_t kLongestSpeltBytes = 10000;
// A batch copies at most this many rows, and for at most this long in a slice.
constexpr int kRowsPerBatch = 4096;
constexpr std::chrono::microseconds kCopyLength{500};
// Rows copied at once by FinishSpelling, which waits for each batch.
constexpr int kRowsPerFinishingBatch = 1 << 16;

}  // namespace

bool ProblemMarks::Checking() const
{
    return checkTimer_.isActive() || (spelling_ && spelling_->Opening());
}

bool ProblemMarks::Spelt(int row) const
{
    if (!speller_ || row < 1 || row >= table_.RowCount() || table_.IsIntlEntry(row))
        return false;
    const std::size_t bytes = table_.Cell(parlex::DestinationColumn, row).size();
    return bytes != 0 && bytes < kLongestSpeltBytes;
}

bool ProblemMarks::SetMisspelt(int row, bool misspelt)
{
    if (misspelt_.size() < static_cast<std::size_t>(table_.RowCount()))
        misspelt_.resize(static_cast<std::size_t>(table_.RowCount()), 0);
    std::uint8_t& mark = misspelt_[static_cast<std::size_t>(row)];
    if (mark == static_cast<std::uint8_t>(misspelt))
        return false;
    mark = misspelt;
    problemCount_ += misspelt ? 1 : -1;
    return true;
}

bool ProblemMarks::SpellRow(int row)
{
    if (row < 1 || row >= table_.RowCount())
        return false;
    if (background_ && background_->Busy())
        spotSpelt_.push_back(row);
    return SetMisspelt(row, Spelt(row) && !speller_->Misspelt(table_, row).empty());
}

void ProblemMarks::StartBatch(int rowsAtMost)
{
    std::vector<parlex::spelling::CopiedRow> rows;
    batchRows_.clear();
    spotSpelt_.clear();
    const auto end = std::chrono::steady_clock::now() + kCopyLength;
    const int last = std::min(table_.RowCount(), nextSpeltRow_ + rowsAtMost);
    for (; nextSpeltRow_ < last; ++nextSpeltRow_) {
        if (rowsAtMost == kRowsPerBatch && (nextSpeltRow_ & 255) == 0 && std::chrono::steady_clock::now() > end)
            break;
        if (!Spelt(nextSpeltRow_)) {
            SetMisspelt(nextSpeltRow_, false);
            continue;
        }
        batchRows_.push_back(nextSpeltRow_);
        rows.push_back({nextSpeltRow_, std::string(table_.Cell(parlex::DestinationColumn, nextSpeltRow_)),
                        std::string(table_.Cell(parlex::SourceColumn, nextSpeltRow_))});
    }
    if (!rows.empty())
        background_->Start(std::move(rows));
}

void ProblemMarks::TakeBatch(bool wait)
{
    if (!background_)
        return;
    const std::optional<std::vector<int>> misspelt = background_->TakeIfDone(wait);
    if (!misspelt || batchRows_.empty())
        return;
    std::size_t found = 0;
    for (const int row : batchRows_) {
        const bool isMisspelt = found < misspelt->size() && (*misspelt)[found] == row;
        found += isMisspelt;
        if (row < table_.RowCount() && std::find(spotSpelt_.begin(), spotSpelt_.end(), row) == spotSpelt_.end())
            SetMisspelt(row, isMisspelt);
    }
    emit RowsMarked(batchRows_.front(), batchRows_.back());
    batchRows_.clear();
}

bool ProblemMarks::AdvanceSpelling()
{
    if (!background_) {
        nextSpeltRow_ = table_.RowCount();
        return true;
    }
    if (background_->Busy()) {
        TakeBatch(false);
        if (background_->Busy())
            return false;
    }
    if (nextSpeltRow_ < table_.RowCount())
        StartBatch(kRowsPerBatch);
    return !background_->Busy() && nextSpeltRow_ >= table_.RowCount();
}

void ProblemMarks::FinishSpelling()
{
    if (!background_)
        return;
    TakeBatch(true);
    while (nextSpeltRow_ < table_.RowCount()) {
        StartBatch(kRowsPerFinishingBatch);
        TakeBatch(true);
    }
}

// A load, another dictionary or other words: the marks of the batch under way are stale, and
// so are those already set.
void ProblemMarks::DropSpelling()
{
    if (background_ && background_->Busy())
        background_->TakeIfDone(true);
    batchRows_.clear();
    for (std::size_t row = 0; row < misspelt_.size(); ++row)
        if (misspelt_[row])
            --problemCount_;
    misspelt_.assign(misspelt_.size(), 0);
}
