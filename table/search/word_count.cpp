/*
 * Counts words in one pass over decoded characters, with one flag telling whether a run of word
 * characters is open. Characters that are words by themselves are tested first, because
 * IsWordCharacter accepts them too.
 */
#include "word_count.h"

#include "word_characters.h"

namespace parlex {
namespace {

// Kana, CJK ideographs (with extension A and the compatibility block) and half-width katakana.
bool IsWordOnItsOwn(char32_t c) {
    return (c >= 0x3041 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF66 && c <= 0xFF9F);
}

bool IsJoiner(char32_t c) { return c == U'\'' || c == U'\u2019' || c == U'-'; }

}  // namespace

std::size_t CountWords(std::u32string_view characters, std::size_t most) {
    std::size_t words = 0;
    bool inWord = false;
    for (std::size_t i = 0; i < characters.size() && words < most; ++i) {
        const char32_t c = characters[i];
        if (IsWordOnItsOwn(c)) {
            ++words;
            inWord = false;
        } else if (IsWordCharacter(c)) {
            if (!inWord) ++words;
            inWord = true;
        } else if (!(inWord && IsJoiner(c) && i + 1 < characters.size() && IsWordCharacter(characters[i + 1]) &&
                     !IsWordOnItsOwn(characters[i + 1]))) {
            // Reached unless a joiner stands inside a run: in "e-mail" the hyphen keeps the run
            // open (1 word), in "e--mail" the first hyphen closes it (2 words).
            inWord = false;
        }
    }
    return words < most ? words : most;
}

}  // namespace parlex
