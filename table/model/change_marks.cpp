/*
 * Tracks which cells differ from the bytes first remembered for them. Each touched cell has one
 * signed number: its magnitude tells which kept bytes to compare with, its sign whether the cell
 * differs now. Remember() must run before a write and a compare after it; the compare flips the
 * sign and keeps the column's count of marked cells in step.
 */
#include "change_marks.h"

#include <algorithm>

namespace parlex {

std::string_view ChangeMarks::KeptBytes(const ColumnMarks& marks, std::int32_t state) {
    const std::int32_t magnitude = state < 0 ? -state : state;
    if (magnitude < 2) return {};
    // Magnitude 2 is kept[0], 3 is kept[1]; magnitude 1 needs no entry, since it stands for empty
    // bytes.
    const Kept& kept = marks.kept[static_cast<std::size_t>(magnitude - 2)];
    return {marks.pool.data() + kept.offset, kept.size};
}

void ChangeMarks::Remember(const TranslationTable& table, int column, int row) {
    if (!IsTextColumn(column) || row < 0) return;
    ColumnMarks& marks = columns_[Index(column)];
    // The rows added by the resize start at 0, which is kUntouched.
    if (marks.states.size() <= static_cast<std::size_t>(row)) marks.states.resize(static_cast<std::size_t>(row) + 1);
    std::int32_t& state = marks.states[static_cast<std::size_t>(row)];
    // Only the first touch is kept; a second one would replace the file's bytes with an edited
    // text.
    if (state != kUntouched) return;
    const std::string_view bytes = table.Cell(column, row);
    if (bytes.empty()) {
        state = -kDiffersFromEmpty;  // compared with empty bytes, which it holds
        return;
    }
    // An offset stays valid when the pool grows and moves, where a pointer would not. It is read
    // before the append, so it is where these bytes will start.
    marks.kept.push_back({marks.pool.size(), static_cast<std::uint32_t>(bytes.size())});
    marks.pool.append(bytes);
    state = static_cast<std::int32_t>(marks.kept.size() + 1);
}

void ChangeMarks::Compare(const TranslationTable& table, int column, int row) {
    CompareWith(table.Cell(column, row), column, row);
}

void ChangeMarks::CompareChanged(const TranslationTable& table, const TableChange& change) {
    if (!change.SharedText()) {
        change.ForEachCell([&](int column, int row) { Compare(table, column, row); });
        return;
    }
    // Every cell of such a change now holds the same text, so reading the first one serves for
    // all.
    const std::string_view shared = table.Cell(change.FirstColumn(), change.FirstRow());
    change.ForEachCell([&](int column, int row) { CompareWith(shared, column, row); });
}

void ChangeMarks::CompareWith(std::string_view bytes, int column, int row) {
    if (!IsTextColumn(column) || row < 0) return;
    ColumnMarks& marks = columns_[Index(column)];
    if (marks.states.size() <= static_cast<std::size_t>(row)) return;
    std::int32_t& state = marks.states[static_cast<std::size_t>(row)];
    if (state == kUntouched) return;
    const bool was = state < 0;
    const bool is = bytes != KeptBytes(marks, state);
    // The count moves only when the sign flips, so comparing the same cell twice does not count it
    // twice.
    if (is != was) {
        state = -state;
        is ? ++marks.marked : --marks.marked;
    }
}

void ChangeMarks::ResetColumn(int column) {
    if (!IsTextColumn(column)) return;
    // States, kept entries and pool go together, because a state left behind would index entries
    // that no longer exist.
    columns_[Index(column)] = ColumnMarks();
}

bool ChangeMarks::IsMarked(int column, int row) const {
    if (!IsTextColumn(column) || row < 0) return false;
    const std::vector<std::int32_t>& states = columns_[Index(column)].states;
    return static_cast<std::size_t>(row) < states.size() && states[static_cast<std::size_t>(row)] < 0;
}

std::size_t ChangeMarks::MarkedCells(int column) const {
    return IsTextColumn(column) ? columns_[Index(column)].marked : 0;
}

void ChangeMarks::Recount(int column) {
    if (!IsTextColumn(column)) return;
    ColumnMarks& marks = columns_[Index(column)];
    marks.marked = static_cast<std::size_t>(
        std::count_if(marks.states.begin(), marks.states.end(), [](std::int32_t state) { return state < 0; }));
}

}  // namespace parlex
