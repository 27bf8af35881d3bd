#pragma once
// The state filters of the grid: which entries it shows.

#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

#include "change_marks.h"
#include "file_entries.h"
#include "translation_table.h"

namespace parlex {

enum class RowFilter {
    AllEntries,
    EmptyTranslations,       // not translated, by the rule of translation_progress.h
    Translated,
    ChangedSinceLoadOrSave,  // a source or destination text is marked (change_marks.h)
    SourceChanged,           // marked by SourceChangeMarks
    FromMemory,              // filled from the translation memory and not edited since
    WithProblems,            // rows the checks find a problem in (the window's marks)
};

// Marks of rows that hold for the texts they were set on, not for a row number: a mark goes
// when the row's key, source text or translation changes (an edit of the translation is what
// ends it), comes back when an undo restores them, and stays with those texts wherever a
// load of either file puts them. Only rows with a translation are marked.
class TextMarks {
public:
    // Marks `rows` (of 1..RowCount()-1) as they read now, beside the marks there are.
    void Mark(const TranslationTable& table, const std::vector<int>& rows);
    void Clear() { marked_.clear(); }
    bool Empty() const { return marked_.empty(); }
    bool IsMarked(const TranslationTable& table, int row) const;
    // The rows of 1..RowCount()-1 marked now, ascending; nothing to do while Empty().
    std::vector<int> MarkedRows(const TranslationTable& table) const;

private:
    // Of the row's three texts; equal for equal texts within one process.
    static std::uint64_t Fingerprint(const TranslationTable& table, int row);

    // The fingerprints of the marked rows' texts: keyed hashes, so std::hash (their own value)
    // spreads them as well as it could any others; no file can make them share buckets.
    std::unordered_set<std::uint64_t> marked_;
};

// The "source changed" marks: rows whose translation was made for an earlier source text,
// found by comparing the table with that earlier source file.
class SourceChangeMarks : public TextMarks {
public:
    // Marks the rows of 1..RowCount()-1 with a non-empty translation whose source text changed
    // since `earlier` (SourceTextChanged); the marks of any earlier comparison go. Returns the
    // rows marked, ascending.
    std::vector<int> Compare(const TranslationTable& table, const FileEntries& earlier);
};

// The rows of 1..RowCount()-1 that `filter` shows, ascending, in one pass over the rows
// (parlex-window-bench's Edit > Show figures). SourceChanged shows the rows `sourceChanges`
// marks, none without it: while there are marks, a fingerprint of each row's texts;
// FromMemory likewise the rows `fromMemory` marks. WithProblems shows the rows `hasProblems`
// tells, none without it.
std::vector<int> FilterRows(const TranslationTable& table, const ChangeMarks& marks, RowFilter filter,
                            const SourceChangeMarks* sourceChanges = nullptr, const TextMarks* fromMemory = nullptr,
                            const std::function<bool(int)>& hasProblems = {});

}  // namespace parlex
