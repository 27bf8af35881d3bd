/*
 * Counts words in a single pass that remembers only whether the previous character belonged to a
 * run.
 */
#include "word_count.h"

#include "word_characters.h"

namespace parlex {
namespace {

bool IsWordOfItsOwn(char32_t c) {
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF66 && c <= 0xFF9F);
}

}  // namespace

std::size_t CountWords(std::u32string_view text, std::size_t most) {
    std::size_t words = 0;
    bool inWord = false;
    for (const char32_t c : text) {
        if (words >= most) break;
        if (IsWordOfItsOwn(c)) {
            ++words;
            // Ends the run, so a letter right after an ideograph starts a new word: a letter, an
            // ideograph and a letter count 3.
            inWord = false;
        } else if (IsWordCharacter(c)) {
            if (!inWord) ++words;
            inWord = true;
        } else {
            inWord = false;
        }
    }
    return words < most ? words : most;
}

}  // namespace parlex
