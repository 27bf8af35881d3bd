#pragma once
// Internal to the exchange library: the visible rows of a table by key, byte for byte.
//
// The rows are sorted by the hash of their key (16 bytes a row, where a node-based hash map
// takes some 50), and keys asked in the table's own order, as an export's units come back,
// are found by looking a few rows ahead without a search. In place of std::unordered_map it
// took parlex-bench's "import XLIFF" of a million units from 2.5 s to 2.1 s (the map's
// inserts and lookups had been 14% of the samples).

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "translation_table.h"

namespace parlex::exchange {

class KeyRows {
public:
    // The table must outlive this and keep its keys.
    explicit KeyRows(const TranslationTable& table);

    // Rows 1..last()-1 are the visible stored rows.
    int last() const { return last_; }
    // The row is the first of its key (never for an empty key).
    bool IsFirst(int row) const { return first_[static_cast<std::size_t>(row)] != 0; }
    // The key's next row after `row`, or 0.
    int Next(int row) const { return next_[static_cast<std::size_t>(row)]; }
    // The key's first row, or 0 when no visible row has it. `expected`, the row after the last
    // one found, is looked at first (keys asked in the table's order need no search) and
    // moved on; each thread asking keeps a cursor of its own.
    int First(std::string_view key, int& expected) const;

private:
    const TranslationTable& table_;
    int last_;
    std::vector<std::pair<std::uint64_t, int>> sorted_;  // (keyed hash of the key, row), ascending
    std::vector<int> next_;
    std::vector<std::uint8_t> first_;
};

}  // namespace parlex::exchange
