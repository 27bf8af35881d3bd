#pragma once
// Writing one text column, with the keys, into the "Quillon" section of a language file.

#include <string>
#include <string_view>

#include "io_result.h"
#include "translation_table.h"

namespace parlex {

inline constexpr std::string_view kWrittenSection = "Quillon";

// New content of a file that held `existing` (empty for a new file), in one pass:
// - every line outside sections named "Quillon" (name compared ignoring ASCII case) is kept
//   byte for byte, line ends included;
// - the section is written at the place of its first occurrence, or appended at the end when
//   the file has none; later sections of that name are dropped;
// - one entry per distinct key of rows 1..RowCount()-1 (keys byte-exact), at the place of the
//   first row with that key and with the text of the last; rows with an empty key are skipped;
// - the file's own line end is used (that of its first line), CR LF for a new file.
// With no entry to write, no section header is written either.
std::string RenderLanguageFile(std::string_view existing, const TranslationTable& table, int column);

// Replaces the file at `path` atomically with RenderLanguageFile of its current content:
// a temporary file in the same folder is written, flushed and renamed over the target; the
// target's permissions are kept and a symbolic link is written through to its target.
// On failure the message is "nach <path> kann nicht geschrieben werden" (path as passed),
// with the system's reason on a second line, and the file is exactly as it was.
// A text or key holding a line feed cannot be stored and fails the same way.
IoResult WriteLanguageFile(const TranslationTable& table, int column, const std::string& path);

}  // namespace parlex
