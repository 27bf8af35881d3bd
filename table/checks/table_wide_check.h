#pragma once
// The checks that compare rows with one another: built over the whole table at once, kept up
// to date row by row as the window edits it, and read by each checker through a RowCheck of
// its own (translation_checks.h), so that the rows of a table can be checked on several
// threads once the check is built.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "code_page_characters.h"
#include "translation_checks.h"
#include "translation_table.h"

namespace parlex {

class TableWideCheck {
public:
    virtual ~TableWideCheck() = default;
    // Every row 1..RowCount()-1 of `table`, which the check then reads until the next Build.
    virtual void Build(const TranslationTable& table) = 0;
    // After cells of `row` changed: appends the rows whose findings may have changed, `row`
    // included.
    virtual void Update(int row, std::vector<int>& touched) = 0;
    // A RowCheck of this check's findings; this object must outlive it. Several of them may
    // read at once, between changes.
    virtual std::unique_ptr<RowCheck> MakeRowCheck() const = 0;
};

// A text in a detail: in double quotes, as UTF-8, cut after 40 characters with "...".
std::string QuotedForDetail(std::u32string_view text);

// The keys of `rows` of `table` for a detail: "A, B and C", read with `characters`.
std::string KeysForDetail(const TranslationTable& table, const std::vector<int>& rows,
                          const CodePageCharacters& characters, DecodedText& scratch);

}  // namespace parlex
