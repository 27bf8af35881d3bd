#pragma once
// What parlex-cli check prints of its findings: tab-separated lines "KEY\tCHECK\tDETAIL", or
// one JSON array of {"key", "check", "detail", "row"} objects (and "related", the other keys,
// for the findings that compare rows) written an element at a time,
// so a million findings need no document of them all in memory. The text of each run of rows
// is made on the thread that checks them, and printed in row order by FindingPrinter.

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "check_report.h"
#include "code_page.h"
#include "stdout_writer.h"
#include "translation_checks.h"

namespace parlex::cli {

// "P problems, U untranslated, M missing", as check's summary tells them, and with `spelt`
// ", S misspelt words".
std::string CountsText(const FindingCounts& counts, bool spelt);

// Whether the findings fail a check: any problem, more work left than `maxUntranslated`, or
// with `spellingFails` any misspelt word.
bool FailsCheck(const FindingCounts& counts, std::optional<std::size_t> maxUntranslated, bool spellingFails);

// Findings as printed, gathered until FindingPrinter prints them. One object serves one
// thread at a time: it reads keys with a code page of its own.
class FindingText {
public:
    // JSON gives keys in UTF-8, read with the code page of `keyCharset`; the lines give the
    // key's bytes as the file holds them. A non-empty `file` (the destination's name, when a
    // run checks several) starts each line, "FILE\tKEY\t...", and is each element's "file".
    FindingText(bool json, int keyCharset, std::string file = {});

    // `row` 0 for a finding of no row (obsolete). `related`: the keys of the other rows the
    // finding is about (Finding::relatedRows), which JSON lists as "related".
    void Add(std::string_view key, int row, CheckKind kind, std::string_view detail,
             std::span<const std::string_view> related = {});
    // Of every finding added, printed or not.
    const FindingCounts& Counts() const { return counts_; }
    // Moves the text of `other` (not its counts) behind this one's, to be printed later.
    void Take(FindingText& other);

private:
    friend class FindingPrinter;

    std::unique_ptr<CodePage> keyPage_;  // null for the lines
    std::string file_;
    std::string text_;                   // in JSON each element behind ",\n"
    FindingCounts counts_;
};

class FindingPrinter {
public:
    FindingPrinter(StdoutWriter& out, bool json);

    // Writes what `text` holds behind what was printed before, and empties its text.
    void Print(FindingText& text);
    // Closes the JSON array.
    void End();

private:
    StdoutWriter& out_;
    bool json_;
    bool printed_ = false;
};

}  // namespace parlex::cli
