// The PO reader of pieces against the whole read: where the pieces read a file, the whole
// read reads it too and gives the same units in the same order.
// Input: the first byte sets the piece size (16 to 1036 bytes) and the second the number of
// children (1 to 4); the rest is the file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_file.h"
#include "fuzz_units.h"
#include "po/po_piece_reader.h"
#include "translation_units.h"

using namespace parlex;
using parlex::fuzz::Plain;
using parlex::fuzz::Require;

// As in fuzz_po.cpp: libgettextpo's own leftovers are not parlex's leaks.
extern "C" const char* __lsan_default_suppressions() { return "leak:libgettextpo\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ScratchFile file(".po");
    if (size < 2) return 0;
    const exchange::PieceReading reading{16 + std::size_t{data[0]} * 4, 1 + data[1] % 4u, {}};
    const std::string& path = file.Holding({reinterpret_cast<const char*>(data) + 2, size - 2});
    exchange::TranslationUnits pieces;
    if (!exchange::ReadPoUnitsInPieces(path, reading, pieces)) return 0;
    exchange::TranslationUnits whole;
    const IoResult read = exchange::ReadTranslationUnits(path, exchange::ExchangeFormat::Po, whole);
    Require(read.ok(), "the pieces read a file the whole read refuses");
    Require(Plain(pieces) == Plain(whole) && pieces.keyless() == whole.keyless(),
            "the pieces give other units than the whole read");
    return 0;
}
