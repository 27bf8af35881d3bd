#include "language_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "key_index.h"
#include "line_pieces.h"
#include "parallel.h"
#include "platform.h"

namespace parlex {

namespace {

inline bool IsTrimmable(char c) { return static_cast<unsigned char>(c) <= 0x20; }

// At most one entry stands on a line, so this bounds the entries: the rows get their room in
// one allocation and the bytes are parsed once (counting the entries would take a parse of
// its own).
std::size_t CountLines(std::string_view bytes) {
    std::size_t lines = 0;
    for (const char* p = bytes.data(), *end = p + bytes.size(); p < end; ++lines) {
        const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
        p = lf ? static_cast<const char*>(lf) + 1 : end;
    }
    return lines;
}

}  // namespace

std::string_view TrimLanguageBytes(std::string_view bytes) {
    std::size_t begin = 0;
    std::size_t end = bytes.size();
    while (begin < end && IsTrimmable(bytes[begin])) ++begin;
    while (end > begin && IsTrimmable(bytes[end - 1])) --end;
    return bytes.substr(begin, end - begin);
}

std::optional<LanguageEntry> ParseLanguageLine(std::string_view line) { return detail::ParseVisibleLine(VisibleLineBytes(line)); }

std::optional<LanguageEntry> detail::ParseVisibleLine(std::string_view line) {
    if (line.empty() || line.front() == '[' || line.front() == ';') return std::nullopt;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    // The line is trimmed, so a key of trimmable bytes only would end at the line's start.
    const std::string_view key = TrimLanguageBytes(line.substr(0, equals));
    if (key.empty()) return std::nullopt;
    return LanguageEntry{key, TrimLanguageBytes(line.substr(equals + 1))};
}

FileRead ReadFileBytes(const std::string& path) {
    FileRead read;
    FileStatus info;
    if (const int error = detail::ReadWholeFile(path.c_str(), read.bytes, &info))
        read.result = detail::ReadFailure(path, error);
    else
        read.identity = IdentityOf(info, read.bytes);
    return read;
}

constexpr auto kMostEntries = static_cast<std::size_t>(std::numeric_limits<int>::max()) - 1;

namespace {

// The keyed hashes of the keys of rows 1..rows-1, taken by the source reader while it parses,
// for the index of the merge that follows (ReadPairEntriesFrom): hashing a key just read
// spares the index a second walk over every key (20 ms of a million-entry sync, timed by
// hand around the index's build).
struct SourceKeyHashes {
    std::unique_ptr<std::uint64_t[]> hashes;  // by row
    int rows = 0;                             // the RowCount() they were taken for; 0: none
};

// ReadSourceEntriesFrom by `pieces` workers. The pieces' entries are counted at once, which
// gives each piece its first row, and then parsed again at once straight into their rows.
// `hashes`, when given, gets the rows' key hashes.
void ReadSourceEntriesAtOnce(TranslationTable& table, std::string bytes, std::size_t pieces,
                             SourceKeyHashes* hashes = nullptr) {
    const std::vector<std::string_view> cut = detail::CutIntoLinePieces(bytes, pieces);
    std::vector<std::size_t> firstRows(cut.size() + 1, 0);
    ParallelFor(cut.size(), [&](std::size_t i) {
        std::size_t entries = 0;
        ForEachLanguageEntry(cut[i], [&](const LanguageEntry&) { ++entries; });
        firstRows[i + 1] = entries;
    });
    firstRows[0] = 1;
    for (std::size_t i = 1; i <= cut.size(); ++i) firstRows[i] += firstRows[i - 1];
    const std::size_t entries = firstRows.back() - 1;
    if (entries > kMostEntries) throw std::length_error("parlex: too many entries for one table");
    if (entries == 0) return;
    const char* const cutFrom = bytes.data();
    const std::string_view buffer = table.AdoptBuffer(std::move(bytes));
    table.PrepareFillAtOnce(static_cast<int>(entries) + 1);
    std::uint64_t* const keyHashes =
        hashes ? (hashes->hashes = std::make_unique_for_overwrite<std::uint64_t[]>(entries + 1)).get() : nullptr;
    ParallelFor(cut.size(), [&](std::size_t i) {
        const std::string_view piece = buffer.substr(static_cast<std::size_t>(cut[i].data() - cutFrom), cut[i].size());
        int row = static_cast<int>(firstRows[i]);
        ForEachLanguageEntry(piece, [&](const LanguageEntry& entry) {
            table.SetCellViewAtOnce(KeyColumn, row, entry.key);
            table.SetCellViewAtOnce(SourceColumn, row, entry.text);
            if (keyHashes) keyHashes[row] = detail::HashBytes(entry.key);
            ++row;
        });
    });
    table.SetRowCount(static_cast<int>(entries) + 1);
    table.ReleaseUnusedBlocks();
    if (hashes) hashes->rows = static_cast<int>(entries) + 1;
}

}  // namespace

void ReadSourceEntriesFrom(TranslationTable& table, std::string bytes) {
    if (const std::size_t pieces = WorkerCount(bytes.size()); pieces > 1)
        return ReadSourceEntriesAtOnce(table, std::move(bytes), pieces);
    std::size_t bound = CountLines(bytes);
    if (bound > kMostEntries) {
        bound = 0;  // lines beyond the rows a table can hold: only the entries count
        ForEachLanguageEntry(bytes, [&](const LanguageEntry&) { ++bound; });
        if (bound > kMostEntries) throw std::length_error("parlex: too many entries for one table");
    }
    if (bound == 0) return;
    // Rows beyond the old ones are stored as they are filled, so StoredRowCount() ends at the
    // last entry's row or the old count, never at the bound.
    table.ReserveRowCapacity(static_cast<int>(bound) + 1);
    const std::string_view buffer = table.AdoptBuffer(std::move(bytes));
    int row = 0;
    ForEachLanguageEntry(buffer, [&](const LanguageEntry& entry) {
        ++row;
        table.SetCellView(KeyColumn, row, entry.key);
        table.SetCellView(SourceColumn, row, entry.text);
    });
    // A file without entries leaves the table as it was: its adopted bytes go with the release.
    if (row > 0) table.SetRowCount(row + 1);
    table.ReleaseUnusedBlocks();
}

IdentityRead ReadSourceEntries(TranslationTable& table, const std::string& path) {
    FileRead read = ReadFileBytes(path);
    if (read.result.ok()) ReadSourceEntriesFrom(table, std::move(read.bytes));
    return {std::move(read.result), read.identity};
}

namespace {

// Index of the visible rows by key: each slot holds the first row of a key, `next` chains the
// further rows of that key in ascending order. Rows with an empty key are left out, as no
// entry has an empty key. Only reads the table.
struct RowIndex {
    int rowCount;  // rows 1..rowCount-1 are indexed
    std::size_t keyed;
    detail::KeyIndex index;
    std::vector<std::uint32_t> next;
    std::vector<std::uint8_t> sharedKey;  // rows whose key stands on other rows too
    bool anyShared = false;

