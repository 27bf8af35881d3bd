/*
 * Cuts a file's bytes into pieces of whole lines so that workers can read them at once, then lets
 * each piece fill its own range of table rows. Running sums of the entry counts per piece fix
 * where each range begins, so the counts must match what the fill callback writes.
 */
#include "line_pieces.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "parallel.h"

namespace parlex::detail {

std::vector<std::string_view> CutIntoLinePieces(std::string_view bytes, std::size_t pieces) {
    std::vector<std::string_view> cut;
    pieces = std::max<std::size_t>(1, pieces);
    std::size_t begin = 0;
    for (std::size_t i = 1; i < pieces && begin < bytes.size(); ++i) {
        // With 100 bytes and 4 pieces the shares are 25, 50 and 75. A first line feed at 60 ends
        // piece one at 61, so share 50 is passed over and fewer pieces come back.
        const std::size_t share = bytes.size() / pieces * i;
        if (share < begin) continue;
        const void* lf = std::memchr(bytes.data() + share, '\n', bytes.size() - share);
        if (!lf) break;
        const std::size_t end = static_cast<std::size_t>(static_cast<const char*>(lf) - bytes.data()) + 1;
        cut.push_back(bytes.substr(begin, end - begin));
        begin = end;
    }
    if (begin < bytes.size() || cut.empty()) cut.push_back(bytes.substr(begin));
    return cut;
}

void FillRowsFromPieces(TranslationTable& table, std::string&& bytes, const std::vector<std::string_view>& pieces,
                        const std::vector<std::size_t>& rows,
                        const std::function<void(std::size_t i, std::string_view piece, int firstRow)>& fill) {
    std::vector<std::size_t> firstRows(pieces.size() + 1, 1);
    for (std::size_t i = 0; i < pieces.size(); ++i) firstRows[i + 1] = firstRows[i] + rows[i];
    const std::size_t entries = firstRows.back() - 1;
    if (entries > kMostEntries) throw std::length_error("parlex: too many entries for one table");
    if (entries == 0) return;
    // Taken before the move: the pieces view the old buffer, and only their offsets from this
    // start carry over to the adopted one.
    const char* const cutFrom = bytes.data();
    const std::string_view buffer = table.AdoptBuffer(std::move(bytes));
    table.PrepareFillAtOnce(static_cast<int>(entries) + 1);
    ParallelFor(pieces.size(), [&](std::size_t i) {
        fill(i, buffer.substr(static_cast<std::size_t>(pieces[i].data() - cutFrom), pieces[i].size()),
             static_cast<int>(firstRows[i]));
    });
    table.SetRowCount(static_cast<int>(entries) + 1);
    table.ReleaseUnusedBlocks();
}

}  // namespace parlex::detail
