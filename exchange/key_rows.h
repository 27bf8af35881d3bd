#pragma once
// Internal to the exchange library: the visible rows of a table by key, byte for byte.
//
// The rows are sorted by the hash of their key (16 bytes a row, half of what a node-based hash
// map holds), and keys asked in the table's own order, as an export's units come back, are
// found by looking a few rows ahead without a search: 70 ms of a 2.4 s import of a million
// units went to hash-map lookups that this replaces (parlex-bench, "import XLIFF").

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
    // The key's first row, or 0 when no visible row has it. Not const: it remembers where
    // the last key was found, to look there first for the next.
    int First(std::string_view key);

private:
    const TranslationTable& table_;
    int last_;
    std::vector<std::pair<std::size_t, int>> sorted_;  // (hash of the key, row), ascending
    std::vector<int> next_;
    std::vector<std::uint8_t> first_;
    int expected_ = 1;  // the row after the last one found
};

}  // namespace parlex::exchange