    // Whether every visible row has a key of its own, as KeepKeyIndex's `distinct` means.
    bool Distinct(const TranslationTable& table) const {
        return !anyShared && table.RowCount() <= table.StoredRowCount() && keyed + 1 == static_cast<std::size_t>(rowCount);
    }
};

// With the key hashes of the source's rows when the source reader took them for these rows.
RowIndex IndexRows(const TranslationTable& table, const SourceKeyHashes* given) {
    const int rowCount = std::min(table.RowCount(), table.StoredRowCount());
    std::size_t keyed = 0;
    for (int row = 1; row < rowCount; ++row)
        if (!table.Cell(KeyColumn, row).empty()) ++keyed;
    const auto slots = static_cast<std::size_t>(std::max(rowCount, 1));
    RowIndex built{rowCount, keyed, detail::KeyIndex(keyed), std::vector<std::uint32_t>(slots, 0),
                   std::vector<std::uint8_t>(slots, 0)};
    std::vector<std::uint32_t>& next = built.next;
    std::vector<std::uint8_t>& sharedKey = built.sharedKey;
    detail::KeyIndex& index = built.index;
    auto keyOf = [&](std::uint32_t row) { return table.Cell(KeyColumn, static_cast<int>(row)); };

    // In small batches whose index slots are prefetched first: the index is far bigger than
    // the caches, and overlapping the misses more than halves the time.
    constexpr int kBatch = 16;
    std::uint64_t hashes[kBatch];
    const std::uint64_t* const hashed = given && given->rows == rowCount ? given->hashes.get() : nullptr;
    for (int top = rowCount - 1; top >= 1; top -= kBatch) {
        const int count = std::min(kBatch, top);  // rows top, top-1, ..., top-count+1
        for (int i = 0; i < count; ++i) {
            hashes[i] = hashed ? hashed[top - i] : detail::HashBytes(table.Cell(KeyColumn, top - i));
            index.Prefetch(hashes[i]);
        }
        for (int i = 0; i < count; ++i) {
            const int row = top - i;
            const std::string_view key = table.Cell(KeyColumn, row);
            if (key.empty()) continue;
            bool found = false;
            std::uint32_t& head = index.Insert(key, hashes[i], keyOf, &found);
            next[static_cast<std::size_t>(row)] = found ? head : 0;
            if (found) sharedKey[static_cast<std::size_t>(row)] = sharedKey[head] = 1;
            built.anyShared = built.anyShared || found;
            head = static_cast<std::uint32_t>(row);
        }
    }
    return built;
}

// A destination entry with the row its text goes to (0: no visible row has its key).
struct ResolvedEntry {
    std::uint32_t row;
    std::string_view text;
};

// The rows of the entries of `piece` (whole lines), in file order, into `out`. Only reads the
// table and the index, so the pieces of a large file are resolved at once.
void ResolveEntries(std::string_view piece, const TranslationTable& table, const RowIndex& built,
                    std::vector<ResolvedEntry>& out) {
    const std::vector<std::uint8_t>& sharedKey = built.sharedKey;
    const detail::KeyIndex& index = built.index;
    auto keyOf = [&](std::uint32_t row) { return table.Cell(KeyColumn, static_cast<int>(row)); };
    // Destination files mostly list their keys in the source's order, with gaps. A key found
    // on a row of its own a few rows after the last find needs no index lookup; reading the
    // rows in order is far cheaper than the lookup's cache misses. (A key of one row has no
    // other row to be found at, so this changes no result.)
    constexpr int kLookAhead = 8;
    int expected = 1;
    auto rowAhead = [&](std::string_view key) -> std::uint32_t {
        const int end = std::min(built.rowCount, expected + kLookAhead);
        for (int row = expected; row < end; ++row) {
            if (!sharedKey[static_cast<std::size_t>(row)] && table.Cell(KeyColumn, row) == key) {
                expected = row + 1;
                return static_cast<std::uint32_t>(row);
            }
        }
        return 0;
    };
    // Lookups go in small batches whose index slots are prefetched first.
    constexpr int kBatch = 16;
    struct Pending {
        LanguageEntry entry;
        std::uint64_t hash;
        std::uint32_t row;  // the key's only row when already known, else 0: look it up
    };
    Pending pending[kBatch];
    int pendingCount = 0;
    auto resolve = [&] {
        for (int i = 0; i < pendingCount; ++i) {
            const Pending& p = pending[i];
            std::uint32_t row = p.row;
            if (row == 0 && (row = index.Find(p.entry.key, p.hash, keyOf)) != 0) expected = static_cast<int>(row) + 1;
            out.push_back({row, p.entry.text});
        }
        pendingCount = 0;
    };
    ForEachLanguageEntry(piece, [&](const LanguageEntry& entry) {
        Pending& p = pending[pendingCount++];
        p = Pending{entry, 0, rowAhead(entry.key)};
        if (p.row == 0) {
            p.hash = detail::HashBytes(entry.key);
            index.Prefetch(p.hash);
        }
        if (pendingCount == kBatch) resolve();
    });
    resolve();
}

// MergeDestinationEntriesFrom, with the key hashes of the source's rows when the source
// reader took them for this table's rows. The entries are resolved to their rows (a large
// file's pieces at once: one thread took 37 ms for the million entries of parlex-bench's
// destination) and then applied in file order, so the last occurrence of a key still wins.
MergeStats MergeDestinationEntriesHashed(TranslationTable& table, std::string bytes, const SourceKeyHashes* given) {
    MergeStats stats;
    RowIndex built = IndexRows(table, given);
    const std::vector<std::uint32_t>& next = built.next;
    std::vector<std::uint8_t>& sharedKey = built.sharedKey;

    const std::string_view buffer = table.AdoptBuffer(std::move(bytes));
    const std::vector<std::string_view> pieces = detail::CutIntoLinePieces(buffer, WorkerCount(buffer.size()));
    std::vector<std::vector<ResolvedEntry>> resolved(pieces.size());
    ParallelFor(pieces.size(), [&](std::size_t i) {
        resolved[i].reserve(pieces[i].size() / 32);
        ResolveEntries(pieces[i], table, built, resolved[i]);
    });

    // An entry's text goes to the first row of its key only; the further rows of a key on
    // several rows get the text that stands there once every entry is in. So a key on N rows
    // and in M entries costs N + M, not N * M.
    constexpr std::uint8_t kAwaitsOtherRows = 2;  // in sharedKey: a first row given a text
    std::vector<std::uint32_t> sharedHeads;
    for (std::vector<ResolvedEntry>& part : resolved) {
        for (const ResolvedEntry& entry : part) {
            ++stats.entries;
            if (entry.row == 0) {
                ++stats.unmatched;
                continue;
            }
            table.SetCellView(DestinationColumn, static_cast<int>(entry.row), entry.text);
            if (sharedKey[entry.row] == 1) {
                sharedKey[entry.row] = kAwaitsOtherRows;
                sharedHeads.push_back(entry.row);
            }
        }
        std::vector<ResolvedEntry>().swap(part);
    }
    for (const std::uint32_t head : sharedHeads) {
        const std::string_view text = table.Cell(DestinationColumn, static_cast<int>(head));
        for (std::uint32_t row = next[head]; row != 0; row = next[row])
            table.SetCellView(DestinationColumn, static_cast<int>(row), text);
    }
    table.ReleaseUnusedBlocks();
    // The index answers for the keys as they stand (the merge wrote destination cells only), so
    // the writer can use it until a key or RowCount() changes.
    const bool distinct = built.Distinct(table);
    table.KeepKeyIndex(std::make_unique<const detail::KeyIndex>(std::move(built.index)), distinct);
    return stats;
}

}  // namespace

MergeStats MergeDestinationEntriesFrom(TranslationTable& table, std::string bytes) {
    return MergeDestinationEntriesHashed(table, std::move(bytes), nullptr);
}

RowKeyIndex::RowKeyIndex() = default;
RowKeyIndex::RowKeyIndex(RowKeyIndex&&) noexcept = default;
RowKeyIndex& RowKeyIndex::operator=(RowKeyIndex&&) noexcept = default;
RowKeyIndex::~RowKeyIndex() = default;

RowKeyIndex IndexRowKeys(const TranslationTable& table) {
    RowIndex built = IndexRows(table, nullptr);
    RowKeyIndex kept;
    kept.distinct_ = built.Distinct(table);
    kept.index_ = std::make_unique<const detail::KeyIndex>(std::move(built.index));
    return kept;
}

void KeepRowKeyIndex(TranslationTable& table, RowKeyIndex index) {
    if (index.index_) table.KeepKeyIndex(std::move(index.index_), index.distinct_);
}

MergeStats ReadPairEntriesFrom(TranslationTable& table, std::string source, std::string destination) {
    SourceKeyHashes hashes;
    if (const std::size_t pieces = WorkerCount(source.size()); pieces > 1)
        ReadSourceEntriesAtOnce(table, std::move(source), pieces, &hashes);
    else
        ReadSourceEntriesFrom(table, std::move(source));
    return MergeDestinationEntriesHashed(table, std::move(destination), &hashes);
}

MergeRead MergeDestinationEntries(TranslationTable& table, const std::string& path) {
    FileRead read = ReadFileBytes(path);
    if (!read.result.ok()) return {std::move(read.result), {}, {}};
    const MergeStats stats = MergeDestinationEntriesFrom(table, std::move(read.bytes));
    return {{}, read.identity, stats};
}

}  // namespace parlex
