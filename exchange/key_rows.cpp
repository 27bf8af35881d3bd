#include "key_rows.h"

#include <algorithm>

#include "key_hash.h"

namespace parlex::exchange {
namespace {

// The engine's keyed hash: keys chosen to share one unkeyed hash would make every lookup of
// theirs walk all of them.
std::uint64_t HashOf(std::string_view key) { return detail::HashBytes(key); }

}  // namespace

KeyRows::KeyRows(const TranslationTable& table)
    : table_(table),
      last_(std::max(std::min(table.RowCount(), table.StoredRowCount()), 1)),
      next_(static_cast<std::size_t>(last_), 0),
      first_(static_cast<std::size_t>(last_), 0) {
    sorted_.reserve(static_cast<std::size_t>(last_ - 1));
    for (int row = 1; row < last_; ++row) {
        const std::string_view key = table.Cell(KeyColumn, row);
        if (key.empty()) continue;
        sorted_.emplace_back(HashOf(key), row);
        first_[static_cast<std::size_t>(row)] = 1;
    }
    std::sort(sorted_.begin(), sorted_.end());
    // Rows of one hash stand together in row order; link each to the next row of its key.
    for (std::size_t begin = 0, end; begin < sorted_.size(); begin = end) {
        end = begin + 1;
        while (end < sorted_.size() && sorted_[end].first == sorted_[begin].first) ++end;
        for (std::size_t i = begin + 1; i < end; ++i) {
            const int row = sorted_[i].second;
            const std::string_view key = table.Cell(KeyColumn, row);
            for (std::size_t j = i; j-- > begin;) {
                const int earlier = sorted_[j].second;
                if (table.Cell(KeyColumn, earlier) != key) continue;
                next_[static_cast<std::size_t>(earlier)] = row;
                first_[static_cast<std::size_t>(row)] = 0;
                break;
            }
        }
    }
}

int KeyRows::First(std::string_view key) {
    constexpr int kLookAhead = 8;
    for (int row = expected_; row < std::min(last_, expected_ + kLookAhead); ++row) {
        if (IsFirst(row) && table_.Cell(KeyColumn, row) == key) {
            expected_ = row + 1;
            return row;
        }
    }
    const std::uint64_t hash = HashOf(key);
    for (auto at = std::lower_bound(sorted_.begin(), sorted_.end(), std::pair<std::uint64_t, int>(hash, 0));
         at != sorted_.end() && at->first == hash; ++at) {
        if (table_.Cell(KeyColumn, at->second) == key) {
            expected_ = at->second + 1;
            return at->second;  // the earliest row of this hash with the key: its first
        }
    }
    return 0;
}

}  // namespace parlex::exchange
