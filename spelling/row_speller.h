#pragma once
// The spelling of a table's translations, row by row, for the batch tool's check and the
// window's problem marks: each row's translation against its own source text.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "code_page.h"
#include "code_page_characters.h"
#include "spelling_words.h"
#include "translation_checks.h"
#include "translation_table.h"

namespace parlex::spelling {

class SpellChecker;

// Holds scratch buffers and uses its checker, so one object serves one thread at a time: each
// worker gets a speller and a checker of its own. Construction reads the CodePage objects as
// RowChecker's does.
class RowSpeller {
public:
    // Neither `checker` nor `accepted` is owned; both must outlive the speller's use, and
    // `accepted` must not change while any speller reads it.
    RowSpeller(const CodePage& sourcePage, const CodePage& destinationPage, SpellChecker& checker,
               const AcceptedWords& accepted);

    // The misspelt words of the row's translation (MisspeltWords, positions in its characters):
    // none for an empty translation, an IntlEntry row and rows outside 1..RowCount()-1.
    std::vector<WordSpan> Misspelt(const TranslationTable& table, int row);

    // Appends a Spelling finding for each distinct misspelt word of the row, in order, its
    // detail the word and, with `suggest`, up to three suggestions: "WORD (s1, s2, s3)". The
    // suggestions of a word are looked up once for the speller's life.
    void Check(const TranslationTable& table, int row, bool suggest, std::vector<Finding>& findings);

private:
    const std::vector<std::string>& SuggestionsFor(const std::u32string& word);

    std::shared_ptr<const CodePageCharacters> sourceCharacters_;
    std::shared_ptr<const CodePageCharacters> destinationCharacters_;
    SpellChecker& checker_;
    const AcceptedWords& accepted_;
    DecodedText source_;
    DecodedText translation_;
    std::unordered_map<std::u32string, std::vector<std::string>> suggestions_;
};

}  // namespace parlex::spelling
