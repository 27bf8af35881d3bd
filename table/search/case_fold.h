#pragma once
// Letters compared without regard to case, as a search with "Match case" off compares them.

namespace parlex {

// One form for the cases of a letter: the simple lowercase of `c` (one code point for one, so
// U+0130 gives "i"), with the final sigma as sigma. Covers the cased letters that the code
// pages of parlex hold: Latin (ASCII, Latin-1, Latin Extended-A and Additional, the horned
// Vietnamese letters), Greek, Cyrillic, the Kelvin, ohm and angstrom signs, Roman numerals,
// circled and full-width Latin letters. Any other code point is its own fold.
char32_t FoldCase(char32_t c);

}  // namespace parlex
