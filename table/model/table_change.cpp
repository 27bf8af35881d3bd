/*
 * Records cell edits with their old and new texts, then writes either side back to the table.
 * Texts are copied into the change, so undo does not depend on bytes the table may free. Apply and
 * Revert leave the record itself untouched, so they can alternate any number of times.
 */
#include "table_change.h"

#include <algorithm>
#include <stdexcept>

namespace parlex {

void TableChange::AddCell(const TranslationTable& table, int column, int row, std::string_view after) {
    // SharedText() speaks for the whole change, so single cells must not join a fill.
    if (!fillRows_.empty()) throw std::logic_error("parlex: a fill takes no further cells");
    const std::string_view before = table.Cell(column, row);
    // Offsets survive pool_ reallocating, where pointers would not. On an empty pool, "ab" to
    // "xyz" gives before 0, after 2.
    CellEdit cell{static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(column), pool_.size(), 0,
                  static_cast<std::uint32_t>(before.size()), static_cast<std::uint32_t>(after.size())};
    pool_.append(before);
    cell.after = pool_.size();
    pool_.append(after);
    cells_.push_back(cell);
}

TableChange TableChange::FillEmptyEntries(const TranslationTable& table, std::string_view text) {
    TableChange change;
    if (text.empty()) return change;
    change.fillText_.assign(text);
    for (int row = 1; row < table.RowCount(); ++row)
        if (table.Cell(DestinationColumn, row).empty()) change.fillRows_.push_back(static_cast<std::uint32_t>(row));
    // Spare capacity would stay in the history and count in MemoryFootprint().
    change.fillRows_.shrink_to_fit();
    return change;
}

void TableChange::Apply(TranslationTable& table) const {
    for (const CellEdit& cell : cells_)
        table.SetCell(static_cast<int>(cell.column), static_cast<int>(cell.row), Pooled(cell.after, cell.afterSize));
    // Without a fill, fillRows_ is empty and SetCells returns at once.
    table.SetCells(fillColumn_, fillRows_, fillText_);
}

void TableChange::Revert(TranslationTable& table) const {
    table.SetCells(fillColumn_, fillRows_, {});
    // Going backwards, a cell recorded twice ends with the first record's old text.
    for (auto cell = cells_.rbegin(); cell != cells_.rend(); ++cell)
        table.SetCell(static_cast<int>(cell->column), static_cast<int>(cell->row),
                      Pooled(cell->before, cell->beforeSize));
}

int TableChange::FirstColumn() const {
    return cells_.empty() ? fillColumn_ : static_cast<int>(cells_.front().column);
}

int TableChange::FirstRow() const {
    if (!cells_.empty()) return static_cast<int>(cells_.front().row);
    // An empty change gives 0, the header row, which no fill contains.
    return fillRows_.empty() ? 0 : static_cast<int>(fillRows_.front());
}

std::size_t TableChange::MemoryFootprint() const {
    return sizeof(*this) + cells_.capacity() * sizeof(CellEdit) + pool_.capacity() +
           fillRows_.capacity() * sizeof(std::uint32_t) + fillText_.capacity();
}

}  // namespace parlex
