/*
 * Turns the chosen filter into a test on a row number; one shared loop runs it from row 1 up and
 * collects the rows that pass.
 */
#include "row_filter.h"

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

std::vector<int> FilterRows(const TranslationTable& table, const ChangeMarks& marks, RowFilter filter) {
    switch (filter) {
        case RowFilter::AllEntries:
            return RowsWhere(table, [](int) { return true; });
        case RowFilter::EmptyTranslations:
            return RowsWhere(table, [&](int row) { return !IsTranslatedEntry(table, row); });
        case RowFilter::Translated:
            return RowsWhere(table, [&](int row) { return IsTranslatedEntry(table, row); });
        case RowFilter::ChangedSinceLoadOrSave:
            return RowsWhere(table, [&](int row) { return marks.IsRowMarked(row); });
    }
    // Reached only with a value outside the enumerators. The switch has no default, so compilers
    // can warn when a new enumerator gets no case.
    return {};
}

}  // namespace parlex
