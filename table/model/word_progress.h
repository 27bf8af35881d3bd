#pragma once
// The words translated and left to translate, as parlex-cli stats counts them: the words of
// the source texts, which are the same for every language a source is translated into.

#include <cstddef>

#include "code_page_characters.h"
#include "translation_table.h"

namespace parlex {

struct WordProgress {
    std::size_t translated = 0;    // words of the source texts of translated rows
    std::size_t untranslated = 0;  // and of the others
};

// CountWords of the source text of each row 1..RowCount()-1, read with `source` (the code
// page of the source file's INTL_CHARSET), shared out by IsTranslatedEntry. INTL_ rows carry
// metadata, not texts to translate, and count no words.
WordProgress CountSourceWords(const TranslationTable& table, const CodePageCharacters& source);

}  // namespace parlex
