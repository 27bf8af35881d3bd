#pragma once
// Small tables for the engine tests.

#include <initializer_list>
#include <string_view>
#include <utility>

#include "translation_table.h"

namespace parlex {

// Rows 1..n with the given keys and texts in `column`; RowCount n+1.
inline TranslationTable Table(std::initializer_list<std::pair<std::string_view, std::string_view>> rows,
                              int column = DestinationColumn) {
    TranslationTable table;
    int row = 0;
    for (const auto& [key, text] : rows) {
        ++row;
        table.SetCell(KeyColumn, row, key);
        table.SetCell(column, row, text);
    }
    table.SetRowCount(row + 1);
    return table;
}

}  // namespace parlex
