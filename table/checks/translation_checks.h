#pragma once
// The checks of a translation against its source: what would break the application at run
// time or show the translator's work as unfinished. Shared by parlex-cli check and the window.
//
// Texts are compared as characters, each column read with its own code page
// (CodePageCharacters), so a trail byte of a double-byte text is never taken for a '\\' or a
// '%'. Each check finds at most one thing per row and column; its detail is short UTF-8 for
// people, e.g. "%s missing in the translation".

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "code_page.h"
#include "code_page_characters.h"
#include "file_entries.h"
#include "placeholder_scan.h"
#include "translation_table.h"

namespace parlex {

enum class CheckKind : std::uint8_t {
    Placeholders,    // printf conversions, numbered and brace markers (placeholder_scan.h)
    Accelerator,     // the number of '&' accelerator marks
    Escapes,         // the numbers of "\n", "\t" and "\r" sequences
    Blanks,          // the numbers of blanks at the start and at the end
    Punctuation,     // the final character: full stop, colon, '!', '?' or ellipsis
    UndefinedBytes,  // bytes the column's code page does not define
    Charset,         // an INTL_CHARSET translation that is none of the 19 names
    Font,            // an empty INTL_FONT translation of a non-empty source
    TooWide,         // a translation much wider on screen than its source (rendering/)
    AcceleratorClash,  // two keys of one group marking the same '&' letter (accelerator_clash.h)
    Inconsistent,    // one source text translated two ways (consistency_checks.h)
    SameTranslation,  // two source texts translated one way (consistency_checks.h)
    Glossary,        // a glossary term without any of its translations (glossary.h)
    Untranslated,    // an empty translation
    Missing,         // an empty translation whose key the destination file lacks
    Obsolete,        // a translated key of the destination file that no row has
    Spelling,        // words the translation's dictionary lacks (found by the spelling library)
};

// The name parlex-cli prints: "placeholders", "accelerator", "escapes", "blanks",
// "punctuation", "undefined-bytes", "charset", "font", "too-wide", "accelerator-clash",
// "inconsistent", "same-translation", "glossary", "untranslated", "missing", "obsolete",
// "spelling".
std::string_view CheckName(CheckKind kind);
// The kind of a name CheckName gives; nothing for any other text.
std::optional<CheckKind> CheckKindNamed(std::string_view name);
inline constexpr int kCheckKindCount = static_cast<int>(CheckKind::Spelling) + 1;

// A set of kinds, e.g. the checks switched off.
class CheckSet {
public:
    bool Has(CheckKind kind) const { return (bits_ >> static_cast<unsigned>(kind)) & 1u; }
    void Set(CheckKind kind, bool in) {
        const std::uint32_t bit = std::uint32_t{1} << static_cast<unsigned>(kind);
        bits_ = in ? bits_ | bit : bits_ & ~bit;
    }
    bool Empty() const { return bits_ == 0; }
    bool operator==(const CheckSet&) const = default;

private:
    std::uint32_t bits_ = 0;
};

// Untranslated and missing rows are work left, not faults: parlex-cli check tolerates them
// up to its --max-untranslated. Every other kind is a problem.
inline bool IsProblem(CheckKind kind) { return kind != CheckKind::Untranslated && kind != CheckKind::Missing; }

struct Finding {
    CheckKind kind;
    std::string detail;  // UTF-8
    // The other rows the finding is about, in row order (the detail names their keys): the
    // other translations of an inconsistent source text, the keys marking the same letter ...
    std::vector<int> relatedRows = {};
    bool operator==(const Finding&) const = default;
};

// What a check beyond RowChecker's own reads of a row with a translation (INTL_ rows aside):
// the cells' bytes and their characters in the columns' code pages.
struct RowTexts {
    int row;
    std::string_view key;
    std::string_view source;
    std::string_view translation;
    std::u32string_view sourceCharacters;
    std::u32string_view translationCharacters;
};

// A check RowChecker runs after its own (RowChecker::AddCheck). Like RowChecker it may hold
// scratch state: one object serves one checker.
class RowCheck {
public:
    virtual ~RowCheck() = default;
    virtual void Check(const RowTexts& texts, std::vector<Finding>& findings) = 0;
};

// Checks rows of a table. Holds scratch buffers, so one object serves one thread at a time;
// a worker thread gets a checker of its own (construction reads the CodePage objects, which
// must not be in use by another thread at that moment; checking does not use them).
class RowChecker {
public:
    // `sourcePage` and `destinationPage` read the source and destination columns;
    // `destinationCharset` is the number the destination's page is made for (MakeCodePage),
    // which some of the rules depend on (ComparePunctuation).
    RowChecker(const CodePage& sourcePage, const CodePage& destinationPage, int destinationCharset);

