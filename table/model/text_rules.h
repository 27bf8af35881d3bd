#pragma once
// What a cell's text may hold. Checked where a text comes in from the translator (the cell
// editor's commit, the fill), so the table never takes a text that a save could not write.

#include <cstddef>
#include <string_view>

namespace parlex {

// A language file holds one entry per line, so a text may hold neither CR nor LF: the reader
// would end the entry at the LF (and drop a CR before it). The text is UTF-8 or a cell's bytes
// in any of the code pages; none of them uses these two bytes for anything else.
// The offset of the first CR or LF byte, or npos when there is none.
inline std::size_t FindLineBreak(std::string_view text) { return text.find_first_of("\r\n"); }

inline bool HoldsLineBreak(std::string_view text) { return FindLineBreak(text) != std::string_view::npos; }

}  // namespace parlex
