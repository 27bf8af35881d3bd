#pragma once
// The characters words are made of, for "Whole words": a match that begins (ends) with one
// must not have one just before (after) it.

namespace parlex {

// Letters, digits, '_' and combining marks (a Vietnamese tone mark stored after its letter
// belongs to the word) of the scripts the code pages of parlex hold: Latin, Greek, Cyrillic,
// Hebrew, Arabic, Thai, kana, CJK ideographs, Hangul and the full-width forms.
bool IsWordCharacter(char32_t c);

}  // namespace parlex
