/*
 * Compares a table's source texts with an earlier set of entries, by key and exact bytes.
 * ChangedSourceRows asks SourceTextChanged about each row it visits.
 */
#include "source_changes.h"

#include <algorithm>

namespace parlex {

bool SourceTextChanged(const FileEntries& earlier, std::string_view key, std::string_view text) {
    std::size_t entry = earlier.FirstWithKey(key);
    if (entry == FileEntries::npos) return false;
    // If the key had "A" and "B" earlier, "B" is unchanged and "C" is changed.
    for (; entry != FileEntries::npos; entry = earlier.NextWithKey(entry))
        if (earlier.Entries()[entry].text == text) return false;
    return true;
}

std::vector<int> ChangedSourceRows(const TranslationTable& table, const FileEntries& earlier) {
    std::vector<int> changed;
    // Rows past the stored ones are not looked up.
    const int last = std::min(table.RowCount(), table.StoredRowCount());
    for (int row = 1; row < last; ++row)
        if (SourceTextChanged(earlier, table.Cell(KeyColumn, row), table.Cell(SourceColumn, row)))
            changed.push_back(row);
    return changed;
}

}  // namespace parlex
