#include "translation_table.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

#include "huge_pages.h"
#include "key_index.h"

namespace parlex {

namespace {

constexpr std::string_view kIntlPrefix = "INTL_";

// Edits are appended to chunks of this size; a text of more than a quarter of it gets a
// block of its own, so a chunk wastes at most a quarter of itself at its end.
constexpr std::size_t kEditChunkSize = 64 * 1024;
constexpr std::size_t kOwnBlockThreshold = kEditChunkSize / 4;

// SetCell releases unused blocks by itself once this many bytes (and at least half as many
// as the blocks hold) have been overwritten since the last release, so repeated edits of big
// texts cannot pile up. The scan is linear in the rows, so this stays amortised linear.
constexpr std::size_t kAutoReleaseMinGarbage = 64 * 1024 * 1024;

}  // namespace

// Owns every byte that a cell can point at. Blocks never move their bytes: a block is
// either an adopted file buffer (a std::string that is never changed again) or an edit
// chunk that is filled from the front and never reallocated.
class TranslationTable::BlockStore {
public:
    std::string_view Adopt(std::string bytes) {
        auto block = std::make_unique<Block>();
        block->bytes = std::move(bytes);
        block->used = block->bytes.size();
        total_ += block->bytes.capacity();
        const std::string_view view(block->bytes.data(), block->bytes.size());
        blocks_.push_back(std::move(block));
        return view;
    }

    // A stable copy of `text` (not empty).
    const char* Copy(std::string_view text) {
        if (text.size() > kOwnBlockThreshold) {
            auto block = std::make_unique<Block>();
            block->bytes.assign(text.data(), text.size());
            block->used = text.size();
            total_ += block->bytes.capacity();
            const char* data = block->bytes.data();
            blocks_.push_back(std::move(block));
            return data;
        }
        if (!current_ || current_->bytes.size() - current_->used < text.size()) {
            auto block = std::make_unique<Block>();
            block->bytes.resize(kEditChunkSize);
            total_ += block->bytes.capacity();
            current_ = block.get();
            blocks_.push_back(std::move(block));
        }
        char* data = current_->bytes.data() + current_->used;
        std::memcpy(data, text.data(), text.size());
        current_->used += text.size();
        return data;
    }

    // Keeps only the blocks that `markAll(mark)` marks: it calls mark(p) for every byte
    // address p that a cell starts at, and may stop once mark returns true: every block is
    // marked then, so nothing is freed. A table of two file buffers stops after a few rows
    // rather than visit a million.
    template <class MarkAll>
    void KeepReferenced(MarkAll&& markAll) {
        if (blocks_.empty()) return;
        std::vector<Range> ranges;
        ranges.reserve(blocks_.size());
        for (std::size_t i = 0; i < blocks_.size(); ++i) {
            const Block& b = *blocks_[i];
            ranges.push_back({b.bytes.data(), b.bytes.data() + b.bytes.size(), i});
        }
        std::sort(ranges.begin(), ranges.end(),
                  [](const Range& a, const Range& b) { return std::less<const char*>()(a.begin, b.begin); });
        std::vector<char> marked(blocks_.size(), 0);
        std::size_t markedCount = 0;
        auto markBlock = [&](std::size_t index) {
            if (!marked[index]) {
                marked[index] = 1;
                ++markedCount;
            }
            return markedCount == blocks_.size();
        };
        std::size_t last = 0;  // cells of one row mostly point into the same few blocks
        auto mark = [&](const char* p) {
            const std::less<const char*> less;
            const Range& hint = ranges[last];
            if (!less(p, hint.begin) && less(p, hint.end)) return markBlock(hint.index);
            auto it = std::upper_bound(ranges.begin(), ranges.end(), p,
                                       [&](const char* q, const Range& r) { return less(q, r.begin); });
            if (it == ranges.begin()) return false;
            --it;
            if (!less(p, it->end)) return false;
            last = static_cast<std::size_t>(it - ranges.begin());
            return markBlock(it->index);
        };
        markAll(mark);
        if (markedCount == blocks_.size()) return;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < blocks_.size(); ++i) {
            if (marked[i]) {
                blocks_[kept++] = std::move(blocks_[i]);
            } else {
                total_ -= blocks_[i]->bytes.capacity();
                if (blocks_[i].get() == current_) current_ = nullptr;
            }
        }
        blocks_.resize(kept);
    }

    // Bytes held by the blocks' buffers.
    std::size_t BufferBytes() const { return total_; }
    // Everything the store holds, its own bookkeeping included.
    std::size_t Bytes() const {
        return total_ + blocks_.capacity() * sizeof(blocks_[0]) + blocks_.size() * sizeof(Block);
    }

