#pragma once
// The entries of a language file as they stand in it, found by key: what the checks compare
// a table with (the destination file's keys, an earlier version of the source file).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "key_index.h"
#include "language_file.h"

namespace parlex {

class FileEntries {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // A file without entries.
    FileEntries();
    // Every entry of `bytes`, read as the readers read them (ForEachLanguageEntry: every
    // section, in file order). Keeps the bytes; one pass and one key index, linear in size.
    explicit FileEntries(std::string bytes);
    FileEntries(FileEntries&&) noexcept;
    FileEntries& operator=(FileEntries&&) noexcept;
    ~FileEntries();

    // In file order; the views stay valid while this object lives, moves included.
    const std::vector<LanguageEntry>& Entries() const { return entries_; }

    // Index into Entries() of the first entry whose key is `key` (bytes compared exactly), or npos.
    std::size_t FirstWithKey(std::string_view key) const;
    // FirstWithKey, trying first the few entries from `cursor` on (start it at 0;
    // detail::LookAhead): files mostly list their keys in the order of the table's rows.
    // Moves `cursor` past the entry found; leaves it when there is none.
    std::size_t FirstWithKeyNear(std::string_view key, std::size_t& cursor) const;
    // The first entry with the key of `entry` (which is `entry` itself for the first one).
    std::size_t FirstOfKey(std::size_t entry) const { return firstOfKey_[entry]; }
    // The next entry after `entry` with the same key, or npos.
    std::size_t NextWithKey(std::size_t entry) const {
        return sameKeyNext_[entry] == kNone ? npos : sameKeyNext_[entry];
    }
    bool HasKey(std::string_view key) const { return FirstWithKey(key) != npos; }

private:
    static constexpr std::uint32_t kNone = static_cast<std::uint32_t>(-1);

    std::unique_ptr<const std::string> bytes_;  // on the heap, so moves keep the views valid
    std::vector<LanguageEntry> entries_;
    std::vector<std::uint32_t> firstOfKey_;
    std::vector<std::uint32_t> sameKeyNext_;    // kNone after the last entry of a key
    detail::KeyIndex index_;                    // key -> first entry + 1
};

}  // namespace parlex
