#pragma once
// The state filters of the grid: which entries it shows.

#include <vector>

#include "change_marks.h"
#include "translation_table.h"

namespace parlex {

enum class RowFilter {
    AllEntries,
    EmptyTranslations,       // not translated, by the rule of translation_progress.h
    Translated,
    ChangedSinceLoadOrSave,  // a source or destination text is marked (change_marks.h)
};

// The rows of 1..RowCount()-1 that `filter` shows, ascending. One pass over the rows: 1 to
// 5 ms for a million (measured by hand, RelWithDebInfo, on parlex-window-bench's pair).
std::vector<int> FilterRows(const TranslationTable& table, const ChangeMarks& marks, RowFilter filter);

}  // namespace parlex
