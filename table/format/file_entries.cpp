/*
 * Parses a language file once and links entries that share a key, so that lookups by key need no
 * further scan. The constructor fills the entry list first, then passes each entry's hash through
 * a prefetch window into the key index, which holds only the first entry of a key. Later entries
 * with that key are reached through the chain in sameKeyNext_. The entries' keys are views into
 * bytes_, so the bytes are put in place before parsing and never change.
 */
#include "file_entries.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace parlex {

FileEntries::FileEntries() : bytes_(std::make_unique<const std::string>()), index_(0) {}

FileEntries::FileEntries(std::string bytes) : bytes_(std::make_unique<const std::string>(std::move(bytes))), index_(0) {
    // At most one entry per line: one allocation for all of them.
    const std::size_t lines = CountLanguageLines(*bytes_);
    // Entry numbers, and the index's entry + 1, must fit 32 bits and stay below kNone, which ends
    // a chain.
    if (lines >= kNone) throw std::length_error("parlex: too many entries for one file");
    entries_.reserve(lines);
    ForEachLanguageEntry(*bytes_, [&](const LanguageEntry& entry) { entries_.push_back(entry); });
    firstOfKey_.resize(entries_.size());
    sameKeyNext_.assign(entries_.size(), kNone);
    index_ = detail::KeyIndex(entries_.size());
    // The last entry of each key so far, by its first entry, to chain the next one behind it.
    std::vector<std::uint32_t> lastOfKey(entries_.size());
    const auto keyOf = [&](std::uint32_t value) { return entries_[value - 1].key; };
    struct Pending {
        std::uint32_t entry;
        std::uint64_t hash;
    };
    // Entries must arrive in file order, or a later one would count as first. Keys a, b, a give
    // firstOfKey_ 0, 1, 0 and sameKeyNext_ 2, kNone, kNone.
    auto window = detail::MakePrefetchWindow<Pending>(detail::PrefetchTakes::Sliding, [&](const Pending& p) {
        bool found = false;
        std::uint32_t& value = index_.Insert(entries_[p.entry].key, p.hash, keyOf, &found);
        // Stored plus one because 0 means not found in FirstWithKey; keyOf takes the one off
        // again.
        if (!found) value = p.entry + 1;
        const std::uint32_t first = value - 1;
        if (found) sameKeyNext_[lastOfKey[first]] = p.entry;
        lastOfKey[first] = p.entry;
        firstOfKey_[p.entry] = first;
    });
    const auto count = static_cast<std::uint32_t>(entries_.size());
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t hash = detail::HashBytes(entries_[i].key);
        index_.Prefetch(hash);
        window.Push({i, hash});
    }
    // Handles the entries still waiting in the window, which would otherwise be missing from the
    // index and the chains.
    window.Flush();
}

FileEntries::FileEntries(FileEntries&&) noexcept = default;
FileEntries& FileEntries::operator=(FileEntries&&) noexcept = default;
FileEntries::~FileEntries() = default;

std::size_t FileEntries::FirstWithKey(std::string_view key) const {
    const std::uint32_t value =
        index_.Find(key, detail::HashBytes(key), [&](std::uint32_t v) { return entries_[v - 1].key; });
    return value == 0 ? npos : value - 1;
}

std::size_t FileEntries::FirstWithKeyNear(std::string_view key, std::size_t& cursor) const {
    if (const std::optional<std::size_t> entry =
            detail::LookAhead(cursor, entries_.size(), [&](std::size_t at) { return entries_[at].key == key; })) {
        // The cursor follows the entry matched, even a repeat, while the result is the key's
        // first: with keys a, b, a, looking for a from cursor 2 returns 0 and leaves the cursor at
        // 3.
        cursor = *entry + 1;
        return firstOfKey_[*entry];
    }
    const std::size_t first = FirstWithKey(key);
    if (first != npos) cursor = first + 1;
    return first;
}

}  // namespace parlex
