#include "key_carry.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "key_index.h"
#include "language_file.h"

namespace parlex {

namespace {

// The carry keeps views of the old keys and texts across the read, which rewrites the key
// cells and would release their blocks; holding the releases spares a copy of every key.
class ReleaseHold {
public:
    explicit ReleaseHold(TranslationTable& table) : table_(table) { table_.HoldReleases(true); }
    ReleaseHold(const ReleaseHold&) = delete;
    ReleaseHold& operator=(const ReleaseHold&) = delete;
    ~ReleaseHold() { table_.HoldReleases(false); }

private:
    TranslationTable& table_;
};

// A key of the visible rows before the read, with the text it takes along: that of its last
// row with a text, none when all its rows were empty. Views of the old cells.
struct TakenKey {
    const char* key = nullptr;
    const char* text = nullptr;
    std::uint32_t keySize = 0;
    std::uint32_t textSize = 0;
    std::int32_t mark = 0;
    bool placed = false;
    std::string_view Key() const { return {key, keySize}; }
    std::string_view Text() const { return {text, textSize}; }
    bool HasText() const { return textSize != 0; }
};

// Every key of the visible rows, those without a text too, so that the placement finds nearly
// every new key by following the old order and looks up only the keys new to the table.
// Taking only the keys with a text would save a little here and cost the placement more on a
// reload of a large pair (parlex-bench's reload figure).
class TakenKeys {
public:
    TakenKeys(const TranslationTable& table, const std::vector<std::int32_t>& marks);

    // Position + 1 in `keys`; 0 for a key no visible row had.
    std::uint32_t Find(std::string_view key, std::uint64_t hash) const { return index_.Find(key, hash, KeyOf{&keys}); }
    void Prefetch(std::uint64_t hash) const { index_.Prefetch(hash); }

    std::vector<TakenKey> keys;  // in the order of their first rows

private:
    struct KeyOf {
        const std::vector<TakenKey>* keys;
        std::string_view operator()(std::uint32_t value) const { return (*keys)[value - 1].Key(); }
    };
    static int VisibleRowsWithAText(const TranslationTable& table);

