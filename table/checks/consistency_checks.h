#pragma once
// The consistency of a file's translations, over the whole table: Inconsistent, a source text
// with two or more different translations ("Cancel" translated "Abbrechen" in one row and
// "Stornieren" in another); SameTranslation, two different source texts with one
// translation. Texts compare byte for byte. Only rows with a translation take part, INTL_
// rows aside; texts of one or two words (word_count.h) take no part unless `allTexts`, as a
// short text often stands for different things in different places ("Open" a file, "Open"
// a state). Each finding names up to RowGroups::kNamed other keys, one for each other text.

#include <memory>

#include "code_page.h"
#include "table_wide_check.h"

namespace parlex {

// Inconsistent counts the source text's words, SameTranslation the translation's.
std::unique_ptr<TableWideCheck> MakeConsistencyCheck(const CodePage& sourcePage, const CodePage& destinationPage,
                                                     bool allTexts);

}  // namespace parlex
