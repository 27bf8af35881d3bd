#pragma once
// Internal to the PO reader: a large PO file read by libgettextpo in pieces, by forked
// children at once. The library cannot read in threads (it keeps its reader's state in
// globals; two threads reading at once corrupt its heap), and reading a whole UTF-8 file it
// spends most of its time on the charset, calling iconv for each character (parlex-bench's
// "import PO" figure, beside its reference step that reads the file whole with po_file_read).
// Each child reads a piece of at most a megabyte at a time, so memory stays bounded by the
// pieces under way, and sends its units back through a pipe. A UTF-8 file's pieces go to the
// library without the header, which it then reads byte by byte, as it does a file without a
// charset; the child checks the piece is UTF-8 instead, and hands the library its plain
// strings as short stand-ins (po_piece_strings.h), taking its units from the strings.

#include <cstddef>
#include <functional>
#include <string>

#include "translation_units.h"

namespace parlex::exchange {

struct PieceReading {
    std::size_t pieceBytes = 1 << 20;  // a piece ends at the first cut at or after this size
    unsigned workers = 1;              // children reading at once
    std::function<void()> forked;      // when given, called once every child is forked
};

// The units of the PO file at `path` into `out` (which must be empty), exactly as one read
// of the whole file gives them; true when that is so. False when the pieces cannot stand for
// the file, and the caller reads the whole file instead: a problem in any piece, a header or
// domain outside the first piece, a message in two pieces (the library reports a repeated
// msgctxt and msgid only within one read), bytes that are not UTF-8 in a UTF-8 file, no cut
// at all, a child that fails or sends nothing for 30 s, or, while this process runs other
// threads, a file in another charset (its pieces would need iconv in the children). `out` is
// then unspecified. The children only read and write their pipe and end with _exit; the
// first piece, which holds the header, is read here. No other thread may use libgettextpo
// meanwhile.
bool ReadPoUnitsInPieces(const std::string& path, const PieceReading& reading, TranslationUnits& out);

}  // namespace parlex::exchange
