#pragma once
// The comments of a language file that stand above its entries, which the table does not
// keep: what an export gives its units as notes and the window shows beside an entry.

#include <string>
#include <string_view>
#include <vector>

namespace parlex {

// The comment lines (';' first, as the reader sees a line) standing directly above an entry:
// the run of them that ends on the line before the entry's own. `row` is the entry's row in
// a table read from these bytes by ReadSourceEntriesFrom.
struct EntryComment {
    int row = 0;
    std::string lines;  // each line's bytes after the ';', trimmed, joined by '\n'; raw bytes
};

// Ascending by row; entries without comments have none.
std::vector<EntryComment> CollectEntryComments(std::string_view bytes);

}  // namespace parlex
