#pragma once
// Go to key: the rows whose key holds what the translator has typed so far, for a list that
// follows each keystroke. Keys compare as the find bar compares them with "Match case" off
// (text_pattern.h), read in the key column's code page.

#include <cstddef>
#include <string_view>
#include <vector>

#include "code_page.h"
#include "translation_table.h"

namespace parlex {

struct KeyMatches {
    // At most the limit asked for, in this order: the rows whose key is the typed text byte
    // for byte, then those whose key begins with it, then those that hold it further on; each
    // group in row order.
    std::vector<int> rows;
    std::size_t exact = 0;     // rows[0..exact): the key itself
    std::size_t prefixes = 0;  // rows[exact..exact+prefixes): keys beginning with it
    bool more = false;         // further rows match beyond the limit
};

// The rows 1..RowCount()-1 whose key holds `typed` (UTF-8, blanks around it dropped as the
// reader drops them). Nothing for an empty text or one the code page cannot hold. The keys
// are read in shares on the engine's threads, so that the list can follow typing.
KeyMatches FindKeys(const TranslationTable& table, const CodePage& keyCodePage, std::string_view typed,
                    std::size_t limit);

}  // namespace parlex
