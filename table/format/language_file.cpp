#include "language_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "line_pieces.h"
#include "parallel.h"
#include "platform.h"
#include "rows_by_key.h"

namespace parlex {

FileRead ReadFileBytes(const std::string& path) {
    FileRead read;
    FileStatus info;
    if (const int error = detail::ReadWholeFile(path.c_str(), read.bytes, &info))
        read.result = detail::ReadFailure(path, error);
    else
        read.identity = IdentityOf(info, read.bytes);
    return read;
}

namespace {

// The keyed hashes of the keys of rows 1..rows-1, taken by the source reader while it parses,
// for the index of the merge that follows (ReadPairEntriesFrom): hashing a key just read
// spares the index a second walk over every key's scattered bytes.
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
    std::vector<std::size_t> rows(cut.size(), 0);
    ParallelFor(cut.size(), [&](std::size_t i) {
        std::size_t count = 0;  // not rows[i] itself: the pieces' counts share cache lines
        ForEachLanguageEntry(cut[i], [&](const LanguageEntry&) { ++count; });
        rows[i] = count;
    });
    std::size_t entries = 0;
    for (const std::size_t count : rows) entries += count;
    std::uint64_t* const keyHashes =
        hashes && entries > 0 && entries <= detail::kMostEntries
            ? (hashes->hashes = std::make_unique_for_overwrite<std::uint64_t[]>(entries + 1)).get()
            : nullptr;
    detail::FillRowsFromPieces(table, std::move(bytes), cut, rows, [&](std::size_t, std::string_view piece, int row) {
        ForEachLanguageEntry(piece, [&](const LanguageEntry& entry) {
            table.SetCellViewAtOnce(KeyColumn, row, entry.key);
            table.SetCellViewAtOnce(SourceColumn, row, entry.text);
            if (keyHashes) keyHashes[row] = detail::HashBytes(entry.key);
            ++row;
        });
    });
    if (keyHashes) hashes->rows = static_cast<int>(entries) + 1;
}

}  // namespace

void ReadSourceEntriesFrom(TranslationTable& table, std::string bytes) {
    if (const std::size_t pieces = WorkerCount(bytes.size()); pieces > 1)
        return ReadSourceEntriesAtOnce(table, std::move(bytes), pieces);
    std::size_t bound = CountLanguageLines(bytes);
    if (bound > detail::kMostEntries) {
        bound = 0;  // lines beyond the rows a table can hold: only the entries count
        ForEachLanguageEntry(bytes, [&](const LanguageEntry&) { ++bound; });
        if (bound > detail::kMostEntries) throw std::length_error("parlex: too many entries for one table");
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

// The rows by key, with the key hashes of the source's rows when the source reader took them
// for these rows.
detail::RowsByKey IndexRows(const TranslationTable& table, const SourceKeyHashes* given) {
    const int rowCount = std::min(table.RowCount(), table.StoredRowCount());
    return detail::RowsByKey(table, given && given->rows == rowCount ? given->hashes.get() : nullptr);
}

// A destination entry with the row its text goes to (0: no visible row has its key).
struct ResolvedEntry {
    std::uint32_t row;
    std::string_view text;
};

// The rows of the entries of `piece` (whole lines), in file order, into `out`. Only reads the
// table and the index, so the pieces of a large file are resolved at once.
void ResolveEntries(std::string_view piece, const detail::RowsByKey& rows, std::vector<ResolvedEntry>& out) {
    struct Pending {
        std::string_view key;
        std::string_view text;
        std::uint64_t hash;
        int row;  // the key's first row when the look-ahead found it, else 0: look it up
    };
    int expected = 1;
    auto window = detail::MakePrefetchWindow<Pending>(detail::PrefetchTakes::WholeWindow, [&](const Pending& p) {
        int row = p.row;
        if (row == 0 && (row = rows.First(p.key, p.hash)) != 0) expected = row + 1;
        out.push_back({static_cast<std::uint32_t>(row), p.text});
    });
    ForEachLanguageEntry(piece, [&](const LanguageEntry& entry) {
        Pending p{entry.key, entry.text, 0, rows.Ahead(entry.key, expected)};
        if (p.row == 0) {
            p.hash = detail::HashBytes(entry.key);
            rows.Prefetch(p.hash);
        }
        window.Push(p);
    });
    window.Flush();
}

// MergeDestinationEntriesFrom, with the key hashes of the source's rows when the source
// reader took them for this table's rows. The entries are resolved to their rows (a large
// file's pieces at once) and then applied in file order, so the last occurrence of a key
// still wins.
MergeStats MergeDestinationEntriesHashed(TranslationTable& table, std::string bytes, const SourceKeyHashes* given) {
    MergeStats stats;
    detail::RowsByKey rows = IndexRows(table, given);

    const std::string_view buffer = table.AdoptBuffer(std::move(bytes));
    const std::vector<std::string_view> pieces = detail::CutIntoLinePieces(buffer, WorkerCount(buffer.size()));
    std::vector<std::vector<ResolvedEntry>> resolved(pieces.size());
    ParallelFor(pieces.size(), [&](std::size_t i) {
        resolved[i].reserve(pieces[i].size() / 32);
        ResolveEntries(pieces[i], rows, resolved[i]);
    });

    // An entry's text goes to the first row of its key only; the further rows of a key on
    // several rows get the text that stands there once every entry is in. So a key on N rows
    // and in M entries costs N + M, not N * M.
    std::vector<std::uint32_t> repeatedHeads;  // first rows of repeated keys given a text
    std::vector<std::uint8_t> awaitsOtherRows;  // by row, once a repeated key is met
    for (std::vector<ResolvedEntry>& piece : resolved) {
        for (const ResolvedEntry& entry : piece) {
            ++stats.entries;
            if (entry.row == 0) {
                ++stats.unmatched;
                continue;
            }
            const int row = static_cast<int>(entry.row);
            table.SetCellView(DestinationColumn, row, entry.text);
            if (!rows.Repeated(row)) continue;
            if (awaitsOtherRows.empty()) awaitsOtherRows.resize(static_cast<std::size_t>(rows.last()), 0);
            if (!awaitsOtherRows[entry.row]) {
                awaitsOtherRows[entry.row] = 1;
                repeatedHeads.push_back(entry.row);
            }
        }
        std::vector<ResolvedEntry>().swap(piece);
    }
    for (const std::uint32_t head : repeatedHeads) {
        const std::string_view text = table.Cell(DestinationColumn, static_cast<int>(head));
        for (int row = rows.Next(static_cast<int>(head)); row != 0; row = rows.Next(row))
            table.SetCellView(DestinationColumn, row, text);
    }
    table.ReleaseUnusedBlocks();
    // The index answers for the keys as they stand (the merge wrote destination cells only), so
    // the writer can use it until a key or RowCount() changes.
    const bool distinct = rows.Distinct();
    table.KeepKeyIndex(std::make_unique<const detail::KeyIndex>(rows.TakeIndex()), distinct);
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

RowKeyIndex IndexRowKeys(const TranslationTable& table) { return IndexRowKeys(detail::RowsByKey(table)); }

RowKeyIndex IndexRowKeys(detail::RowsByKey&& rows) {
    RowKeyIndex kept;
    kept.distinct_ = rows.Distinct();
    kept.index_ = std::make_unique<const detail::KeyIndex>(rows.TakeIndex());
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