    std::size_t garbage = 0;  // bytes overwritten since the last release
    bool held = false;        // HoldReleases()

private:
    struct Block {
        std::string bytes;
        std::size_t used = 0;
    };
    struct Range {
        const char* begin;
        const char* end;
        std::size_t index;
    };
    std::vector<std::unique_ptr<Block>> blocks_;
    Block* current_ = nullptr;
    std::size_t total_ = 0;
};

TranslationTable::TranslationTable()
    : rows_(kInitialRowCount), blocks_(std::make_unique<BlockStore>()) {}

TranslationTable::TranslationTable(TranslationTable&& other) noexcept
    : rows_(std::move(other.rows_)), rowCount_(other.rowCount_), blocks_(std::move(other.blocks_)),
      keyIndex_(std::move(other.keyIndex_)), keysDistinct_(other.keysDistinct_) {
    other.rows_.clear();
    other.rowCount_ = kInitialRowCount;
}

TranslationTable& TranslationTable::operator=(TranslationTable&& other) noexcept {
    if (this != &other) {
        rows_ = std::move(other.rows_);
        rowCount_ = other.rowCount_;
        blocks_ = std::move(other.blocks_);
        keyIndex_ = std::move(other.keyIndex_);
        keysDistinct_ = other.keysDistinct_;
        other.rows_.clear();
        other.rowCount_ = kInitialRowCount;
    }
    return *this;
}

TranslationTable::~TranslationTable() = default;

std::string_view TranslationTable::Cell(int column, int row) const {
    if (column < 0 || column >= kColumnCount || row < 0 || static_cast<std::size_t>(row) >= rows_.size())
        return {};
    return rows_[static_cast<std::size_t>(row)].cells[column].view();
}

TranslationTable::CellRef* TranslationTable::MutableCell(int column, int row) {
    if (column < 0 || column >= kColumnCount || row < 0) return nullptr;
    if (column == KeyColumn) keyIndex_.reset();
    const auto index = static_cast<std::size_t>(row);
    if (index >= rows_.size()) rows_.resize(index + 1);
    if (!blocks_) blocks_ = std::make_unique<BlockStore>();  // a moved-from table
    return &rows_[index].cells[column];
}

