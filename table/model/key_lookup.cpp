/*
 * Finds the rows whose key contains the typed text and ranks them: the key itself, then keys
 * beginning with it, then the others. The rows are scanned in shares in parallel, each share
 * filling its own result, and the results are then merged on the calling thread up to the limit.
 */
#include "key_lookup.h"

#include <algorithm>
#include <array>

#include "language_file.h"
#include "parallel.h"
#include "text_pattern.h"

namespace parlex {
namespace {

// The order is the rank in the result, as the merge walks the groups from kExact up.
enum Group { kExact, kPrefix, kInside, kGroups };

// One share of the rows: up to `limit` rows of each group, and whether any group had more.
struct Share {
    std::array<std::vector<int>, kGroups> rows;
    bool more = false;
};


void Scan(const TranslationTable& table, const TextPattern& pattern, std::string_view encoded, int begin, int end,
          std::size_t limit, Share& share) {
    for (int row = begin; row < end; ++row) {
        const std::string_view key = table.Cell(KeyColumn, row);
        const std::size_t at = pattern.Find(key);
        if (at == TextPattern::npos) continue;
        // Equal means equal byte for byte: a key that matches the typed text at its start but
        // differs in case goes to kPrefix.
        const Group group = at != 0 ? kInside : key == encoded ? kExact : kPrefix;
        std::vector<int>& rows = share.rows[group];
        if (rows.size() == limit) {
            share.more = true;
            // A share's later rows rank below its first `limit` rows of the key itself.
            if (group == kExact) return;
            // A full group does not end the scan, since a later row may still belong to a better
            // one.
            continue;
        }
        rows.push_back(row);
    }
}

}  // namespace

KeyMatches FindKeys(const TranslationTable& table, const CodePage& keyCodePage, std::string_view typed,
                    std::size_t limit) {
    KeyMatches matches;
    const std::string_view trimmed = TrimLanguageBytes(typed);
    const EncodeResult encoded = keyCodePage.EncodeFromUtf8(trimmed);
    const TextPattern pattern(trimmed, {}, keyCodePage);
    // Leaving here for a limit of 0 keeps the scan from reporting more rows for a list nobody
    // asked for.
    if (!pattern.CanMatch() || limit == 0) return matches;
    const int rows = std::min(table.RowCount(), table.StoredRowCount()) - 1;
    if (rows <= 0) return matches;
    const std::size_t shareCount = WorkerCount(table.MemoryFootprint());
    std::vector<Share> shares(shareCount);
    // Each call writes only shares[s], so no lock is needed. A share keeps up to the whole limit
    // for each group, because it cannot know what the others find.
    ParallelFor(shareCount, [&](std::size_t s) {
        const int begin = 1 + static_cast<int>(ShareBegin(static_cast<std::size_t>(rows), s, shareCount));
        const int end = 1 + static_cast<int>(ShareBegin(static_cast<std::size_t>(rows), s + 1, shareCount));
        Scan(table, pattern, encoded.ok() ? std::string_view(encoded.bytes) : std::string_view(), begin, end, limit,
             shares[s]);
    });
    for (int group = kExact; group < kGroups; ++group) {
        // Shares cover ascending row ranges, so taking them in order keeps each group in row
        // order.
        for (const Share& share : shares) {
            for (const int row : share.rows[static_cast<std::size_t>(group)]) {
                if (matches.rows.size() == limit) {
                    matches.more = true;
                    // Leaves only the innermost loop; the outer ones go on but can add nothing.
                    // With limit 3, one exact row and five prefixes give 1 and 2 rows, and more is
                    // set.
                    break;
                }
                matches.rows.push_back(row);
                if (group == kExact) ++matches.exact;
                if (group == kPrefix) ++matches.prefixes;
            }
        }
    }
    // A share that dropped a row had already filled a group to the limit, so more rows match than
    // are returned.
    matches.more = matches.more || std::any_of(shares.begin(), shares.end(), [](const Share& s) { return s.more; });
    return matches;
}

}  // namespace parlex
