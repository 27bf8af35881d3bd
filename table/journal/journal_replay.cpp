#include "journal_replay.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "key_index.h"

namespace parlex {

JournalReplay ReplayJournal(const TranslationTable& table, int column, const std::vector<JournalRecord>& records) {
    JournalReplay replay;
    const int rowCount = table.RowCount();
    const auto keyOf = [&](std::uint32_t row) { return table.Cell(KeyColumn, static_cast<int>(row)); };
    // The last record for each row: by its own row (`ownRecord`), or by its key, kept at the
    // key's first row (`keyRecord`); 1 + the record's index, 0 for none. A key repeated on N
    // rows and named by M records costs N + M, not N x M.
    std::vector<std::uint32_t> ownRecord(static_cast<std::size_t>(std::max(rowCount, 1)), 0);
    std::vector<std::uint32_t> keyRecord;
    std::vector<std::uint32_t> firstOfKey;  // the first row of each row's key, built on first need
    std::optional<detail::KeyIndex> firstRows;
    auto indexKeys = [&] {
        firstRows.emplace(static_cast<std::size_t>(rowCount));
        keyRecord.assign(ownRecord.size(), 0);
        firstOfKey.assign(ownRecord.size(), 0);
        for (int row = 1; row < rowCount; ++row) {
            const std::string_view key = table.Cell(KeyColumn, row);
            bool found = false;
            std::uint32_t& first = firstRows->Insert(key, detail::HashBytes(key), keyOf, &found);
            if (!found) first = static_cast<std::uint32_t>(row);
            firstOfKey[static_cast<std::size_t>(row)] = first;
        }
    };
    for (std::size_t i = 0; i < records.size(); ++i) {
        const JournalRecord& record = records[i];
        const auto number = static_cast<std::uint32_t>(i + 1);
        if (record.row >= 1 && record.row < rowCount && table.Cell(KeyColumn, record.row) == record.key) {
            ownRecord[static_cast<std::size_t>(record.row)] = number;
            ++replay.applied;
            continue;
        }
        if (!firstRows) indexKeys();
        const std::uint32_t first = firstRows->Find(record.key, detail::HashBytes(record.key), keyOf);
        if (first == 0) {
            ++replay.unmatched;
            continue;
        }
        keyRecord[first] = number;
        ++replay.applied;
    }
    for (int row = 1; row < rowCount; ++row) {
        std::uint32_t last = ownRecord[static_cast<std::size_t>(row)];
        if (firstRows) last = std::max(last, keyRecord[firstOfKey[static_cast<std::size_t>(row)]]);
        if (last == 0) continue;
        const std::string_view text = records[last - 1].text;
        if (table.Cell(column, row) != text) replay.change.AddCell(table, column, row, text);
    }
    return replay;
}

}  // namespace parlex
