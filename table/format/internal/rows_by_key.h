#pragma once
// Internal to the engine and its libraries: the rows of a table by key, the one index the
// merge, the writer, the export and the import find rows with.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "key_index.h"
#include "translation_table.h"

namespace parlex::detail {

// The visible stored rows of a table (1..last()-1) by key, byte for byte: the index gives
// each key's first row, and each row links to the next row of its key, in ascending order.
// Rows with an empty key are left out, as no entry or unit has an empty key. Only reads the
// table, so several may be built at once; the table must outlive it and keep its keys while
// it is asked. Linear in rows, whatever the keys.
class RowsByKey {
public:
    // `hashes`, when given, holds HashBytes of each row's key, by row, for rows
    // 1..min(RowCount(), StoredRowCount())-1: the reader hashed them as it parsed.
    explicit RowsByKey(const TranslationTable& table, const std::uint64_t* hashes = nullptr);
    // The rows of `table` through the index it keeps, when that says its keys are distinct
    // (KeptKeysDistinct): nothing is built. Else as above.
    static RowsByKey Kept(const TranslationTable& table);
    RowsByKey(RowsByKey&& other) noexcept;

    int last() const { return last_; }
    // The first row of its key (never a row with an empty key).
    bool IsFirst(int row) const { return kind_.empty() || kind_[static_cast<std::size_t>(row)] == kFirst || Repeated(row); }
    // The first row of a key that stands on further rows.
    bool Repeated(int row) const { return !kind_.empty() && kind_[static_cast<std::size_t>(row)] == kFirstOfMany; }
    // The next row of the key of `row`, or 0.
    int Next(int row) const { return next_.empty() ? 0 : static_cast<int>(next_[static_cast<std::size_t>(row)]); }

    // The key's first row, or 0 when no row has it; `hash` is HashBytes(key).
    int First(std::string_view key, std::uint64_t hash) const {
        return static_cast<int>(index_->Find(key, hash, KeyOf{table_}));
    }
    // Starts loading what First(_, hash) will read first.
    void Prefetch(std::uint64_t hash) const { index_->Prefetch(hash); }
    // The key's first row among the few from `expected` on (LookAhead), or 0; a find moves
    // `expected` past it. Each thread asking keeps an `expected` of its own (start it at 1).
    int Ahead(std::string_view key, int& expected) const;
    // Ahead, else First; a find moves `expected` past it.
    int FirstNear(std::string_view key, int& expected) const;

    // Whether every visible row has a key of its own, as KeepKeyIndex's `distinct` means.
    bool Distinct() const { return distinct_; }
    // The index of first rows, to be kept by the table for the writer (KeepKeyIndex); the rows
    // are not asked afterwards. Not for those of Kept(), whose index stays the table's.
    KeyIndex TakeIndex() { return std::move(own_); }

private:
    static constexpr std::uint8_t kFirst = 1, kFirstOfMany = 2, kLater = 3;  // 0: no key
    struct KeyOf {
        const TranslationTable* table;
        std::string_view operator()(std::uint32_t row) const { return table->Cell(KeyColumn, static_cast<int>(row)); }
    };

    RowsByKey(const TranslationTable& table, const KeyIndex& distinct);

    const TranslationTable* table_;
    int last_;
    KeyIndex own_;
    const KeyIndex* index_ = &own_;    // the table's kept one for Kept()
    std::vector<std::uint32_t> next_;  // both empty for Kept(): every row is its key's only one
    std::vector<std::uint8_t> kind_;
    bool distinct_ = false;
};

}  // namespace parlex::detail
