#pragma once
// Moving the current row: to the previous empty entry (the way back of F11) and to where a
// translator starts. Go to key's lookup is key_lookup.h.

#include <optional>

#include "translation_table.h"

namespace parlex {

// TranslationTable::FindNextEmptyEntry's rule the other way: the last row above `currentRow`
// with an empty destination text, row 1 never counting; a current row below 2 or at or beyond
// RowCount() searches from the last row (RowCount()-1) up. No wrap-around.
std::optional<int> FindPreviousEmptyEntry(const TranslationTable& table, int currentRow);

// Where the work on a pair of files starts: the first entry (1..RowCount()-1) without a
// translation, counted as the progress counts; else entry 1.
int StartRow(const TranslationTable& table);

}  // namespace parlex
