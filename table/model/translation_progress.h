#pragma once
// How much of the table is translated, as parlex-cli stats counts it, kept up to date change
// by change: the rows are counted once, each change afterwards costs only its own cells.

#include <string>

#include "table_change.h"
#include "translation_table.h"

namespace parlex {

// The counting rule: an entry (rows 1..RowCount()-1) is translated when its destination text
// is not empty (a text of blanks is translated).
bool IsTranslatedEntry(const TranslationTable& table, int row);

class TranslationProgress {
public:
    TranslationProgress() = default;
    explicit TranslationProgress(const TranslationTable& table) { Recount(table); }

    // Counts every row; for loads, clears and anything else that is no TableChange.
    void Recount(const TranslationTable& table);
    // Around applying or reverting `change`: BeforeChange with the table as it is before,
    // AfterChange as it is after. Both visit the change's cells only (sorting them when they
    // are out of order; of a fill, whose cells share one text, the first alone). A table whose RowCount() changed in between is counted again.
    void BeforeChange(const TranslationTable& table, const TableChange& change);
    void AfterChange(const TranslationTable& table, const TableChange& change);

    int Entries() const { return entries_; }
    int Translated() const { return translated_; }
    // Whole percent, rounded down: 100 only when every entry is translated; 0 without entries.
    int Percent() const;
    // "Translated: N of M (P %)".
    std::string Text() const;

private:
    void CountCells(const TranslationTable& table, const TableChange& change, int delta);

    int entries_ = 0;
    int translated_ = 0;
};

}  // namespace parlex
