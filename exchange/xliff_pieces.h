#pragma once
// Internal to the exchange library: a large XLIFF file read on several threads.
//
// The file is cut just behind "</trans-unit>" end tags: the frame is what stands before the
// first cut and after the last one (the declaration, <xliff>, <file> and <body> open and
// closed, and the units at both ends), and between the cuts lie runs of whole units, each
// parsed by pugixml as a fragment on a thread of its own, in place in the file's bytes. The
// file is well-formed exactly when the frame is and every run is (a run's tags close within
// it, so it stands under one parent); an end tag in a comment, CDATA or a processing
// instruction leaves that construct open in the run before it, which then fails to parse.

#include <cstddef>
#include <string>

#include "translation_units.h"

namespace parlex::exchange {

// Replaces `out` with the units of the XLIFF file `bytes` in file order, read in up to
// `pieces` runs at once, as the whole read would give them. False (`out` empty, `bytes`
// parsed over) where that cannot be done or need not be the same: a file with fewer than two
// cuts, a frame that is not a UTF-8 XLIFF 1.x document, a run that does not parse or holds a
// unit without id or a declaration, and a target with elements inside (whose blank text the
// whole read keeps). The caller then reads the file whole, which also names what is wrong.
bool ReadXliffInPieces(std::string bytes, std::size_t pieces, TranslationUnits& out);

}  // namespace parlex::exchange
