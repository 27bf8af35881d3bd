/*
 * Lists the rows that a grid filter shows and keeps the text-bound marks that two of the filters
 * rely on. A mark is a fingerprint of all the texts in a row, held in a set, so a lookup hashes
 * the row as it reads now and no row numbers need updating when rows move. FilterRows picks one
 * test per filter and runs it over the rows in ascending order.
 */
#include "row_filter.h"

#include <array>
#include <string_view>

#include "key_hash.h"
#include "source_changes.h"
#include "translation_progress.h"

namespace parlex {
namespace {

template <class Shows>
std::vector<int> RowsWhere(const TranslationTable& table, Shows&& shows) {
    std::vector<int> rows;
    for (int row = 1; row < table.RowCount(); ++row)
        if (shows(row)) rows.push_back(row);
    return rows;
}

}  // namespace

// The key is hashed too, so the same source and translation under another key give another
// fingerprint. Hashing the array of column hashes also makes the column order count: "ab", "c" and
// "a", "bc" are told apart.
std::uint64_t TextMarks::Fingerprint(const TranslationTable& table, int row) {
    // Each text hashed on its own, so no split of the bytes between the texts hashes alike.
    std::array<std::uint64_t, TranslationTable::kColumnCount> hashes;
    for (int column = 0; column < TranslationTable::kColumnCount; ++column)
        hashes[static_cast<std::size_t>(column)] = detail::HashBytes(table.Cell(column, row));
    return detail::HashBytes(std::string_view(reinterpret_cast<const char*>(hashes.data()), sizeof hashes));
}

// Marking a row twice is harmless, as the set holds each fingerprint once. Rows without a
// translation are passed over.
void TextMarks::Mark(const TranslationTable& table, const std::vector<int>& rows) {
    for (const int row : rows)
        if (!table.Cell(DestinationColumn, row).empty()) marked_.insert(Fingerprint(table, row));
}

std::vector<int> SourceChangeMarks::Compare(const TranslationTable& table, const FileEntries& earlier) {
    Clear();
    std::vector<int> rows = ChangedSourceRows(table, earlier);
    // Removed before marking so that the returned list holds just the rows that Mark() accepts.
    std::erase_if(rows, [&](int row) { return table.Cell(DestinationColumn, row).empty(); });
    Mark(table, rows);
    return rows;
}

bool TextMarks::IsMarked(const TranslationTable& table, int row) const {
    // The cheap tests come first: with no marks, no row is hashed. Row 0 and rows past the end are
    // never marked.
    if (marked_.empty() || row < 1 || row >= table.RowCount()) return false;
    // Rows whose texts are all identical share one mark, since the row number is not part of it.
    return !table.Cell(DestinationColumn, row).empty() && marked_.contains(Fingerprint(table, row));
}

std::vector<int> TextMarks::MarkedRows(const TranslationTable& table) const {
    if (marked_.empty()) return {};
    return RowsWhere(table, [&](int row) { return IsMarked(table, row); });
}

std::vector<int> FilterRows(const TranslationTable& table, const ChangeMarks& marks, RowFilter filter,
                            const SourceChangeMarks* sourceChanges, const TextMarks* fromMemory,
                            const std::function<bool(int)>& hasProblems) {
    switch (filter) {
        case RowFilter::AllEntries:
            return RowsWhere(table, [](int) { return true; });
        case RowFilter::EmptyTranslations:
            return RowsWhere(table, [&](int row) { return !IsTranslatedEntry(table, row); });
        case RowFilter::Translated:
            return RowsWhere(table, [&](int row) { return IsTranslatedEntry(table, row); });
        case RowFilter::ChangedSinceLoadOrSave:
            return RowsWhere(table, [&](int row) { return marks.IsRowMarked(row); });
        case RowFilter::SourceChanged:
            return sourceChanges ? sourceChanges->MarkedRows(table) : std::vector<int>();
        case RowFilter::FromMemory:
            return fromMemory ? fromMemory->MarkedRows(table) : std::vector<int>();
        case RowFilter::WithProblems:
            // An empty std::function throws when called, so it is tested before the pass over the
            // rows.
            return hasProblems ? RowsWhere(table, hasProblems) : std::vector<int>();
    }
    // Reached only by a value that is none of the enumerators above.
    return {};
}

}  // namespace parlex
