#pragma once
// Turning a journal's records back into a change of the table they were written for.

#include <cstddef>
#include <vector>

#include "journal.h"
#include "table_change.h"
#include "translation_table.h"

namespace parlex {

struct JournalReplay {
    TableChange change;
    std::size_t applied = 0;    // records that found their cell
    std::size_t unmatched = 0;  // records whose key no visible row has
};

// The change that gives `column` the texts of `records`, in order (later records win). A
// record goes to its own row while that row still has its key; otherwise to every visible
// row with its key, as the file may have gained or lost rows since. The change holds each
// cell at most once, with the text of the last record that reaches it, and only where that
// text differs from the cell's; records that change nothing still count as applied. Linear
// in rows plus records, whatever the keys (a key on N rows named by M records costs N + M).
JournalReplay ReplayJournal(const TranslationTable& table, int column, const std::vector<JournalRecord>& records);

}  // namespace parlex
