#pragma once
// The three-column table of byte strings every part of parlex works on.
//
// Row 0 is the header row, rows 1..RowCount()-1 are entries. Cells are stored apart from
// RowCount(): lowering it hides rows, it never erases them, and raising it shows them again.
// All texts are raw bytes; comparisons are exact, byte for byte.
//
// Cell store: a cell is a view (pointer, length) into byte blocks that the table owns.
// Whole file buffers are adopted as blocks, so reading a file copies no text; edits are
// appended to a block of their own. Blocks no cell refers to any more are released by
// ReleaseUnusedBlocks(). This keeps a million-row table near the size of its files.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace parlex {

namespace detail {
class KeyIndex;
}

enum Column : int { KeyColumn = 0, SourceColumn = 1, DestinationColumn = 2 };

class TranslationTable {
public:
    static constexpr int kColumnCount = 3;
    static constexpr int kInitialRowCount = 5;

    TranslationTable();
    TranslationTable(const TranslationTable&) = delete;
    TranslationTable& operator=(const TranslationTable&) = delete;
    TranslationTable(TranslationTable&&) noexcept;
    TranslationTable& operator=(TranslationTable&&) noexcept;
    ~TranslationTable();

    // A cell never written reads as empty; so does any cell outside the stored rows.
    // The view stays valid while the cell keeps its text. Once the cell is written or cleared
    // its old bytes may be freed by the next ReleaseUnusedBlocks(), which the readers,
    // ClearColumn() and (after many overwritten bytes) SetCell() run by themselves.
    std::string_view Cell(int column, int row) const;
    // Copies the text (which may be a view of this table's own cells). Does not change
    // RowCount(); a row beyond it is stored hidden. Texts of 4 GiB or more throw length_error.
    void SetCell(int column, int row, std::string_view text);

    int RowCount() const { return rowCount_; }
    // Values below 1 set 1.
    void SetRowCount(int count);
    // Rows 0..StoredRowCount()-1 are stored (visible or hidden); every row at or beyond it
    // reads as empty. Lets a visitor of rows skip the never-written ones.
    int StoredRowCount() const { return static_cast<int>(rows_.size()); }

    // Key of the row begins with the five bytes "INTL_". Row 0 never is.
    bool IsIntlEntry(int row) const;
    // Visible rows (1..RowCount()-1) whose key equals `key` exactly, ascending.
    std::vector<int> FindRowsByKey(std::string_view key) const;
    // Empties `column` (1 or 2) in rows 1..RowCount()-1.
    void ClearColumn(int column);
    // Non-empty cells of `column` in rows 3..RowCount()-1 (rows 1 and 2 are never counted).
    int CountFilledEntries(int column) const;
    // First row below `currentRow` with an empty destination text; a current row below 2
    // or at or beyond RowCount() searches from row 2. No wrap-around.
    std::optional<int> FindNextEmptyEntry(int currentRow) const;
    // Writes `text` into every empty destination text of rows 1..RowCount()-1. The text is
    // stored once and shared by every filled cell.
    void FillEmptyEntries(std::string_view text);
    // Writes `text` into `column` of each of `rows`, storing it once for all of them (an empty
    // text empties them). What undo and redo of a fill need: no copy per cell.
    void SetCells(int column, std::span<const std::uint32_t> rows, std::string_view text);

    // For the readers: takes ownership of a whole buffer and returns a view of its bytes
    // that stays valid while any cell refers into it. Cells set with SetCellView must point
    // into a buffer adopted this way, or at bytes that a cell held after the last release
    // (see HoldReleases): a text moved between cells without a copy.
    std::string_view AdoptBuffer(std::string bytes);
    void SetCellView(int column, int row, std::string_view bytesInAdoptedBuffer);
    // Makes sure rows 0..count-1 are stored, so a reader can fill them without regrowing.
    void ReserveRows(int count);
    // Room for rows 0..count-1 without regrowing, storing none: for a reader that knows only
    // a bound on the rows it fills.
    void ReserveRowCapacity(int count);
    // For a reader filling rows on several threads at once: stores rows 0..count-1 (as
    // ReserveRows) and forgets the kept key index. Afterwards, until any other call on the
    // table, SetCellViewAtOnce may run for distinct rows below `count` at the same time.
    void PrepareFillAtOnce(int count);
    // SetCellView of a row PrepareFillAtOnce stored, touching nothing shared between rows:
    // the bytes it replaces are not counted towards SetCell's own release, so the reader runs
    // ReleaseUnusedBlocks() once the rows are filled.
    void SetCellViewAtOnce(int column, int row, std::string_view bytesInAdoptedBuffer);
    // Frees blocks that no stored cell refers to (hidden rows count as referring).
    void ReleaseUnusedBlocks();
    // While held, ReleaseUnusedBlocks() (the readers' and SetCell's too) frees nothing, so a
    // caller's views of cells stay valid across calls that rewrite cells. Ending the hold
    // releases nothing by itself; holds do not nest.
    void HoldReleases(bool held);
    // Bytes held by blocks plus the cell store itself; for benchmarks and tests.
    std::size_t MemoryFootprint() const;

    // For the engine's merge and writer: an index of the visible rows by key (key_index.h), each
    // key's value its first row, kept so that the writer need not build it again. `distinct`:
    // rows 1..RowCount()-1 hold non-empty keys, no two alike. Any write of a key cell and any
    // change of RowCount() forget it, so a kept index always answers for the table as it is.
    void KeepKeyIndex(std::unique_ptr<const detail::KeyIndex> index, bool distinct);
    // The kept index, or null.
    const detail::KeyIndex* KeptKeyIndex() const { return keyIndex_.get(); }
    bool KeptKeysDistinct() const { return keyIndex_ && keysDistinct_; }

private:
    struct CellRef {
        const char* data = nullptr;
        std::uint32_t size = 0;
        std::string_view view() const { return {data, size}; }
    };
    struct Row {
        CellRef cells[kColumnCount];
    };
    class BlockStore;

    CellRef* MutableCell(int column, int row);

    std::vector<Row> rows_;
    int rowCount_ = kInitialRowCount;
    std::unique_ptr<BlockStore> blocks_;
    std::unique_ptr<const detail::KeyIndex> keyIndex_;
    bool keysDistinct_ = false;
};

}  // namespace parlex
