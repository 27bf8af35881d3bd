/*
 * Runs a table row through the word check and turns its misspelt words into findings. Misspelt
 * decodes both cells into buffers that are reused from row to row, and Check adds the texts, with
 * suggestions from a per-word store if asked. The checker and the accepted words are borrowed.
 */
#include "row_speller.h"

#include <algorithm>

#include "spell_checker.h"
#include "text_checks.h"

namespace parlex::spelling {
namespace {

constexpr std::size_t kSuggestionsShown = 3;

}  // namespace

RowSpeller::RowSpeller(const CodePage& sourcePage, const CodePage& destinationPage, SpellChecker& checker,
                       const AcceptedWords& accepted)
    : sourceCharacters_(CodePageCharacters::Of(sourcePage)),
      destinationCharacters_(CodePageCharacters::Of(destinationPage)),
      checker_(checker),
      accepted_(accepted) {}

std::vector<WordSpan> RowSpeller::Misspelt(const TranslationTable& table, int row) {
    // The range is tested first, so that IsIntlEntry is not asked about a row outside the table.
    if (row < 1 || row >= table.RowCount() || table.IsIntlEntry(row)) return {};
    const std::string_view translation = table.Cell(DestinationColumn, row);
    if (translation.empty()) return {};
    destinationCharacters_->Decode(translation, translation_);
    sourceCharacters_->Decode(table.Cell(SourceColumn, row), source_);
    return MisspeltWords(translation_.characters, source_.characters, checker_, accepted_);
}

void RowSpeller::Check(const TranslationTable& table, int row, bool suggest, std::vector<Finding>& findings) {
    const std::vector<WordSpan> misspelt = Misspelt(table, row);
    for (std::size_t i = 0; i < misspelt.size(); ++i) {
        const std::u32string& word = misspelt[i].word;
        // A word is reported at its first place: of A, B, A the third is skipped. The comparison
        // is exact, so "Foo" and "foo" give two findings.
        if (std::any_of(misspelt.begin(), misspelt.begin() + static_cast<std::ptrdiff_t>(i),
                        [&](const WordSpan& earlier) { return earlier.word == word; }))
            continue;
        std::string detail = ToUtf8(word);
        if (suggest) {
            std::string listed;
            for (const std::string& suggestion : SuggestionsFor(word)) listed += (listed.empty() ? "" : ", ") + suggestion;
            if (!listed.empty()) detail += " (" + listed + ")";
        }
        findings.push_back({CheckKind::Spelling, std::move(detail)});
    }
}

// A word without suggestions is stored too, so it is not looked up again. The reference stays
// valid when later words are added, as an unordered_map does not move its elements.
const std::vector<std::string>& RowSpeller::SuggestionsFor(const std::u32string& word) {
    const auto known = suggestions_.find(word);
    if (known != suggestions_.end()) return known->second;
    return suggestions_.emplace(word, checker_.Suggestions(word, kSuggestionsShown)).first->second;
}

}  // namespace parlex::spelling
