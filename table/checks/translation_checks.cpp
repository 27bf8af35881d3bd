/*
 * Checks table rows and turns what it finds into findings with a kind and a detail. For each row
 * the checker first settles empty translations and the Intl entries, then decodes both texts, runs
 * the comparisons, reports undefined bytes and hands the row to the extra checks; skipped kinds
 * are taken out last. A checker reuses its decoded texts, placeholder lists and cursor from row to
 * row, so each thread needs one of its own, which is how a range of rows is shared out. Keys of
 * the destination file without a row are found separately.
 */
#include "translation_checks.h"

#include <algorithm>
#include <cstdio>

#include "metadata.h"
#include "parallel.h"
#include "text_checks.h"

namespace parlex {
namespace {

// "byte 0x98 of the translation is not defined in CP1251"
std::string UndefinedDetail(const DecodedText& text, std::string_view bytes, std::string_view column,
                            const std::string& codePage) {
    char first[8];
    // Needs undefinedBytes above zero, so that firstUndefined is a position in `bytes`. Without
    // the cast to unsigned char, a signed char 0x98 would widen to 0xFFFFFF98 and not fit the
    // buffer.
    std::snprintf(first, sizeof first, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(bytes[text.firstUndefined])));
    if (text.undefinedBytes == 1)
        return "byte " + std::string(first) + " of the " + std::string(column) + " is not defined in " + codePage;
    return std::to_string(text.undefinedBytes) + " bytes of the " + std::string(column) + " are not defined in " +
           codePage + ", the first " + first;
}

// The characters that the placeholder, accelerator and escape checks start from. Most texts
// hold none of them, and their scans are then skipped. Looked for in the bytes, a memchr
// each: a trail byte of a double-byte text may look like one of them, which only costs a scan
// that then finds nothing.
enum Marks : unsigned { kPlaceholderMarks = 1, kAcceleratorMarks = 2, kEscapeMarks = 4 };

// One bit for each group of checks: "50% &off" gives 1 | 2 = 3. The caller joins the bits of both
// texts, because a mark that stands in only one of them is just what the comparisons have to see.
unsigned MarksOf(std::string_view bytes) {
    const auto holds = [&](char c) { return bytes.find(c) != std::string_view::npos; };
    return (holds('%') || holds('{') ? kPlaceholderMarks : 0u) | (holds('&') ? kAcceleratorMarks : 0u) |
           (holds('\\') ? kEscapeMarks : 0u);
}

}  // namespace

std::string_view CheckName(CheckKind kind) {
    // There is no default, so that a compiler can warn of a kind without a name. CheckKindNamed
    // reads these names back, so they must differ from one another.
    switch (kind) {
        case CheckKind::Placeholders: return "placeholders";
        case CheckKind::Accelerator: return "accelerator";
        case CheckKind::Escapes: return "escapes";
        case CheckKind::Blanks: return "blanks";
        case CheckKind::Punctuation: return "punctuation";
        case CheckKind::UndefinedBytes: return "undefined-bytes";
        case CheckKind::Charset: return "charset";
        case CheckKind::Font: return "font";
        case CheckKind::TooWide: return "too-wide";
        case CheckKind::AcceleratorClash: return "accelerator-clash";
        case CheckKind::Inconsistent: return "inconsistent";
        case CheckKind::SameTranslation: return "same-translation";
        case CheckKind::Glossary: return "glossary";
        case CheckKind::Untranslated: return "untranslated";
        case CheckKind::Missing: return "missing";
        case CheckKind::Obsolete: return "obsolete";
        case CheckKind::Spelling: return "spelling";
    }
    return "unknown";
}

std::optional<CheckKind> CheckKindNamed(std::string_view name) {
    // Relies on the kinds being numbered from 0 to kCheckKindCount - 1. The match is exact, case
    // included.
    for (int kind = 0; kind < kCheckKindCount; ++kind)
        if (CheckName(static_cast<CheckKind>(kind)) == name) return static_cast<CheckKind>(kind);
    return std::nullopt;
}

RowChecker::RowChecker(const CodePage& sourcePage, const CodePage& destinationPage, int destinationCharset)
    : sourceCharacters_(CodePageCharacters::Of(sourcePage)),
      destinationCharacters_(CodePageCharacters::Of(destinationPage)),
      destinationCharset_(destinationCharset) {}

void RowChecker::Check(const TranslationTable& table, int row, std::vector<Finding>& findings) {
    // Findings are appended, and those already there are the caller's: Skip only looks from this
    // index on. An index stays good when the vector grows, where an iterator might not.
    const std::size_t from = findings.size();
    CheckRow(table, row, findings);
    if (!skipped_.Empty()) Skip(findings, from);
}

void RowChecker::Skip(std::vector<Finding>& findings, std::size_t from) const {
    const auto skipped = std::remove_if(findings.begin() + static_cast<std::ptrdiff_t>(from), findings.end(),
                                        [&](const Finding& finding) { return skipped_.Has(finding.kind); });
    findings.erase(skipped, findings.end());
}

