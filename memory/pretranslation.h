#pragma once
// Filling the empty translations of a pair from the memory: each takes the best suggestion's
// translation when it scores at least the least score asked for.

#include <string>
#include <string_view>
#include <vector>

#include "code_page.h"
#include "io_result.h"
#include "memory_store.h"
#include "table_change.h"
#include "translation_table.h"

namespace parlex::memory {

struct FilledEntry {
    int row = 0;
    std::string key;  // as the table holds it
    int score = 0;
};

// A translation the destination's code page cannot hold, or one with a line break.
struct RefusedFill {
    std::string key;
    std::vector<char32_t> unencodable;
    bool lineBreak = false;
};

struct Pretranslation {
    IoResult error;  // the memory could not be read: nothing else is set
    TableChange change;  // empty when anything is refused: a fill is taken whole or not at all
    std::vector<FilledEntry> filled;   // in row order
    std::vector<RefusedFill> refused;  // in row order
};

// For every visible row other than the INTL_ rows with a source text and no translation, the
// best suggestion of `store` in `language` for its source (decoded from `sourcePage`) that
// scores `leastScore` or more, encoded into `destinationPage`. With a
// least score of 100 only exact matches are looked up.
Pretranslation Pretranslate(const TranslationTable& table, const CodePage& sourcePage, const CodePage& destinationPage,
                            MemoryStore& store, std::string_view language, int leastScore);

}  // namespace parlex::memory
