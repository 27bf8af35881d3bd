/*
 * Turns rows of cells into tab-separated lines and back, without quoting or escaping.
 */
#include "cell_block.h"

#include <algorithm>

namespace parlex {
namespace {

std::vector<std::string> SplitRow(std::string_view line, std::size_t columns) {
    std::vector<std::string> cells;
    // Stops one cell short so the last takes the rest: with 2 columns, "a\tb\tc" gives "a" and
    // "b\tc".
    while (cells.size() + 1 < columns) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) break;
        cells.emplace_back(line.substr(0, tab));
        line.remove_prefix(tab + 1);
    }
    cells.emplace_back(line);
    return cells;
}

}  // namespace

std::string JoinCellBlock(const CellBlock& rows) {
    std::string text;
    for (const std::vector<std::string>& row : rows) {
        for (std::size_t cell = 0; cell < row.size(); ++cell) {
            if (cell > 0) text += '\t';
            text += row[cell];
        }
        text += '\n';
    }
    return text;
}

CellBlock SplitCellBlock(std::string_view text, std::size_t columns) {
    columns = std::max<std::size_t>(columns, 1);
    CellBlock rows;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            // After a final line break start equals the size, so "a\n" is one row and "a\n\n" two;
            // rows.empty() gives an empty text its single row.
            if (start < text.size() || rows.empty()) rows.push_back(SplitRow(text.substr(start), columns));
            return rows;
        }
        rows.push_back(SplitRow(text.substr(start, end - start), columns));
        // "\r\n" must count as one break, or it would add an empty row.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
}

}  // namespace parlex
