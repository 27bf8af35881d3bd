#pragma once
// A block of cells as text, the way spreadsheets put one on the clipboard: a line per row,
// each ended by a line break, the cells of a row separated by tabs.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace parlex {

using CellBlock = std::vector<std::vector<std::string>>;

// Every row ends with "\n", the last one too, so that a last row of empty cells survives.
std::string JoinCellBlock(const CellBlock& rows);

// The rows of `text` (lines ended by "\r\n", "\n" or "\r"; one line break at its end only ends
// the last row), each cut at its tabs into at most `columns` cells (at least 1): the last cell
// takes the rest of the line, tabs included. An empty text is one empty cell.
CellBlock SplitCellBlock(std::string_view text, std::size_t columns);

}  // namespace parlex
