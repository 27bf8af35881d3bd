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
    // The next entry after `entry` with the same key, or npos.
    std::size_t NextWithKey(std::size_t entry) const { return sameKeyNext_[entry]; }
    bool HasKey(std::string_view key) const { return FirstWithKey(key) != npos; }

private:
    std::unique_ptr<const std::string> bytes_;  // on the heap, so moves keep the views valid
    std::vector<LanguageEntry> entries_;
    std::vector<std::size_t> sameKeyNext_;
    detail::KeyIndex index_;                    // key -> first entry + 1
};

}  // namespace parlex
