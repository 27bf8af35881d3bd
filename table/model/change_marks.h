#pragma once
// Which cells differ from what was last loaded or saved for their column.
//
// A cell is marked exactly when its bytes differ from its file's: before a change writes a
// cell, Remember() keeps the bytes the cell holds the first time it is touched since its
// column's last load or save (they are still the file's then); after the change, Compare()
// marks the cell when its bytes differ from the kept ones. So a text typed back by hand, or
// undone to after a save, loses its mark, and an undo past a save gets one.
//
// Only touched cells cost anything: 4 bytes a row of a touched column (up to its last touched
// row), and once the kept bytes of each touched cell that was not empty. A fill writes only
// empty cells and so keeps no bytes. A load or a save of a column forgets all of it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "table_change.h"
#include "translation_table.h"

namespace parlex {

class ChangeMarks {
public:
    // A cell's state, as States() holds it: 0 for a cell not touched since its column's load or
    // save (it holds its file's bytes); otherwise the kept bytes it is compared with, negative
    // while the cell differs from them. kDiffersFromEmpty: kept bytes empty, the cell not.
    static constexpr std::int32_t kUntouched = 0;
    static constexpr std::int32_t kDiffersFromEmpty = -1;

    // `column` is 1 or 2; other columns are never marked. Call before the cell is written.
    void Remember(const TranslationTable& table, int column, int row);
    // Call after the cell was written: marks it when it differs from its remembered bytes.
    void Compare(const TranslationTable& table, int column, int row);
    // Compare() of every cell `change` has just written; a fill's shared text is read once.
    void CompareChanged(const TranslationTable& table, const TableChange& change);
    void ResetColumn(int column);

    bool IsMarked(int column, int row) const;
    // Either text column of the row is marked.
    bool IsRowMarked(int row) const { return IsMarked(1, row) || IsMarked(2, row); }
    std::size_t MarkedCells(int column) const;
    bool AnyMarked() const { return MarkedCells(1) + MarkedCells(2) != 0; }

    // The states of a column by row, for moving them with their cells' texts (a source reload
    // carries the destination texts to their keys' new rows). Call Recount() after changing
    // them; a state moves only with its text, or becomes kUntouched or kDiffersFromEmpty.
    std::vector<std::int32_t>& States(int column) { return columns_[Index(column)].states; }
    void Recount(int column);

private:
    struct Kept {
        std::uint64_t offset;
        std::uint32_t size;
    };
    struct ColumnMarks {
        std::vector<std::int32_t> states;
        std::vector<Kept> kept;  // state magnitude k >= 2 compares with kept[k - 2]
        std::string pool;
        std::size_t marked = 0;
    };
    static int Index(int column) { return column == 2 ? 1 : 0; }
    static bool IsTextColumn(int column) { return column == 1 || column == 2; }
    void CompareWith(std::string_view bytes, int column, int row);
    static std::string_view KeptBytes(const ColumnMarks& marks, std::int32_t state);

    ColumnMarks columns_[2];
};

}  // namespace parlex