namespace {
std::uint32_t CheckedSize(std::size_t size) {
    if (size > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("parlex: a cell holds at most 4 GiB - 1 bytes");
    return static_cast<std::uint32_t>(size);
}
}  // namespace

void TranslationTable::SetCell(int column, int row, std::string_view text) {
    CellRef* cell = MutableCell(column, row);
    if (!cell) return;
    const std::uint32_t size = CheckedSize(text.size());
    // Copy first: `text` may point into this very table.
    const char* data = size ? blocks_->Copy(text) : nullptr;
    blocks_->garbage += cell->size;
    cell->data = data;
    cell->size = size;
    if (blocks_->garbage >= kAutoReleaseMinGarbage && blocks_->garbage >= blocks_->BufferBytes() / 2)
        ReleaseUnusedBlocks();
}

void TranslationTable::SetRowCount(int count) {
    const int rowCount = count < 1 ? 1 : count;
    if (rowCount != rowCount_) keyIndex_.reset();
    rowCount_ = rowCount;
}

bool TranslationTable::IsIntlEntry(int row) const {
    if (row <= 0) return false;
    return Cell(KeyColumn, row).starts_with(kIntlPrefix);
}

std::vector<int> TranslationTable::FindRowsByKey(std::string_view key) const {
    std::vector<int> found;
    const int last = std::min(rowCount_, StoredRowCount());
    for (int row = 1; row < last; ++row)
        if (Cell(KeyColumn, row) == key) found.push_back(row);
    // Rows beyond the stored ones are empty: they match only the empty key.
    if (key.empty())
        for (int row = std::max(last, 1); row < rowCount_; ++row) found.push_back(row);
    return found;
}

void TranslationTable::ClearColumn(int column) {
    if (column != SourceColumn && column != DestinationColumn) return;
    const std::size_t last = std::min(static_cast<std::size_t>(rowCount_), rows_.size());
    for (std::size_t row = 1; row < last; ++row) rows_[row].cells[column] = CellRef{};
    ReleaseUnusedBlocks();
}

int TranslationTable::CountFilledEntries(int column) const {
    if (column < 0 || column >= kColumnCount) return 0;
    const std::size_t last = std::min(static_cast<std::size_t>(rowCount_), rows_.size());
    int count = 0;
    for (std::size_t row = 3; row < last; ++row)
        if (rows_[row].cells[column].size != 0) ++count;
    return count;
}

std::optional<int> TranslationTable::FindNextEmptyEntry(int currentRow) const {
    int start = currentRow;
    if (start < 2 || start >= rowCount_) start = 1;
    for (int row = start + 1; row < rowCount_; ++row) {
        if (static_cast<std::size_t>(row) >= rows_.size()) return row;  // never written: empty
        if (rows_[static_cast<std::size_t>(row)].cells[DestinationColumn].size == 0) return row;
    }
    return std::nullopt;
}

void TranslationTable::FillEmptyEntries(std::string_view text) {
    if (text.empty() || rowCount_ <= 1) return;
    const std::uint32_t size = CheckedSize(text.size());
    if (rows_.size() < static_cast<std::size_t>(rowCount_)) rows_.resize(static_cast<std::size_t>(rowCount_));
    if (!blocks_) blocks_ = std::make_unique<BlockStore>();
    const char* data = nullptr;  // stored once, shared by every filled cell
    for (std::size_t row = 1; row < static_cast<std::size_t>(rowCount_); ++row) {
        CellRef& cell = rows_[row].cells[DestinationColumn];
        if (cell.size != 0) continue;
        if (!data) data = blocks_->Copy(text);
        cell.data = data;
        cell.size = size;
    }
}

void TranslationTable::SetCells(int column, std::span<const std::uint32_t> rows, std::string_view text) {
    if (column < 0 || column >= kColumnCount || rows.empty()) return;
    const std::uint32_t size = CheckedSize(text.size());
    if (column == KeyColumn) keyIndex_.reset();
    const std::uint32_t highest = *std::max_element(rows.begin(), rows.end());
    if (rows_.size() <= highest) rows_.resize(static_cast<std::size_t>(highest) + 1);
    if (!blocks_) blocks_ = std::make_unique<BlockStore>();
    const char* data = size ? blocks_->Copy(text) : nullptr;
    for (const std::uint32_t row : rows) {
        CellRef& cell = rows_[row].cells[column];
        blocks_->garbage += cell.size;
        cell.data = data;
        cell.size = size;
    }
}

std::string_view TranslationTable::AdoptBuffer(std::string bytes) {
    if (bytes.empty()) return {};
    if (!blocks_) blocks_ = std::make_unique<BlockStore>();
    return blocks_->Adopt(std::move(bytes));
}

void TranslationTable::SetCellView(int column, int row, std::string_view bytesInAdoptedBuffer) {
    CellRef* cell = MutableCell(column, row);
    if (!cell) return;
    const std::uint32_t size = CheckedSize(bytesInAdoptedBuffer.size());
    blocks_->garbage += cell->size;
    cell->data = size ? bytesInAdoptedBuffer.data() : nullptr;
    cell->size = size;
}

void TranslationTable::ReserveRows(int count) {
    if (count <= 0) return;
    ReserveRowCapacity(count);
    if (rows_.size() < static_cast<std::size_t>(count)) rows_.resize(static_cast<std::size_t>(count));
}

void TranslationTable::ReserveRowCapacity(int count) {
    if (count <= 0 || rows_.capacity() >= static_cast<std::size_t>(count)) return;
    rows_.reserve(static_cast<std::size_t>(count));
    // Past the stored rows the new room is untouched yet: the hint still takes there.
    detail::AdviseHugePages(rows_.data() + rows_.size(), (rows_.capacity() - rows_.size()) * sizeof(Row));
}

void TranslationTable::PrepareFillAtOnce(int count) {
    keyIndex_.reset();
    if (!blocks_) blocks_ = std::make_unique<BlockStore>();  // a moved-from table
    ReserveRows(count);
}

void TranslationTable::SetCellViewAtOnce(int column, int row, std::string_view bytesInAdoptedBuffer) {
    CellRef& cell = rows_[static_cast<std::size_t>(row)].cells[column];
    const std::uint32_t size = CheckedSize(bytesInAdoptedBuffer.size());
    cell.data = size ? bytesInAdoptedBuffer.data() : nullptr;
    cell.size = size;
}

void TranslationTable::ReleaseUnusedBlocks() {
    if (!blocks_ || blocks_->held) return;
    blocks_->KeepReferenced([this](auto&& mark) {
        for (const Row& row : rows_)
            for (const CellRef& cell : row.cells)
                if (cell.size != 0 && mark(cell.data)) return;
    });
    blocks_->garbage = 0;
}

void TranslationTable::HoldReleases(bool held) {
    if (!blocks_) blocks_ = std::make_unique<BlockStore>();  // a moved-from table
    blocks_->held = held;
}

std::size_t TranslationTable::MemoryFootprint() const {
    return sizeof(*this) + rows_.capacity() * sizeof(Row) + (blocks_ ? sizeof(BlockStore) + blocks_->Bytes() : 0) +
           (keyIndex_ ? sizeof(detail::KeyIndex) + keyIndex_->MemoryFootprint() : 0);
}

void TranslationTable::KeepKeyIndex(std::unique_ptr<const detail::KeyIndex> index, bool distinct) {
    keyIndex_ = std::move(index);
    keysDistinct_ = distinct;
}

}  // namespace parlex
