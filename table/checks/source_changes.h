#pragma once
// Which source texts changed since an earlier version of the source file: the translations
// of those rows were made for another text (parlex-cli changed, the window's "source changed"
// marks).

#include <string_view>
#include <vector>

#include "file_entries.h"
#include "translation_table.h"

namespace parlex {

// `text`, the source text of a row with `key`, changed since `earlier` (the earlier source
// file's entries): `earlier` has the key, and none of its entries of that key has exactly
// these bytes. A key the earlier source lacks is new, not changed. With a key repeated in
// either version, a row counts as changed only when its text is none of the earlier texts of
// its key, so repeated entries that swap places change nothing. Bytes are compared exactly:
// both versions are meant to be in one code page.
bool SourceTextChanged(const FileEntries& earlier, std::string_view key, std::string_view text);

// The rows 1..RowCount()-1 of `table` whose source text changed since `earlier`, ascending,
// by the rule of SourceTextChanged. One lookup per row, with the entries of the keys `earlier`
// repeats indexed once by key and text: linear however often a key repeats.
std::vector<int> ChangedSourceRows(const TranslationTable& table, const FileEntries& earlier);

}  // namespace parlex
