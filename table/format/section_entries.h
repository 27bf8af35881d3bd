#pragma once
// The entries of the sections the writer rewrites: the "Quillon" sections of a language file,
// told by the one rule of what a line is (language_lines.h), which the writer follows too.

#include <string>
#include <string_view>

#include "language_lines.h"
#include "translation_table.h"

namespace parlex {

// Calls `onEntry(const LanguageEntry&)` for each entry of the "Quillon" sections among whole
// lines of a file, in file order: the entries the writer rewrites. `inSection` tells whether
// the lines before were in one and `fileStart` whether the lines begin the file; returns
// whether the lines after are in one.
template <class OnEntry>
bool ForEachSectionEntry(std::string_view bytes, OnEntry&& onEntry, bool inSection = false, bool fileStart = true) {
    ForEachLanguageLine(
        bytes,
        [&](const LanguageLine& line) {
            const LineClass kind = ClassifyLanguageLine(line);
            if (kind.kind == LineKind::Header) inSection = kind.written;
            else if (inSection && kind.kind == LineKind::Text)
                if (const std::optional<LanguageEntry> entry = EntryOf(line)) onEntry(*entry);
        },
        fileStart);
    return inSection;
}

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

}  // namespace parlex
