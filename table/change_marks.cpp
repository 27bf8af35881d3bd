/*
 * Keeps a signed change count per row for each text column and, beside it, how many of those
 * counts are nonzero, so the number of marked cells is read without a scan. Count updates both
 * together; code that edits the counts directly leaves the total stale until Recount.
 */
#include "change_marks.h"

#include <algorithm>

namespace parlex {

void ChangeMarks::Count(int column, int row, int delta) {
    if (!IsTextColumn(column) || row < 0 || delta == 0) return;
    ColumnMarks& marks = columns_[Index(column)];
    if (marks.counts.size() <= static_cast<std::size_t>(row)) marks.counts.resize(static_cast<std::size_t>(row) + 1);
    std::int32_t& count = marks.counts[static_cast<std::size_t>(row)];
    // Only a step to or from zero moves the total: 1 to 2 leaves it alone, 1 to 0 lowers it, and 0
    // to -1, an undo past a save, raises it.
    const bool was = count != 0;
    count += delta;
    const bool is = count != 0;
    if (is && !was) ++marks.marked;
    if (was && !is) --marks.marked;
}

void ChangeMarks::ResetColumn(int column) {
    if (!IsTextColumn(column)) return;
    ColumnMarks& marks = columns_[Index(column)];
    // Swapping with an empty vector also gives up the memory; IsMarked reads rows beyond the end
    // as unmarked.
    std::vector<std::int32_t>().swap(marks.counts);
    marks.marked = 0;
}

bool ChangeMarks::IsMarked(int column, int row) const {
    if (!IsTextColumn(column) || row < 0) return false;
    const std::vector<std::int32_t>& counts = columns_[Index(column)].counts;
    return static_cast<std::size_t>(row) < counts.size() && counts[static_cast<std::size_t>(row)] != 0;
}

std::size_t ChangeMarks::MarkedCells(int column) const {
    return IsTextColumn(column) ? columns_[Index(column)].marked : 0;
}

void ChangeMarks::Recount(int column) {
    if (!IsTextColumn(column)) return;
    ColumnMarks& marks = columns_[Index(column)];
    marks.marked = static_cast<std::size_t>(
        std::count_if(marks.counts.begin(), marks.counts.end(), [](std::int32_t count) { return count != 0; }));
}

}  // namespace parlex
