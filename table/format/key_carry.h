#pragma once
// Reloading the source while keeping each translation beside its key.
//
// A plain source read (ReadSourceEntriesFrom) leaves the destination column untouched, so a
// key added or removed in the new source shifts every later translation onto another key.
// This read moves each destination text to the row its key has in the new source and keeps
// the texts whose key the new source lacks aside for a later source that has it again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "translation_table.h"

namespace parlex {

// A destination text whose key the current source does not have, kept for a later source.
struct KeptAsideTranslation {
    std::string key;
    std::string text;
    std::int32_t mark = 0;  // the caller's change mark of that cell, carried along
};

struct CarryResult {
    std::size_t carried = 0;    // destination texts that found their key's row
    std::size_t keptAside = 0;  // texts now kept aside (aside.size())
    std::size_t restored = 0;   // of the texts kept aside before, those now back on their key's rows
};

// Reads `bytes` as ReadSourceEntriesFrom does (same rows, RowCount, keys and source texts),
// while the destination texts follow their keys:
// - before the read, the non-empty destination texts of the visible rows are taken by key,
//   each with marks[row]; of a key on several rows the text of its last row with a text wins
//   (the writer writes the last row's text; an empty last row must not lose a translation);
// - after the read, every visible row whose key had a text, or has one in `aside`, gets that
//   text and mark (a text taken from the rows wins over an aside one); every other visible
//   row's destination cell is empty with mark 0;
// - texts whose key no new row has go to `aside`, replacing an entry of the same key; entries
//   whose key came back leave it. `aside` keeps its order, new entries are appended in the
//   order of their keys' first rows, and it holds each key at most once (rows with an empty
//   key count as rows of the key "", which no source has).
// Row 0 keeps its texts and mark. Rows beyond the new RowCount() lose their destination texts
// (mark 0), so raising RowCount() later shows none beside a wrong key.
// `marks` is indexed by table row (a missing mark reads as 0) and comes back sized to
// StoredRowCount(). A file without entries changes neither the table nor `aside` and returns
// {0, aside.size(), 0}. Linear in rows plus entries plus aside entries; of the table's texts
// only those going aside or coming back from it are copied. Holds the table's releases (see
// HoldReleases) while it runs and releases once at the end, as the plain read does.
CarryResult ReadSourceCarryingTranslations(TranslationTable& table, std::string bytes,
                                           std::vector<std::int32_t>& marks,
                                           std::vector<KeptAsideTranslation>& aside);

}  // namespace parlex
