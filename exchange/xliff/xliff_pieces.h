#pragma once
// Internal to the exchange library: a large XLIFF file read on several threads.
//
// The file is cut just behind "</trans-unit>" end tags: the frame is what stands before the
// first cut and after the last one (the declaration, <xliff>, <file> and <body> open and
// closed, and the units at both ends), and between the cuts lie pieces of whole units, each
// parsed by pugixml as a fragment on a thread of its own, in place in the file's bytes. The
// file means what the pieces and the frame mean exactly when the first cut is shown to fall in
// the root element's content (not in a comment, CDATA, a tag, a processing instruction or a
// DOCTYPE that the frame would close with the bytes after the last cut), the frame parses,
// and every piece parses with the same checks as the whole read (a piece's tags close within it,
// so it stands where the first cut does; an end tag in a comment, CDATA or a processing
// instruction leaves that construct open in the piece before it, which then fails to parse).

#include <cstddef>
#include <string>

#include "translation_units.h"

namespace parlex::exchange {

// Replaces `out` with the units of the XLIFF file `bytes` in file order, read in up to
// `workers` pieces at once, as the whole read would give them. False (`out` empty, `bytes`
// parsed over) where that cannot be done or need not be the same: a file with fewer than two
// cuts, a first cut not shown to fall in content, a frame that is not a UTF-8 XLIFF 1.x
// document, a piece that does not parse, holds a NUL byte or fails a check of the walk
// (xliff_units.h), and a target with elements inside (whose blank text the whole read keeps).
// The caller then reads the file whole, which also names what is wrong. `workers` also sets
// the cuts (four pieces for each), so that small files can be read in pieces as large ones are.
bool ReadXliffInPieces(std::string bytes, std::size_t workers, TranslationUnits& out);

}  // namespace parlex::exchange
