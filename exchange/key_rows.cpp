#include "key_rows.h"

#include <algorithm>
#include <array>

#include "key_hash.h"
#include "parallel.h"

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
    // The (hash, row) pairs of a large table are made in consecutive ranges at once, spread by
    // the hash's top byte into buckets that stand in hash order, each range's pairs behind the
    // earlier ranges' (so in row order), and the buckets sorted at once: the one sort of all
    // the pairs, which took 90 ms of a million-row import on one thread.
    const std::size_t rows = static_cast<std::size_t>(last_ - 1);
    const std::size_t pieces = parlex::WorkerCount(table.MemoryFootprint());
    constexpr std::size_t kBuckets = 256;
    const auto bucketOf = [](std::uint64_t hash) { return static_cast<std::size_t>(hash >> 56); };
    std::vector<std::vector<std::pair<std::uint64_t, int>>> ranges(pieces);
    std::vector<std::array<std::size_t, kBuckets>> counts(pieces);
    parlex::ParallelFor(pieces, [&](std::size_t piece) {
        std::vector<std::pair<std::uint64_t, int>>& range = ranges[piece];
        counts[piece].fill(0);
        const int begin = 1 + static_cast<int>(parlex::ShareBegin(rows, piece, pieces));
        const int end = 1 + static_cast<int>(parlex::ShareBegin(rows, piece + 1, pieces));
        range.reserve(static_cast<std::size_t>(end - begin));
        for (int row = begin; row < end; ++row) {
            const std::string_view key = table.Cell(KeyColumn, row);
            if (key.empty()) continue;
            range.emplace_back(HashOf(key), row);
            ++counts[piece][bucketOf(range.back().first)];
            first_[static_cast<std::size_t>(row)] = 1;
        }
    });
    std::vector<std::size_t> bucketStarts(kBuckets + 1, 0);
    std::vector<std::array<std::size_t, kBuckets>> offsets(pieces);
    for (std::size_t bucket = 0, at = 0; bucket < kBuckets; ++bucket) {
        bucketStarts[bucket] = at;
        for (std::size_t piece = 0; piece < pieces; ++piece) {
            offsets[piece][bucket] = at;
            at += counts[piece][bucket];
        }
        bucketStarts[bucket + 1] = at;
    }
    sorted_.resize(bucketStarts[kBuckets]);
    parlex::ParallelFor(pieces, [&](std::size_t piece) {
        for (const std::pair<std::uint64_t, int>& pair : ranges[piece]) sorted_[offsets[piece][bucketOf(pair.first)]++] = pair;
        std::vector<std::pair<std::uint64_t, int>>().swap(ranges[piece]);
    });
    parlex::ParallelFor(pieces, [&](std::size_t piece) {
        for (std::size_t bucket = piece; bucket < kBuckets; bucket += pieces)
            std::sort(sorted_.begin() + static_cast<std::ptrdiff_t>(bucketStarts[bucket]),
                      sorted_.begin() + static_cast<std::ptrdiff_t>(bucketStarts[bucket + 1]));
    });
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

int KeyRows::First(std::string_view key, int& expected) const {
    constexpr int kLookAhead = 8;
    for (int row = expected; row < std::min(last_, expected + kLookAhead); ++row) {
        if (IsFirst(row) && table_.Cell(KeyColumn, row) == key) {
            expected = row + 1;
            return row;
        }
    }
    const std::uint64_t hash = HashOf(key);
    for (auto at = std::lower_bound(sorted_.begin(), sorted_.end(), std::pair<std::uint64_t, int>(hash, 0));
         at != sorted_.end() && at->first == hash; ++at) {
        if (table_.Cell(KeyColumn, at->second) == key) {
            expected = at->second + 1;
            return at->second;  // the earliest row of this hash with the key: its first
        }
    }
    return 0;
}

}  // namespace parlex::exchange