    // The destination file's entries, or null (the default). With them, an empty translation
    // whose key the file lacks is Missing rather than Untranslated. Must outlive the checker's use.
    void SetDestinationEntries(const FileEntries* destination) {
        destination_ = destination;
        destinationCursor_ = 0;
    }
    // Runs `check` (not owned; it must outlive the checker's use) on every row that gets the
    // text checks, after them, in the order added.
    void AddCheck(RowCheck* check) { extraChecks_.push_back(check); }
    // Findings of these kinds are left out, whichever check makes them.
    void SetSkipped(CheckSet skipped) { skipped_ = skipped; }

    // Appends the findings of `row` (1..RowCount()-1; other rows have none), in the order of
    // CheckKind:
    // - an empty translation: Font for an INTL_FONT row whose source text is not empty, and
    //   Untranslated (or Missing, see above);
    // - an INTL_CHARSET row: Charset when its translation is not empty and not exactly one of
    //   the 19 names (an empty one stands for DEFAULT_CHARSET, see metadata.h);
    // - any other IntlEntry row: nothing more;
    // - every other row with a translation: the text checks below, source against translation.
    //   UndefinedBytes may come twice, for the source and for the translation; then the
    //   findings of the checks added (AddCheck).
    // Linear in the row's texts; the whole parlex-cli check is parlex-bench's check figure.
    void Check(const TranslationTable& table, int row, std::vector<Finding>& findings);

private:
    void CheckRow(const TranslationTable& table, int row, std::vector<Finding>& findings);
    // `marks`: which of the scans the texts need (see MarksOf).
    void CheckTexts(unsigned marks, std::vector<Finding>& findings);

    std::shared_ptr<const CodePageCharacters> sourceCharacters_;
    std::shared_ptr<const CodePageCharacters> destinationCharacters_;
    int destinationCharset_;
    void Skip(std::vector<Finding>& findings, std::size_t from) const;

    const FileEntries* destination_ = nullptr;
    std::vector<RowCheck*> extraChecks_;
    CheckSet skipped_;
    std::size_t destinationCursor_ = 0;  // see FileEntries::FirstWithKeyNear
    DecodedText source_;
    DecodedText translation_;
    std::vector<Placeholder> sourcePlaceholders_;
    std::vector<Placeholder> translationPlaceholders_;
};

// What CheckRowsAtOnce tells of a row with findings: the number of the share it lies in, the
// row, and its findings in the order RowChecker::Check gives them.
using RowFindingsSink = std::function<void(std::size_t share, int row, const std::vector<Finding>& findings)>;

// RowChecker::Check of rows [first, end), with every checker at once, each on a thread of
// its own: the rows are cut into checkers.size() consecutive shares of near equal length,
// share i checked by checkers[i], and `found` is called for each row with findings, in row
// order within a share. Calls for different shares run at the same time, so `found` keeps
// what it gathers by share; calls for one share come from one thread. Returns once every
// share is done; the first exception thrown (by share) is then thrown again. No checker, or
// no row, checks nothing. The checkers' code pages are not used (see RowChecker).
//
// `more`, when given, runs for every row of share i on that share's thread after its checker,
// appending the findings of further checks of the row (the spelling library's) to its own.
using MoreRowChecks = std::function<void(std::size_t share, int row, std::vector<Finding>& findings)>;
void CheckRowsAtOnce(std::span<RowChecker> checkers, const TranslationTable& table, int first, int end,
                     const RowFindingsSink& found, const MoreRowChecks& more = nullptr);

// The keys of the destination file's entries that have a non-empty text (in any of the key's
// entries) and that no row 1..RowCount()-1 of `table` has: translations a save of the table
// would not keep. Each key once, in the order of its first entry. One lookup per row and per
// entry. The views point into `destination`.
std::vector<std::string_view> ObsoleteKeys(const TranslationTable& table, const FileEntries& destination);

}  // namespace parlex
