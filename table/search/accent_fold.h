#pragma once
// Letters compared without regard to their accents, as a search with "Match accents" off
// compares them.

namespace parlex {

// The base letter of a Latin or Greek letter with diacritics: its canonical decomposition's
// first code point ("é" and "ệ" give "e", "Ő" gives "O", "ΐ" gives "ι"), and for the letters
// with a stroke, which have none, the letter without it (ø, ł, đ, ħ, ŧ). Case is kept; any
// other code point, Cyrillic "ё" and "й" among them, is its own.
char32_t FoldAccent(char32_t c);

}  // namespace parlex
