#pragma once
// Writing one text column, with the keys, into the "Quillon" section of a language file.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "file_identity.h"
#include "io_result.h"
#include "language_lines.h"
#include "replace_file.h"
#include "translation_table.h"

namespace parlex {

// New content of a file that held `existing` (empty for a new file), in one pass:
// - every line outside sections named "Quillon" (name compared ignoring ASCII case) is kept
//   byte for byte, line ends included;
// - the section is written at the place of its first occurrence, or appended at the end when
//   the file has none; later sections of that name are dropped;
// - one entry per distinct key of rows 1..RowCount()-1 (keys byte-exact), at the place of the
//   first row with that key and with the text of the last; rows with an empty key are skipped;
// - the file's own line end is used (that of its first line), CR LF for a new file.
// With no entry to write, no section header is written either.
// Blank lines that ended the first "Quillon" section stay after the rewritten entries.
// A header line without ']' names the section by the rest of the line.
// A first line of UTF-8 byte-order mark (EF BB BF) and a header is a header too, unless the
// reader takes it for an entry (it holds '='); the mark stays in front of the rewritten header,
// or alone at the start of the file when no section is written.
// Keys and texts are written as they stand; see FindUnwritableRow for what would not read back.
std::string RenderLanguageFile(std::string_view existing, const TranslationTable& table, int column);

// First row whose entry cannot be written without damaging the file's structure: its key
// or text holds a line feed, or its key (up to a NUL, trimmed) begins with '[' and would read
// as a section header. Only rows that would be written count (the first row of each distinct
// key, with the text of its last row). Nothing when every entry can be written.
std::optional<int> FindUnwritableRow(const TranslationTable& table, int column);

// Entries with a non-empty text, in the sections the writer rewrites (every "Quillon" section
// of `existing`, the name compared as the writer compares it), whose key no row
// 1..RowCount()-1 of `table` has (keys byte-exact). A key repeated in the file counts once.
// This is what RenderLanguageFile(existing, table, column) would remove for good.
// Linear in rows plus lines.
std::size_t CountDroppedTranslations(std::string_view existing, const TranslationTable& table);

// Replaces the file at `path` with RenderLanguageFile of its current content, through the
// file layer (replace_file.h: what the file keeps, and when it is written in place); a
// symbolic link is written through to its target. The file is read once (ReadSaveTarget), and
// when it is no longer the file read by the time it would be replaced, nothing is replaced.
// On failure the message is "nach <path> kann nicht geschrieben werden" (path as passed),
// with the system's reason on a second line (and as code() and reason()), and the file is
// exactly as it was.
// A table with an unwritable row (FindUnwritableRow) fails the same way, with the reason
// "the text of \"KEY\" holds a line break" (KEY the row's key as it stands), "a key holds a
// line break" or "a key begins with \"[\"", and writes no file.
// Other failures: a target that is a folder or not a regular file (never opened), a target
// without write permission (IsWriteProtected: a file without any write permission bit is not
// replaced, not even by root), an empty path, a column other than 1 or 2, a file that changed
// meanwhile ("it was changed by another program while it was being saved").
// A missing target is created (0666 less the umask), empty when there is no entry to write.
// On success `written` (when given) gets the identity of the file as it now stands: the bytes
// are hashed as they are written, and the stat data is that of the new file after its last
// write and fsync. On a failure `written` is left as it was, as is the file.
IoResult WriteLanguageFile(const TranslationTable& table, int column, const std::string& path,
                           FileIdentity* written = nullptr);

// The same, from the file as the caller read it with ReadSaveTarget(path): its bytes are the
// ones rendered, and its identity the one checked before the file is replaced. A failed read
// fails the write with the read's code and reason.
IoResult WriteLanguageFile(const TranslationTable& table, int column, const std::string& path,
                           const FileRead& existing, FileIdentity* written = nullptr);

}  // namespace parlex
