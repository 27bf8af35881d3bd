/*
 * Adds up the words of the source texts into two totals, chosen row by row by IsTranslatedEntry;
 * one DecodedText serves as the buffer for all rows.
 */
#include "word_progress.h"

#include "translation_progress.h"
#include "word_count.h"

namespace parlex {

WordProgress CountSourceWords(const TranslationTable& table, const CodePageCharacters& source) {
    WordProgress progress;
    DecodedText text;
    for (int row = 1; row < table.RowCount(); ++row) {
        if (table.IsIntlEntry(row)) continue;
        source.Decode(table.Cell(SourceColumn, row), text);
        (IsTranslatedEntry(table, row) ? progress.translated : progress.untranslated) += CountWords(text.characters);
    }
    return progress;
}

}  // namespace parlex