void RowChecker::CheckRow(const TranslationTable& table, int row, std::vector<Finding>& findings) {
    if (row < 1 || row >= table.RowCount()) return;
    const std::string_view key = table.Cell(KeyColumn, row);
    const std::string_view source = table.Cell(SourceColumn, row);
    const std::string_view translation = table.Cell(DestinationColumn, row);
    // An empty translation ends the row here, so it is never also reported for lacking the
    // source's placeholders or punctuation.
    if (translation.empty()) {
        // This finding comes in addition to the Missing or Untranslated one below.
        if (key == kIntlFontKey && !source.empty()) {
            sourceCharacters_->Decode(source, source_);
            findings.push_back({CheckKind::Font, "empty, while the source names \"" + ToUtf8(source_.characters) + "\""});
        }
        // Missing can only be told when a destination file was given; without one the row counts
        // as Untranslated.
        if (destination_ && destination_->FirstWithKeyNear(key, destinationCursor_) == FileEntries::npos)
            findings.push_back({CheckKind::Missing, "the destination file has no such key"});
        else
            findings.push_back({CheckKind::Untranslated, "the translation is empty"});
        return;
    }
    if (key == kIntlCharsetKey) {
        if (!CharsetNumberForName(translation)) {
            destinationCharacters_->Decode(translation, translation_);
            findings.push_back({CheckKind::Charset, "\"" + ToUtf8(translation_.characters) + "\" is not a character-set name"});
        }
        return;
    }
    // The other Intl entries are settings, not texts to compare. The font and charset cases have
    // to stand above this line to be reached.
    if (table.IsIntlEntry(row)) return;

    sourceCharacters_->Decode(source, source_);
    destinationCharacters_->Decode(translation, translation_);
    // Reads the texts decoded just above, so both Decode calls must come first.
    CheckTexts(MarksOf(source) | MarksOf(translation), findings);
    if (source_.undefinedBytes > 0)
        findings.push_back({CheckKind::UndefinedBytes, UndefinedDetail(source_, source, "source", sourceCharacters_->Name())});
    if (translation_.undefinedBytes > 0)
        findings.push_back({CheckKind::UndefinedBytes,
                            UndefinedDetail(translation_, translation, "translation", destinationCharacters_->Name())});
    // Rows that returned earlier, with an empty translation or an Intl key, do not reach the extra
    // checks.
    if (extraChecks_.empty()) return;
    const RowTexts texts{row, key, source, translation, source_.characters, translation_.characters};
    for (RowCheck* check : extraChecks_) check->Check(texts, findings);
}

void RowChecker::CheckTexts(unsigned marks, std::vector<Finding>& findings) {
    const std::u32string_view source = source_.characters, translation = translation_.characters;
    const auto add = [&](CheckKind kind, std::optional<std::string> detail) {
        if (detail) findings.push_back({kind, std::move(*detail)});
    };
    // The placeholder lists are refilled only here, so without the mark they may still hold an
    // earlier row's and must not be read.
    if (marks & kPlaceholderMarks) {
        ScanPlaceholders(source, sourcePlaceholders_);
        ScanPlaceholders(translation, translationPlaceholders_);
        add(CheckKind::Placeholders, ComparePlaceholders(sourcePlaceholders_, translationPlaceholders_));
    }
    if (marks & kAcceleratorMarks) add(CheckKind::Accelerator, CompareAccelerators(source, translation));
    if (marks & kEscapeMarks) add(CheckKind::Escapes, CompareEscapes(source, translation));
    add(CheckKind::Blanks, CompareBlanks(source, translation));
    add(CheckKind::Punctuation, ComparePunctuation(source, translation, destinationCharset_));
}

// Gives each checker one run of neighbouring rows. `found` and `more` may be called for several
// shares at once, so whatever they write must be kept apart by share or locked; within a share the
// rows come in ascending order.
void CheckRowsAtOnce(std::span<RowChecker> checkers, const TranslationTable& table, int first, int end,
                     const RowFindingsSink& found, const MoreRowChecks& more) {
    if (checkers.empty() || end <= first) return;
    const auto rows = static_cast<std::size_t>(end - first);
    // A share ends where the next one starts, so the runs leave no gap and do not overlap.
    const auto shareStart = [&](std::size_t share) {
        return first + static_cast<int>(ShareBegin(rows, share, checkers.size()));
    };
    ParallelFor(checkers.size(), [&](std::size_t share) {
        // One vector serves the whole share and is cleared for each row, so `found` has to take
        // what it needs before it returns.
        std::vector<Finding> findings;
        for (int row = shareStart(share), last = shareStart(share + 1); row < last; ++row) {
            findings.clear();
            checkers[share].Check(table, row, findings);
            // Runs even when Check found nothing, since it may add the row's first finding.
            if (more) more(share, row, findings);
            if (!findings.empty()) found(share, row, findings);
        }
    });
}

// First marks the keys that have a row, then lists the unmarked ones in file order. The result
// holds views, so the bytes of the keys must outlive it.
std::vector<std::string_view> ObsoleteKeys(const TranslationTable& table, const FileEntries& destination) {
    const std::vector<LanguageEntry>& entries = destination.Entries();
    std::vector<bool> keyOfRow(entries.size());  // by first entry of each key
    const int last = std::min(table.RowCount(), table.StoredRowCount());
    std::size_t cursor = 0;
    for (int row = 1; row < last; ++row) {
        const std::size_t first = destination.FirstWithKeyNear(table.Cell(KeyColumn, row), cursor);
        if (first != FileEntries::npos) keyOfRow[first] = true;
    }
    std::vector<std::string_view> obsolete;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Marks are set on a key's first entry alone, so later entries are passed over here; that
        // also keeps a repeated key from being listed twice.
        if (keyOfRow[i] || destination.FirstOfKey(i) != i) continue;
        for (std::size_t entry = i; entry != FileEntries::npos; entry = destination.NextWithKey(entry)) {
            // One entry with a text is enough: a key with the texts "" and "Hallo" is listed once,
            // and a key whose entries are all empty is not listed.
            if (!entries[entry].text.empty()) {
                obsolete.push_back(entries[i].key);
                break;
            }
        }
    }
    return obsolete;
}

}  // namespace parlex
