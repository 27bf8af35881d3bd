#include "key_rows.h"

#include <algorithm>

#include "key_hash.h"
#include "line_pieces.h"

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
    // A large table's rows are hashed and sorted in consecutive ranges at once, and the sorted
    // ranges merged in pairs at once: (hash, row) pairs are all distinct, so the result is the
    // one sort of them all (which took 90 ms of a million-row import on one thread).
    const std::size_t rows = static_cast<std::size_t>(last_ - 1);
    const std::size_t pieces = parlex::detail::WorthwhilePieces(table.MemoryFootprint());
    std::vector<std::vector<std::pair<std::uint64_t, int>>> sortedRanges(pieces);
    parlex::detail::RunAtOnce(pieces, [&](std::size_t piece) {
        std::vector<std::pair<std::uint64_t, int>>& range = sortedRanges[piece];
        const int begin = 1 + static_cast<int>(rows * piece / pieces), end = 1 + static_cast<int>(rows * (piece + 1) / pieces);
        range.reserve(static_cast<std::size_t>(end - begin));
        for (int row = begin; row < end; ++row) {
            const std::string_view key = table.Cell(KeyColumn, row);
            if (key.empty()) continue;
            range.emplace_back(HashOf(key), row);
            first_[static_cast<std::size_t>(row)] = 1;
        }
        std::sort(range.begin(), range.end());
    });
    while (sortedRanges.size() > 1) {
        std::vector<std::vector<std::pair<std::uint64_t, int>>> merged((sortedRanges.size() + 1) / 2);
        parlex::detail::RunAtOnce(merged.size(), [&](std::size_t i) {
            if (2 * i + 1 == sortedRanges.size()) {
                merged[i] = std::move(sortedRanges[2 * i]);
                return;
            }
            const auto& a = sortedRanges[2 * i];
            const auto& b = sortedRanges[2 * i + 1];
            merged[i].resize(a.size() + b.size());
            std::merge(a.begin(), a.end(), b.begin(), b.end(), merged[i].begin());
        });
        sortedRanges = std::move(merged);
    }
    sorted_ = std::move(sortedRanges.front());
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