    // Rows 1..last-1 are taken: none when no visible row has a text.
    const int last_;
    detail::KeyIndex index_;
};

int TakenKeys::VisibleRowsWithAText(const TranslationTable& table) {
    const int last = std::min(table.RowCount(), table.StoredRowCount());
    for (int row = 1; row < last; ++row)
        if (!table.Cell(DestinationColumn, row).empty()) return last;
    return 1;
}

TakenKeys::TakenKeys(const TranslationTable& table, const std::vector<std::int32_t>& marks)
    : last_(VisibleRowsWithAText(table)), index_(static_cast<std::size_t>(last_ - 1)) {
    keys.reserve(static_cast<std::size_t>(last_ - 1));
    struct Taken {
        std::size_t row;
        std::string_view key;
        std::string_view text;
        std::uint64_t hash;
    };
    auto window = detail::MakePrefetchWindow<Taken>(detail::PrefetchTakes::Sliding, [&](const Taken& t) {
        bool found = false;
        std::uint32_t& slot = index_.Insert(t.key, t.hash, KeyOf{&keys}, &found);
        if (!found) {
            keys.push_back({t.key.data(), nullptr, static_cast<std::uint32_t>(t.key.size())});
            slot = static_cast<std::uint32_t>(keys.size());
        }
        if (t.text.empty()) return;
        TakenKey& taken = keys[slot - 1];  // a later row with a text wins
        taken.text = t.text.data();
        taken.textSize = static_cast<std::uint32_t>(t.text.size());
        taken.mark = t.row < marks.size() ? marks[t.row] : 0;
    });
    for (int row = 1; row < last_; ++row) {
        const std::string_view key = table.Cell(KeyColumn, row);
        const Taken t{static_cast<std::size_t>(row), key, table.Cell(DestinationColumn, row), detail::HashBytes(key)};
        index_.Prefetch(t.hash);
        window.Push(t);
    }
    window.Flush();
}

// The entries of `aside` by key (position + 1). Entries appended later are not indexed.
class AsideIndex {
public:
    explicit AsideIndex(const std::vector<KeptAsideTranslation>& aside) : aside_(aside), index_(aside.size()) {
        for (std::size_t i = 0; i < aside.size(); ++i) {
            bool found = false;
            std::uint32_t& slot = index_.Insert(aside[i].key, detail::HashBytes(aside[i].key), KeyOf{&aside_}, &found);
            if (!found) slot = static_cast<std::uint32_t>(i + 1);
        }
    }
    std::uint32_t Find(std::string_view key, std::uint64_t hash) const {
        return indexed() ? index_.Find(key, hash, KeyOf{&aside_}) : 0;
    }
    void Prefetch(std::uint64_t hash) const { index_.Prefetch(hash); }
    bool indexed() const { return count_ != 0; }

private:
    struct KeyOf {
        const std::vector<KeptAsideTranslation>* aside;
        std::string_view operator()(std::uint32_t value) const { return (*aside)[value - 1].key; }
    };
    const std::vector<KeptAsideTranslation>& aside_;
    detail::KeyIndex index_;
    std::size_t count_ = aside_.size();
};

// The source read itself; false (and the table as it was) when `bytes` holds no entry.
bool ReadSource(TranslationTable& table, std::string bytes) {
    const int rowCountBefore = table.RowCount();
    // The read sets RowCount() to entries + 1, so it stays 1 exactly when there is no entry.
    table.SetRowCount(1);
    try {
        ReadSourceEntriesFrom(table, std::move(bytes));
    } catch (...) {
        table.SetRowCount(rowCountBefore);
        throw;
    }
    if (table.RowCount() > 1) return true;
    table.SetRowCount(rowCountBefore);
    return false;
}

// Puts the taken and the aside texts on the new rows of their keys and sets `aside` to the
// texts left without a row.
class Placement {
public:
    Placement(TranslationTable& table, TakenKeys& taken, std::vector<std::int32_t>& marks,
              std::vector<KeptAsideTranslation>& aside, const AsideIndex& asideIndex)
        : table_(table), taken_(taken), marks_(marks), aside_(aside), asideIndex_(asideIndex),
          returned_(aside.size(), 0), asideBefore_(aside.size()) {}

    CarryResult Run() {
        PlaceRows();
        ClearHiddenRows();
        KeepUnplacedAside();
        RestoreAside();
        DropReturnedAside();
        result_.keptAside = aside_.size();
        return result_;
    }

private:
    struct Pending {
        int row;
        std::string_view key;
        std::uint64_t hash;
        std::uint32_t taken;  // position + 1 when the look-ahead found it, else 0: look it up
    };
    struct AsideRow {
        int row;
        std::uint32_t entry;  // position in `aside` + 1
    };

    // The taken key's position + 1 among the few after the last one found, or 0.
    std::uint32_t LookAhead(std::string_view key) const {
        const std::optional<std::size_t> at = detail::LookAhead(
            expected_, taken_.keys.size(), [&](std::size_t i) { return taken_.keys[i].Key() == key; });
        return at ? static_cast<std::uint32_t>(*at + 1) : 0;
    }

    void PlaceRows() {
        if (taken_.keys.empty() && !asideIndex_.indexed()) {
            EmptyEveryRow();
            return;
        }
        auto window = detail::MakePrefetchWindow<Pending>(detail::PrefetchTakes::WholeWindow, [&](const Pending& p) { Place(p); });
        for (int row = 1; row < table_.RowCount(); ++row) {
            const std::string_view key = table_.Cell(KeyColumn, row);
            Pending p{row, key, 0, LookAhead(key)};
            if (p.taken != 0) expected_ = p.taken;
            if ((p.taken == 0 && !taken_.keys.empty()) || asideIndex_.indexed()) {
                p.hash = detail::HashBytes(key);
                taken_.Prefetch(p.hash);
                asideIndex_.Prefetch(p.hash);
            }
            window.Push(p);
        }
        window.Flush();
    }

    // What Place does to each row when there is nothing to place, as on a first load, without
    // Place's look-ups.
    void EmptyEveryRow() {
        for (int row = 1; row < table_.RowCount(); ++row)
            if (!table_.Cell(DestinationColumn, row).empty()) table_.SetCellView(DestinationColumn, row, {});
        std::fill(marks_.begin() + 1, marks_.begin() + table_.RowCount(), 0);
    }

