#pragma once
// Which cells differ from what was last loaded or saved for their column.
//
// Every applied change counts +1 on each cell it touched and every undone one -1; a cell is
// marked while its count is not zero. The undo history is linear, so a count back at zero
// means the cell holds its loaded or saved text again, whichever way it got there. A load or
// a save of a column sets that column's counts to zero. Retyping the old text by hand is a
// new change and keeps the mark, as in any editor with an undo history.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace parlex {

class ChangeMarks {
public:
    // `column` is 1 or 2; other columns are never marked.
    void Count(int column, int row, int delta);
    void ResetColumn(int column);

    bool IsMarked(int column, int row) const;
    // Either text column of the row is marked.
    bool IsRowMarked(int row) const { return IsMarked(1, row) || IsMarked(2, row); }
    std::size_t MarkedCells(int column) const;
    bool AnyMarked() const { return MarkedCells(1) + MarkedCells(2) != 0; }

    // The counts of a column by row, for moving them with their rows (a source reload carries
    // the destination texts to their keys' new rows). Call Recount() after changing them.
    std::vector<std::int32_t>& Counts(int column) { return columns_[Index(column)].counts; }
    void Recount(int column);

private:
    struct ColumnMarks {
        std::vector<std::int32_t> counts;
        std::size_t marked = 0;
    };
    static int Index(int column) { return column == 2 ? 1 : 0; }
    static bool IsTextColumn(int column) { return column == 1 || column == 2; }

    ColumnMarks columns_[2];
};

}  // namespace parlex
