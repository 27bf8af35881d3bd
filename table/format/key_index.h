#pragma once
// Internal to the engine: a byte-exact hash index of keys, used by the destination merge and
// by the writer. Open addressing over 32-bit values (0 means "empty slot"); the keys are not
// stored, the caller's `keyOf(value)` gives the key of a stored value for comparison.

#include <cstddef>
#include <cstdint>
#include <string_view>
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

}  // namespace parlex::detail
