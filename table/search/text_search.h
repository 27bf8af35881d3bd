#pragma once
// Find: the next or previous row whose key, source or destination text holds a text, as the
// translator reads the texts (each column in its own code page, see text_pattern.h).
//
// Each column's text is compiled once into that column's bytes, so a search reads cells as
// they are and decodes none (parlex-window-bench's find figure). In a double-byte column an
// ASCII word costs more than another, since its bytes recur as trail bytes and so must be
// checked against character boundaries.
// A long table is read in consecutive shares at once (FindRow), the earliest hit winning.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "code_page.h"
#include "text_pattern.h"
#include "translation_table.h"

namespace parlex {

struct SearchQuery {
    std::string text;  // UTF-8, as typed
    bool keys = true;
    bool sources = true;
    bool destinations = true;
    bool matchCase = false;
    bool matchAccents = true;  // off: a letter also matches its accented forms (text_pattern.h)
    bool wholeWords = false;
};

// The code pages the columns are read with, by column: keys (the source's code page or
// Windows-1252), sources, destinations. Not owned; none may be null.
using ColumnCodePages = std::array<const CodePage*, TranslationTable::kColumnCount>;

class TextSearch {
public:
    // The code pages must outlive the search; a column's code page changing needs a new one.
    TextSearch(const SearchQuery& query, const ColumnCodePages& codePages);

    // Some chosen column can hold the text at all; when none can, nothing is ever found.
    bool CanMatch() const;
    // The first chosen column (keys, sources, destinations) whose text in `row` holds a match.
    std::optional<int> MatchingColumn(const TranslationTable& table, int row) const;

    // A column's compiled text, whether the column is chosen or not: replacing works on the
    // destinations alone.
    const TextPattern& Pattern(int column) const { return patterns_[static_cast<std::size_t>(column)]; }
    const CodePage& ColumnCodePage(int column) const { return *codePages_[static_cast<std::size_t>(column)]; }

private:
    std::array<TextPattern, TranslationTable::kColumnCount> patterns_;
    std::array<bool, TranslationTable::kColumnCount> chosen_{};
    ColumnCodePages codePages_;
};

enum class SearchDirection { Down, Up };

struct SearchHit {
    int row;
    int column;    // the first chosen column that matched
    bool wrapped;  // the search went past the last row to the first (Down) or the first to the last (Up)
};

// The next matching row below `currentRow` (Down) or above it (Up) among rows
// 1..RowCount()-1, going round the end: the current row itself comes last. A current row
// outside 1..RowCount()-1 searches the whole table from the first row (Down) or the last (Up),
// which never counts as wrapped.
std::optional<SearchHit> FindRow(const TranslationTable& table, const TextSearch& search, int currentRow,
                                 SearchDirection direction);
// The same among `shownRows` only (ascending table rows, as a filter gives them); the current
// row need not be one of them.
std::optional<SearchHit> FindRow(const TranslationTable& table, const TextSearch& search,
                                 std::span<const int> shownRows, int currentRow, SearchDirection direction);

}  // namespace parlex
