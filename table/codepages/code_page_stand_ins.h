#pragma once
// Characters a code page lacks that parlex stores all the same, as bytes that Windows reads as
// the same text: what a translator's input method types, where the code page holds the text in
// another form. Every code page implementation stores them so; nothing else is stored that does
// not read back as it was typed.
//   CP932: six characters Japanese input methods type where CP932 has forms of its own
//     (U+301C WAVE DASH as U+FF5E FULLWIDTH TILDE, ...).
//   CP1258, CP1255: precomposed letters (as Linux input methods type them) as the base letter
//     and the combining marks, canonically the same text; Mac Roman: U+03A9 as its OHM SIGN.
//   JOHAB: compatibility jamo (as Korean input methods type a lone letter) as JOHAB's code of
//     the letter, which Windows reads as the conjoining jamo.

#include <string_view>

namespace parlex {

// The bytes code page `codePage` (as CodePage::Name() gives it) stores `character` as, although
// it does not hold it; empty for any other character.
std::string_view StandInBytes(std::string_view codePage, char32_t character);

}  // namespace parlex
