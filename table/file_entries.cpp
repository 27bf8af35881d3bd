/*
 * Reads a language file's bytes into entries and chains those that share a key, in file order. The
 * index leads from a key to its first entry, and a parallel array leads on from each entry to its
 * next duplicate.
 */
#include "file_entries.h"

#include <limits>
#include <stdexcept>
#include <utility>

namespace parlex {

FileEntries::FileEntries() : bytes_(std::make_unique<const std::string>()), index_(0) {}

FileEntries::FileEntries(std::string bytes) : bytes_(std::make_unique<const std::string>(std::move(bytes))), index_(0) {
    ForEachLanguageEntry(*bytes_, [&](const LanguageEntry& entry) { entries_.push_back(entry); });
    // Index values are positions plus one in 32 bits, with 0 left to mean an absent key.
    if (entries_.size() >= std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("parlex: too many entries for one file");
    sameKeyNext_.assign(entries_.size(), npos);
    index_ = detail::KeyIndex(entries_.size());
    // The last entry of each key so far, to chain the next one behind it.
    std::vector<std::uint32_t> lastOfKey(entries_.size());
    const auto keyOf = [&](std::uint32_t value) { return entries_[value - 1].key; };
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        bool found = false;
        std::uint32_t& first = index_.Insert(entries_[i].key, detail::HashBytes(entries_[i].key), keyOf, &found);
        if (!found) {
            first = static_cast<std::uint32_t>(i + 1);
        } else {
            // For keys a, b, a the third entry finds first = 1, so sameKeyNext_[0] becomes 2 and
            // lastOfKey[0] then moves to 2.
            sameKeyNext_[lastOfKey[first - 1]] = i;
        }
        lastOfKey[first - 1] = static_cast<std::uint32_t>(i);
    }
}

FileEntries::FileEntries(FileEntries&&) noexcept = default;
FileEntries& FileEntries::operator=(FileEntries&&) noexcept = default;
FileEntries::~FileEntries() = default;

std::size_t FileEntries::FirstWithKey(std::string_view key) const {
    const std::uint32_t value =
        index_.Find(key, detail::HashBytes(key), [&](std::uint32_t v) { return entries_[v - 1].key; });
    return value == 0 ? npos : value - 1;
}

}  // namespace parlex
