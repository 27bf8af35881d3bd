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
// row with its key, as the file may have gained or lost rows since. Records that would not
// change their cell still count as applied but add no cell. Linear in rows plus records.
JournalReplay ReplayJournal(const TranslationTable& table, int column, const std::vector<JournalRecord>& records);

}  // namespace parlex
