#pragma once
// Internal to the engine: a byte-exact hash index of keys (rows_by_key.h indexes a table's
// rows with it), and the two ways its users keep its cache misses few: looking a few
// positions ahead before a lookup, and prefetching the slots of the lookups to come.
// Open addressing over 32-bit values (0 means "empty slot"); the keys are not stored, the
// caller's `keyOf(value)` gives the key of a stored value for comparison.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "huge_pages.h"
#include "key_hash.h"

namespace parlex::detail {

inline std::uint64_t MixBits(std::uint64_t h) {
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ULL;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebULL;
    h ^= h >> 31;
    return h;
}

class KeyIndex {
public:
    // Room for `expected` distinct keys at a load factor of at most one half.
    explicit KeyIndex(std::size_t expected) {
        std::size_t capacity = 16;
        while (capacity < expected * 2) capacity *= 2;
        slots_.reserve(capacity);
        AdviseHugePages(slots_.data(), capacity * sizeof(Slot));
        slots_.assign(capacity, Slot{});
        mask_ = capacity - 1;
    }

    // The slot's value for `key`, or 0 when the key is not stored.
    template <class KeyOf>
    std::uint32_t Find(std::string_view key, std::uint64_t hash, KeyOf&& keyOf) const {
        return FindIf(hash, [&](std::uint32_t value) { return keyOf(value) == key; });
    }

    // The value slot for `key`: an existing one (`*found` true) or a fresh one holding 0,
    // which the caller must set to a non-zero value. At most `expected` distinct keys.
    template <class KeyOf>
    std::uint32_t& Insert(std::string_view key, std::uint64_t hash, KeyOf&& keyOf, bool* found) {
        return InsertIf(hash, [&](std::uint32_t value) { return keyOf(value) == key; }, found);
    }

    // Find and Insert for what is not one string (a key with its text): `hash` is its hash,
    // `matches(value)` whether the stored `value` stands for it.
    template <class Matches>
    std::uint32_t FindIf(std::uint64_t hash, Matches&& matches) const {
        const std::uint32_t tag = static_cast<std::uint32_t>(hash >> 32);
        for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
            const Slot& slot = slots_[i];
            if (slot.value == 0) return 0;
            if (slot.tag == tag && matches(slot.value)) return slot.value;
        }
    }
    template <class Matches>
    std::uint32_t& InsertIf(std::uint64_t hash, Matches&& matches, bool* found) {
        const std::uint32_t tag = static_cast<std::uint32_t>(hash >> 32);
        for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
            Slot& slot = slots_[i];
            if (slot.value == 0) {
                slot.tag = tag;
                *found = false;
                return slot.value;
            }
            if (slot.tag == tag && matches(slot.value)) {
                *found = true;
                return slot.value;
            }
        }
    }

    // Starts loading the slot a lookup of `hash` begins at; batches of lookups call this
    // ahead so that their cache misses overlap.
    void Prefetch(std::uint64_t hash) const {
#if defined(__GNUC__) || defined(__clang__)
        __builtin_prefetch(&slots_[hash & mask_]);
#else
        (void)hash;
#endif
    }

    std::size_t MemoryFootprint() const { return slots_.capacity() * sizeof(Slot); }

private:
    struct Slot {
        std::uint32_t value = 0;
        std::uint32_t tag = 0;
    };
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
};

// Keys mostly come in the order of what they are looked up in (a destination file lists the
// source's keys in order, with gaps; a reloaded source keeps the old order; an export's units
// come back in the table's order): a key found among the few positions after the last one
// found needs no index lookup, whose cache misses cost more than the comparisons.
inline constexpr std::size_t kLookAhead = 8;

// The first position in [from, from + kLookAhead), below `end`, at which `matches(position)`
// holds; nothing when there is none.
template <class Matches>
std::optional<std::size_t> LookAhead(std::size_t from, std::size_t end, Matches&& matches) {
    const std::size_t last = end - from > kLookAhead ? from + kLookAhead : end;
    for (std::size_t at = from; at < last; ++at)
        if (matches(at)) return at;
    return std::nullopt;
}

// Items handed on to `take(Item&)` in the order they are pushed, up to kPrefetchAhead pushes
// later (or at Flush): the caller prefetches the index slots an item's take will read as it
// pushes it, so that the cache misses of several lookups are in flight at once.
inline constexpr std::size_t kPrefetchAhead = 16;

enum class PrefetchTakes {
    // An item is taken once kPrefetchAhead later ones are pushed: a steady number of misses in
    // flight, for pushes that do not depend on the takes (building an index).
    Sliding,
    // A full window is taken whole: for pushes that look ahead from what the takes found,
    // which then lag at most one window behind and catch up at each window's end (sliding,
    // a look-ahead that missed once would stay a window behind and miss for good).
    WholeWindow,
};

template <class Item, class Take>
class PrefetchWindow {
public:
    PrefetchWindow(PrefetchTakes takes, Take take) : takes_(takes), take_(std::move(take)) {}
    PrefetchWindow(const PrefetchWindow&) = delete;
    PrefetchWindow& operator=(const PrefetchWindow&) = delete;

    void Push(const Item& item) {
        if (queued_ - taken_ == kPrefetchAhead) {
            if (takes_ == PrefetchTakes::Sliding) take_(items_[taken_++ % kPrefetchAhead]);
            else Flush();
        }
        items_[queued_++ % kPrefetchAhead] = item;
    }
    // Takes the items still waiting; the caller calls it once every item is pushed.
    void Flush() {
        while (taken_ != queued_) take_(items_[taken_++ % kPrefetchAhead]);
    }

private:
    const PrefetchTakes takes_;
    Take take_;
    Item items_[kPrefetchAhead] = {};
    std::size_t queued_ = 0;
    std::size_t taken_ = 0;
};

template <class Item, class Take>
PrefetchWindow<Item, Take> MakePrefetchWindow(PrefetchTakes takes, Take take) {
    return PrefetchWindow<Item, Take>(takes, std::move(take));
}

}  // namespace parlex::detail
