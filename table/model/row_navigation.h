#pragma once
// Moving the current row: to the previous empty entry (the way back of F11), to the next or
// previous entry that needs work, and to where a translator starts. Go to key's lookup is
// key_lookup.h.

#include <functional>
#include <optional>

#include "translation_table.h"

namespace parlex {

// TranslationTable::FindNextEmptyEntry's rule the other way: the last row above `currentRow`
// with an empty destination text, row 1 never counting; a current row below 2 or at or beyond
// RowCount() searches from the last row (RowCount()-1) up. No wrap-around.
std::optional<int> FindPreviousEmptyEntry(const TranslationTable& table, int currentRow);

// The nearest entry below (`forward`) or above `currentRow` that needs work: one without a
// translation, counted as the progress counts, or one for which `hasProblem` holds. Entries
// are rows 1..RowCount()-1; a current row outside them searches from the first (forward) or
// the last entry, that entry included. No wrap-around.
std::optional<int> FindWorkRow(const TranslationTable& table, int currentRow, bool forward,
                               const std::function<bool(int row)>& hasProblem);

// Where the work on a pair of files starts: the first entry (1..RowCount()-1) without a
// translation, counted as the progress counts; else entry 1.
int StartRow(const TranslationTable& table);

}  // namespace parlex
