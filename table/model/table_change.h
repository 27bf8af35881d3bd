#pragma once
// One translator action on the table, as the cells it changed with their texts before and
// after: enough to undo and redo it, never a copy of the table.
//
// Two shapes: single cells (edits, replacements), whose texts sit in one byte pool, and a
// shared fill, where every changed cell went from empty to the same text and only the row
// numbers are kept (4 bytes a cell: a fill of a million cells costs 4 MB of history).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "translation_table.h"

namespace parlex {

class TableChange {
public:
    // Records that (column, row) goes from its current text in `table` to `after`. Not
    // written yet: Apply() does that. A cell recorded twice is undone in reverse order.
    void AddCell(const TranslationTable& table, int column, int row, std::string_view after);
    // Every empty destination text of rows 1..RowCount()-1 going to `text` (not empty), the
    // cells TranslationTable::FillEmptyEntries fills.
    static TableChange FillEmptyEntries(const TranslationTable& table, std::string_view text);

    bool empty() const { return CellCount() == 0; }
    std::size_t CellCount() const { return cells_.size() + fillRows_.size(); }

    void Apply(TranslationTable& table) const;
    void Revert(TranslationTable& table) const;

    // Calls visit(column, row) for every changed cell, in the order they were recorded.
    template <class Visit>
    void ForEachCell(Visit&& visit) const {
        for (const CellEdit& cell : cells_) visit(static_cast<int>(cell.column), static_cast<int>(cell.row));
        for (const std::uint32_t row : fillRows_) visit(fillColumn_, static_cast<int>(row));
    }
    // A fill: its cells hold one text at a time, all that before it or all that after it, so
    // the first cell tells what every one holds.
    bool SharedText() const { return !fillRows_.empty(); }
    // The first changed cell: the one to show after an undo or redo.
    int FirstColumn() const;
    int FirstRow() const;
    // Bytes this change keeps alive, its own bookkeeping included.
    std::size_t MemoryFootprint() const;

private:
    struct CellEdit {
        std::uint32_t row;
        std::uint32_t column;
        std::uint64_t before;  // offset into pool_
        std::uint64_t after;
        std::uint32_t beforeSize;
        std::uint32_t afterSize;
    };
    std::string_view Pooled(std::uint64_t offset, std::uint32_t size) const { return {pool_.data() + offset, size}; }

    std::vector<CellEdit> cells_;
    std::string pool_;
    int fillColumn_ = DestinationColumn;
    std::vector<std::uint32_t> fillRows_;
    std::string fillText_;
};

}  // namespace parlex
