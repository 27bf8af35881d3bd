#pragma once
// Reading language files: key=text lines under INI-style section headers, as raw bytes
// (language_lines.h: what a line is).

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "file_identity.h"
#include "io_result.h"
#include "language_lines.h"
#include "translation_table.h"

namespace parlex {

namespace detail {
class RowsByKey;
}

// The whole file, with the identity of the very bytes read (here and in the readers below).
// A missing or unreadable file gives a failure whose message names the path, with the
// system's reason on a second line; bytes and identity are then empty (exists false).
// The message is "cannot read <path>\n<reason>"; a folder fails with "Is a directory", a file
// of 4 GiB or more with "File too large" (cells are at most 4 GiB - 1 bytes).
FileRead ReadFileBytes(const std::string& path);

struct MergeStats {
    std::size_t entries = 0;    // entries the destination file held
    std::size_t unmatched = 0;  // of them, entries whose key no visible row has
};

// Source reading: entry k goes into row k (key and source text), RowCount() becomes N+1.
// Destination texts stay as they were. A file without entries leaves the table as it was.
// The buffer is adopted by the table: the cells point into it, no text is copied.
// On a read failure (ReadSourceEntries) the table is untouched.
void ReadSourceEntriesFrom(TranslationTable& table, std::string bytes);
IdentityRead ReadSourceEntries(TranslationTable& table, const std::string& path);

// Destination merging: each entry's text goes into the destination cell of every visible row
// with that key (exact match); the last occurrence of a key wins; unknown keys are dropped.
// Uses a key index built once per merge: linear in rows plus entries, whatever the keys (a key
// on N rows and in M entries costs N + M). The index stays in the table for the writer
// (TranslationTable::KeepKeyIndex). The buffer is adopted by the table (and released again
// when no cell points into it).
MergeStats MergeDestinationEntriesFrom(TranslationTable& table, std::string bytes);

// ReadSourceEntriesFrom(table, source) and then MergeDestinationEntriesFrom(table,
// destination), with the same result; faster on a large source, whose keys are hashed for
// the merge's index while it is parsed.
MergeStats ReadPairEntriesFrom(TranslationTable& table, std::string source, std::string destination);

// The key index a merge leaves in its table for the writer (TranslationTable::KeepKeyIndex),
// for a table whose rows came otherwise, such as an import's: a write of a table that keeps
// it need not build one. IndexRowKeys only reads the table, so it may run beside other
// readers; KeepRowKeyIndex then hands the index to the table, which must hold the very keys
// and row count it was built for.
// A RowKeyIndex may also come from the rows by key an import found its keys with
// (detail::RowsByKey, whose index it takes).
class RowKeyIndex {
public:
    RowKeyIndex();
    RowKeyIndex(RowKeyIndex&&) noexcept;
    RowKeyIndex& operator=(RowKeyIndex&&) noexcept;
    ~RowKeyIndex();

private:
    friend RowKeyIndex IndexRowKeys(const TranslationTable& table);
    friend RowKeyIndex IndexRowKeys(detail::RowsByKey&& rows);
    friend void KeepRowKeyIndex(TranslationTable& table, RowKeyIndex index);
    std::unique_ptr<const detail::KeyIndex> index_;
    bool distinct_ = false;
};
RowKeyIndex IndexRowKeys(const TranslationTable& table);
RowKeyIndex IndexRowKeys(detail::RowsByKey&& rows);
void KeepRowKeyIndex(TranslationTable& table, RowKeyIndex index);

struct MergeRead {
    IoResult result;
    FileIdentity identity;
    MergeStats stats;  // zero on a read failure, which leaves the table untouched
};
MergeRead MergeDestinationEntries(TranslationTable& table, const std::string& path);

}  // namespace parlex
