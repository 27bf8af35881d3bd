#pragma once
// Internal to the engine: the readers of big files cut their buffer into pieces of whole lines
// that workers read at once (parallel.h).

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "translation_table.h"

namespace parlex::detail {

// `bytes` cut into at most `pieces` pieces (at least one), in order and covering every byte:
// each ends just after a line feed except the last, so a line never spans two pieces. Cuts
// are near equal shares; a share without a line feed after it joins the next.
std::vector<std::string_view> CutIntoLinePieces(std::string_view bytes, std::size_t pieces);

// Rows 1..N of `table` filled from `pieces` (cut from `bytes`), a piece for each worker at
// once, N being the sum of `rows` (rows[i]: how many rows piece i fills). `bytes`, the very
// string the pieces were cut from, is adopted by the table; fill(i, piece, firstRow) then runs for every piece at once, with the piece as
// a view into the adopted buffer, and sets the cells of its rows firstRow.. by
// SetCellViewAtOnce alone. RowCount() becomes N + 1. With N zero nothing is adopted and the
// table is left as it was; past the rows a table can hold it throws std::length_error.
void FillRowsFromPieces(TranslationTable& table, std::string&& bytes, const std::vector<std::string_view>& pieces,
                        const std::vector<std::size_t>& rows,
                        const std::function<void(std::size_t i, std::string_view piece, int firstRow)>& fill);

// The most entries one table holds: its rows, less row 0.
inline constexpr std::size_t kMostEntries = static_cast<std::size_t>(std::numeric_limits<int>::max()) - 1;

}  // namespace parlex::detail
