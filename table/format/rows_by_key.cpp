/*
 * Finds the first row with a given key and chains later rows with that key behind it. The index is
 * either built here from the table's rows or borrowed from the table when its kept keys are
 * distinct. Lookups that follow row order compare keys from an expected row on and hash only when
 * that misses. The table and a borrowed index are held by pointer and must outlive this object.
 */
#include "rows_by_key.h"

#include <algorithm>

namespace parlex::detail {

RowsByKey::RowsByKey(const TranslationTable& table, const std::uint64_t* hashes)
    : table_(&table),
      last_(std::max(std::min(table.RowCount(), table.StoredRowCount()), 1)),
      own_(0),
      next_(static_cast<std::size_t>(last_), 0),
      kind_(static_cast<std::size_t>(last_), 0) {
    std::size_t keyed = 0;
    for (int row = 1; row < last_; ++row)
        if (!table.Cell(KeyColumn, row).empty()) ++keyed;
    own_ = KeyIndex(keyed);
    // From the last row up, so that each key's slot ends on its first row with the rows after
    // it chained behind.
    struct Pending {
        int row;
        std::uint64_t hash;
    };
    bool repeated = false;
    auto window = MakePrefetchWindow<Pending>(PrefetchTakes::Sliding, [&](const Pending& p) {
        const std::string_view key = table.Cell(KeyColumn, p.row);
        bool found = false;
        std::uint32_t& head = own_.Insert(key, p.hash, KeyOf{table_}, &found);
        const auto row = static_cast<std::size_t>(p.row);
        // For a key in rows 2, 5 and 9, row 9 enters first; then 5 links to 9 and 2 links to 5.
        // The slot ends on 2, and 5 and 9 are marked as later rows.
        if (found) {
            next_[row] = head;
            kind_[head] = kLater;
            kind_[row] = kFirstOfMany;
            repeated = true;
        } else {
            kind_[row] = kFirst;
        }
        head = static_cast<std::uint32_t>(p.row);
    });
    for (int row = last_ - 1; row >= 1; --row) {
        const std::string_view key = table.Cell(KeyColumn, row);
        if (key.empty()) continue;
        // Given hashes are indexed by row number and must equal HashBytes of the key, because
        // FirstNear looks keys up by that hash.
        const std::uint64_t hash = hashes ? hashes[row] : HashBytes(key);
        own_.Prefetch(hash);
        window.Push({row, hash});
    }
    window.Flush();
    // Distinct also demands that no row is empty-keyed or lies beyond the stored ones: with last_
    // at 5, rows 1 to 4 must all have keys.
    distinct_ = !repeated && table.RowCount() <= table.StoredRowCount() && keyed + 1 == static_cast<std::size_t>(last_);
}

RowsByKey::RowsByKey(const TranslationTable& table, const KeyIndex& distinct)
    : table_(&table), last_(std::max(table.RowCount(), 1)), own_(0), index_(&distinct), distinct_(true) {}

RowsByKey::RowsByKey(RowsByKey&& other) noexcept
    : table_(other.table_),
      last_(other.last_),
      own_(std::move(other.own_)),
      index_(other.index_ == &other.own_ ? &own_ : other.index_),
      next_(std::move(other.next_)),
      kind_(std::move(other.kind_)),
      distinct_(other.distinct_) {}

RowsByKey RowsByKey::Kept(const TranslationTable& table) {
    if (table.KeptKeysDistinct() && table.KeptKeyIndex()) return RowsByKey(table, *table.KeptKeyIndex());
    return RowsByKey(table);
}

int RowsByKey::Ahead(std::string_view key, int& expected) const {
    const auto from = static_cast<std::size_t>(std::max(expected, 1));
    const std::optional<std::size_t> row = LookAhead(from, static_cast<std::size_t>(last_), [&](std::size_t at) {
        return IsFirst(static_cast<int>(at)) && table_->Cell(KeyColumn, static_cast<int>(at)) == key;
    });
    // Row 0 stands for no match, and expected then stays as it was.
    if (!row) return 0;
    expected = static_cast<int>(*row) + 1;
    return static_cast<int>(*row);
}

int RowsByKey::FirstNear(std::string_view key, int& expected) const {
    if (const int row = Ahead(key, expected)) return row;
    const int row = First(key, HashBytes(key));
    if (row != 0) expected = row + 1;
    return row;
}

}  // namespace parlex::detail
