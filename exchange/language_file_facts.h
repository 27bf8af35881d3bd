#pragma once
// What the exchange needs of a language file beyond the table the engine reads from it: the
// code page it names, the comments above its entries, and the entries of its "Quillon"
// section alone.

#include <string>
#include <string_view>
#include <vector>

#include "translation_table.h"

namespace parlex::exchange {

// The character-set number the file's INTL_CHARSET entries give, by the rules of
// IntlCharsetFor (every entry of the file counts, in file order); kDefaultCharset (1, whose
// code page is WINDOWS-1252) when it has none.
int CharsetOfFile(std::string_view bytes);

// The comment lines (';' first, as the reader sees a line) standing directly above an entry:
// the run of them that ends on the line before the entry's own. `row` is the entry's row in
// a table read from these bytes by ReadSourceEntriesFrom.
struct EntryComment {
    int row = 0;
    std::string lines;  // each line's bytes after the ';', trimmed, joined by '\n'; raw bytes
};

// Ascending by row; entries without comments have none.
std::vector<EntryComment> CollectEntryComments(std::string_view bytes);

// Whether every entry of the file stands in a "Quillon" section (as in a file the batch tool
// wrote): then merging its bytes as they are merges exactly what MergeSectionEntriesFrom
// would, without the copy of the section that it makes. A large file is told in pieces at once.
bool AllEntriesInSection(std::string_view bytes);

// MergeDestinationEntriesFrom of the entries of the file's "Quillon" sections alone: the texts
// an import would replace, whatever other sections hold under the same keys. The merge reads
// every section, which would carry such a text into an export and, through the import, into
// the section.
void MergeSectionEntriesFrom(TranslationTable& table, std::string_view bytes);

// A table whose rows 1..N are the entries of the file's sections named "Quillon" (the sections
// RenderLanguageFile rewrites), in file order: the key and the text in the destination column.
// What an import may change, since a write keeps every line outside those sections as it is.
// The buffer is adopted by the table. A file without such entries gives RowCount() 1.
TranslationTable ReadSectionEntriesFrom(std::string bytes);

}  // namespace parlex::exchange