    void Place(const Pending& p) {
        std::uint32_t takenAt = p.taken;
        if (takenAt == 0 && !taken_.keys.empty()) takenAt = taken_.Find(p.key, p.hash);
        if (takenAt != 0) expected_ = takenAt;
        TakenKey* taken = takenAt != 0 && taken_.keys[takenAt - 1].HasText() ? &taken_.keys[takenAt - 1] : nullptr;
        const std::uint32_t asideAt = asideIndex_.Find(p.key, p.hash);
        if (asideAt != 0) returned_[asideAt - 1] = 1;
        std::int32_t& mark = marks_[static_cast<std::size_t>(p.row)];
        if (taken) {
            table_.SetCellView(DestinationColumn, p.row, taken->Text());
            mark = taken->mark;
            if (!taken->placed) ++result_.carried;
            taken->placed = true;
        } else {
            table_.SetCellView(DestinationColumn, p.row, {});
            mark = asideAt != 0 ? aside_[asideAt - 1].mark : 0;
            if (asideAt != 0) asideRows_.push_back({p.row, asideAt});
        }
    }

    void ClearHiddenRows() {
        for (int row = table_.RowCount(); row < table_.StoredRowCount(); ++row)
            if (!table_.Cell(DestinationColumn, row).empty()) table_.SetCellView(DestinationColumn, row, {});
        std::fill(marks_.begin() + table_.RowCount(), marks_.end(), 0);
    }

    void KeepUnplacedAside() {
        for (const TakenKey& taken : taken_.keys) {
            if (taken.placed || !taken.HasText()) continue;
            const std::uint32_t asideAt = asideIndex_.Find(taken.Key(), detail::HashBytes(taken.Key()));
            if (asideAt != 0) {
                aside_[asideAt - 1].text.assign(taken.Text());
                aside_[asideAt - 1].mark = taken.mark;
            } else {
                aside_.push_back({std::string(taken.Key()), std::string(taken.Text()), taken.mark});
            }
        }
    }

    // Each returning text is stored once and shared by the rows of its key.
    void RestoreAside() {
        std::vector<int> firstRow(asideBefore_, 0);
        for (const AsideRow& r : asideRows_) {
            int& first = firstRow[r.entry - 1];
            if (first == 0) {
                table_.SetCell(DestinationColumn, r.row, aside_[r.entry - 1].text);
                first = r.row;
                ++result_.restored;
            } else {
                table_.SetCellView(DestinationColumn, r.row, table_.Cell(DestinationColumn, first));
            }
        }
    }

    void DropReturnedAside() {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < aside_.size(); ++i) {
            if (i < asideBefore_ && returned_[i]) continue;
            if (kept != i) aside_[kept] = std::move(aside_[i]);
            ++kept;
        }
        aside_.resize(kept);
    }

    TranslationTable& table_;
    TakenKeys& taken_;
    std::vector<std::int32_t>& marks_;
    std::vector<KeptAsideTranslation>& aside_;
    const AsideIndex& asideIndex_;
    std::vector<std::uint8_t> returned_;  // aside entries whose key has a row again
    std::size_t asideBefore_;
    std::vector<AsideRow> asideRows_;
    std::size_t expected_ = 0;  // the taken key the next row most likely has
    CarryResult result_;
};

}  // namespace

CarryResult ReadSourceCarryingTranslations(TranslationTable& table, std::string bytes,
                                           std::vector<std::int32_t>& marks,
                                           std::vector<KeptAsideTranslation>& aside) {
    CarryResult result{0, aside.size(), 0};
    {
        ReleaseHold hold(table);
        TakenKeys taken(table, marks);
        const AsideIndex asideIndex(aside);
        const bool read = ReadSource(table, std::move(bytes));
        marks.resize(static_cast<std::size_t>(table.StoredRowCount()), 0);
        if (!read) return result;
        result = Placement(table, taken, marks, aside, asideIndex).Run();
    }
    // The read's own release was held: this one frees the old source and the texts set aside.
    table.ReleaseUnusedBlocks();
    return result;
}

}  // namespace parlex
