// The line parser and both readers on arbitrary bytes.
// Input: SOURCE [0x0C DESTINATION]. Without the form feed the same bytes are read as the
// source file and merged as the destination file.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "fuzz_check.h"
#include "language_file.h"
#include "translation_table.h"

using namespace parlex;
using parlex::fuzz::Require;

namespace {

// Counts row 0, which no reader fills, so Preset writes rows 1 to 8.
constexpr int kPresetRows = 9;

// Owns copies of an entry's key and text, so the list does not depend on the bytes it was parsed
// from.
struct Entry {
    std::string key;
    std::string text;
};

// Compares addresses, not contents: an equal string stored elsewhere fails, while an empty view
// sitting exactly at the end of `outer` passes, as the text of "k=" does.
bool Contains(std::string_view outer, std::string_view inner) {
    return inner.data() >= outer.data() && inner.data() + inner.size() <= outer.data() + outer.size();
}

void CheckEntry(std::string_view line, const LanguageEntry& entry) {
    Require(!entry.key.empty(), "entry key is empty");
    Require(TrimLanguageBytes(entry.key) == entry.key, "entry key is not trimmed");
    Require(TrimLanguageBytes(entry.text) == entry.text, "entry text is not trimmed");
    Require(entry.key.find('=') == std::string_view::npos, "entry key holds '='");
    Require(entry.key.find('\0') == std::string_view::npos && entry.text.find('\0') == std::string_view::npos,
            "entry holds a NUL byte");
    Require(Contains(line, entry.key) && Contains(line, entry.text), "entry does not point into its line");
    // Holds for an empty text too, so the parser must give even that a position in the line behind
    // the key.
    Require(entry.key.data() + entry.key.size() <= entry.text.data(), "entry text does not follow its key");
    const std::size_t equals = line.find('=');
    // With "a=b=c" the first '=' is at offset 1, so the key must start before it and the text,
    // "b=c", after it. A split at the second '=' would already have failed above, with '=' inside
    // the key.
    Require(equals != std::string_view::npos && entry.key.data() < line.data() + equals &&
                entry.text.data() > line.data() + equals,
            "entry is not split at the first '='");
    // front() needs a non-empty key, which the first check of this function established.
    const char first = entry.key.front();
    Require(first != '[' && first != ';', "a section header or comment yields an entry");
}

// Entries of `bytes` line by line through ParseLanguageLine, checked against the batch splitter.
std::vector<Entry> EntriesOf(std::string_view bytes) {
    std::vector<Entry> entries;
    fuzz::ForEachPiece(bytes, '\n', [&](std::string_view line) {
        if (auto entry = ParseLanguageLine(line)) {
            CheckEntry(line, *entry);
            entries.push_back({std::string(entry->key), std::string(entry->text)});
        }
    });
    // Walks the collected list in step with the batch splitter, so order, contents and duplicates
    // must all agree. The bound is tested before the element is read, and the check after the loop
    // catches a splitter that stops early.
    std::size_t index = 0;
    ForEachLanguageEntry(bytes, [&](const LanguageEntry& entry) {
        Require(index < entries.size(), "ForEachLanguageEntry yields more entries than the lines");
        Require(entry.key == entries[index].key && entry.text == entries[index].text,
                "ForEachLanguageEntry differs from ParseLanguageLine");
        ++index;
    });
    Require(index == entries.size(), "ForEachLanguageEntry yields fewer entries than the lines");
    return entries;
}

// A copy of the table that later reads cannot alter. `cells` may reach past rowCount, so changes
// to hidden rows show up too; at() is valid only for rows that Take was asked to copy.
struct Snapshot {
    int rowCount = 0;
    std::vector<std::string> cells;  // row-major, kColumnCount per row
    const std::string& at(int column, int row) const {
        return cells[static_cast<std::size_t>(row * TranslationTable::kColumnCount + column)];
    }
};

Snapshot Take(const TranslationTable& table, int rows) {
    Snapshot snapshot{table.RowCount(), {}};
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < TranslationTable::kColumnCount; ++column)
            snapshot.cells.emplace_back(table.Cell(column, row));
    return snapshot;
}

// A table that has seen a file before: keys, texts, and hidden rows below RowCount.
void Preset(TranslationTable& table, std::size_t seed) {
    for (int row = 1; row < kPresetRows; ++row) {
        const std::string n = std::to_string(row);
        // Rows 4 and 8 repeat the key of row 1, so a merge meets one key on several rows, some of
        // them possibly hidden.
        table.SetCell(KeyColumn, row, row % 4 == 0 ? "k1" : "k" + n);
        table.SetCell(SourceColumn, row, "s" + n);
        table.SetCell(DestinationColumn, row, "d" + n);
    }
    // Gives a RowCount from 1 to 9. A seed of 12 gives 1 + 3 = 4: rows 1 to 3 are visible and rows
    // 4 to 8 keep their cells but are hidden.
    table.SetRowCount(1 + static_cast<int>(seed % kPresetRows));
}

// Entry i belongs in row i + 1, key and source text only. With two entries RowCount becomes 3,
// rows 1 and 2 get new keys and texts, and everything else, including their destination cells and
// the now hidden rows 3 to 8, must stay as it was.
void CheckSourceRead(const Snapshot& before, const TranslationTable& table, const std::vector<Entry>& entries,
                     int rows) {
    const int n = static_cast<int>(entries.size());
    if (n == 0) {
        const Snapshot after = Take(table, rows);
        Require(after.rowCount == before.rowCount && after.cells == before.cells,
                "a source without entries changed the table");
        return;
    }
    Require(table.RowCount() == n + 1, "RowCount is not entries + 1");
    for (int row = 0; row < rows; ++row) {
        const bool entryRow = row >= 1 && row <= n;
        for (int column = 0; column < TranslationTable::kColumnCount; ++column) {
            const std::string_view cell = table.Cell(column, row);
            if (entryRow && column == KeyColumn)
                Require(cell == entries[static_cast<std::size_t>(row - 1)].key, "row key is not the entry key");
            else if (entryRow && column == SourceColumn)
                Require(cell == entries[static_cast<std::size_t>(row - 1)].text, "source text is not the entry text");
            else
                Require(cell == before.at(column, row), "the source read touched a cell it does not own");
        }
    }
}

void CheckMerge(const Snapshot& before, const TranslationTable& table, const std::vector<Entry>& entries,
                const MergeStats& stats, int rows) {
    // Assignment overwrites, so for a repeated key the last entry's text remains.
    std::unordered_map<std::string, std::string> lastText;
    for (const Entry& entry : entries) lastText[entry.key] = entry.text;
    std::unordered_map<std::string, bool> visibleKeys;
    for (int row = 1; row < before.rowCount; ++row) visibleKeys[before.at(KeyColumn, row)] = true;
    std::size_t unmatched = 0;
    // Counts entries, not distinct keys: two entries with the same missing key add two. A key
    // found only on a hidden row counts as missing.
    for (const Entry& entry : entries) unmatched += visibleKeys.count(entry.key) == 0;

    Require(table.RowCount() == before.rowCount, "the merge changed RowCount");
    Require(stats.entries == entries.size(), "merge counts the wrong number of entries");
    Require(stats.unmatched == unmatched, "merge counts the wrong number of unmatched entries");
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < TranslationTable::kColumnCount; ++column) {
            const std::string_view cell = table.Cell(column, row);
            const auto match = lastText.find(before.at(KeyColumn, row));
            // Every visible row with a matching key must get the text, not just the first. Take a
            // form feed followed by "k1=x" and "k1=y" on two lines, 10 bytes: RowCount is 2, so
            // row 1 must become "y" while rows 4 and 8, also "k1" but hidden, keep "d4" and "d8".
            if (column == DestinationColumn && row >= 1 && row < before.rowCount && match != lastText.end())
                Require(cell == match->second, "destination text is not the key's last entry text");
            else
                Require(cell == before.at(column, row), "the merge touched a cell it does not own");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const fuzz::SplitInput parts = fuzz::SplitAtFirst(input, '\f');
    const std::string_view source = parts.first;
    const std::string_view destination = parts.found ? parts.second : input;

    const std::vector<Entry> sourceEntries = EntriesOf(source);
    const std::vector<Entry> destinationEntries = parts.found ? EntriesOf(destination) : sourceEntries;

    // A new table for each input keeps a result reproducible from that input alone.
    TranslationTable table;
    Preset(table, size);
    // Every row either reader may touch, plus the preset ones, plus one never written.
    const int rows = std::max<int>(kPresetRows, static_cast<int>(sourceEntries.size()) + 1) + 1;

    // With two source entries `rows` is max(9, 3) + 1 = 10, so the snapshot covers rows 0 to 9 and
    // row 9 must stay untouched.
    const Snapshot initial = Take(table, rows);
    ReadSourceEntriesFrom(table, std::string(source));
    CheckSourceRead(initial, table, sourceEntries, rows);

    // The merge is judged against the table as the source read left it, since it matches on the
    // keys that read just stored; the first snapshot would still hold the preset ones.
    const Snapshot read = Take(table, rows);
    const MergeStats stats = MergeDestinationEntriesFrom(table, std::string(destination));
    CheckMerge(read, table, destinationEntries, stats, rows);
    return 0;
}
