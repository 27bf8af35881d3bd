// PO files through gettext's own reader, libgettextpo: the syntax as gettext's tools write and
// read it (wrapped strings, flags, obsolete entries, comments, domains), checked as msgfmt
// checks it. A file in another charset than UTF-8 is read from a UTF-8 copy made with the
// engine's code pages (po_charset.h). A large file is read in pieces by forked children (po_piece_reader.h), unless
// the caller reads in one process (PoReading); any
// file the pieces cannot stand for, and every malformed one, is read whole, so a problem is
// the library's own with the line of the file.

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

#include "input_file.h"
#include "platform.h"
#include "language_file.h"
#include "parallel.h"
#include "po_charset.h"
#include "po_library.h"
#ifndef _WIN32
#include "po_piece_reader.h"
#endif
#include "po_pieces.h"
#include "translation_units.h"
#include "unit_reader.h"
#include "utf8.h"

namespace parlex::exchange {
namespace {

// Smaller files are read whole unless the worker count is chosen: that takes little time, and
// spares the forks, each of which copies the page tables of the process (the window's are large).
constexpr std::size_t kPieceReadingFrom = 2 << 20;
// About four pieces for each child, so that one slow piece holds none up for long, and none
// larger than a megabyte, which bounds each child's memory (the library takes four times a
// piece's bytes).
constexpr std::size_t kSmallestPiece = 64 << 10;
constexpr std::size_t kLargestPiece = 1 << 20;

IoResult Unreadable(const std::string& path, int error) {
    return IoResult::Failure("cannot read " + path + "\n" + std::strerror(error));
}

#ifndef _WIN32
bool ReadInPieces(const std::string& path, std::size_t size, TranslationUnits& out, const std::function<void()>& forked) {
    // On one core too: one child reads a UTF-8 file's pieces byte by byte, without iconv.
    if (size < kPieceReadingFrom && !WorkerCountChosen()) return false;
    // A child for every core from the smallest file read in pieces on.
    const std::size_t workers = WorkerCount(size, kPieceReadingFrom / kMostWorkers);
    const std::size_t pieceBytes = std::clamp(size / (4 * workers), kSmallestPiece, kLargestPiece);
    if (ReadPoUnitsInPieces(path, PieceReading{.pieceBytes = pieceBytes, .workers = static_cast<unsigned>(workers), .forked = forked}, out))
        return true;
    out = TranslationUnits();
    return false;
}
#endif

// Without a charset in its header the library leaves a file's texts as their bytes, which the
// units would pass on as UTF-8: a file with a unit that is not UTF-8 is refused, at the line
// of the file's first byte that is not (by the unit's key where the bytes were escapes).
// Other files give UTF-8 units anyway: the library checks a UTF-8 file, a conversion any other.
IoResult RequireUtf8Units(const TranslationUnits& units, const std::string& path, std::size_t* errorLine) {
    const auto notUtf8 = std::find_if(units.units().begin(), units.units().end(), [](const TranslationUnit& unit) {
        return !IsValidUtf8(unit.key) || !IsValidUtf8(unit.translation);
    });
    if (notUtf8 == units.units().end()) return {};
    const std::string why = " is not UTF-8, and the header names no charset to read it in";
    const FileRead read = ReadFileBytes(path);
    const std::string_view bytes = read.bytes;
    const std::size_t bad = WellFormedUtf8Length(bytes);
    if (!read.result.ok() || bad == bytes.size())
        return IoResult::Failure(path + ": the message with msgctxt \"" + EscapeControlCharacters(notUtf8->key) + "\"" + why);
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(bytes.begin(), bytes.begin() + bad, '\n'));
    if (errorLine) *errorLine = line;
    char byte[8];
    std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(bytes[bad])));
    return IoResult::Failure(path + ":" + std::to_string(line) + ": byte " + byte + why);
}

// Tells the caller once, as soon as the read forks no more children.
class PoReader final : public UnitReader {
public:
    explicit PoReader(const ReadSetup& setup) : setup_(setup) {}
    IoResult Read(const std::string& path, TranslationUnits& out, std::size_t* errorLine) override;

private:
    void ForksDone() {
        if (setup_.besideRead && !told_) setup_.besideRead();
        told_ = true;
    }
    const ReadSetup setup_;
    bool told_ = false;
};

IoResult PoReader::Read(const std::string& path, TranslationUnits& out, std::size_t* errorLine) {
    // The library would take a folder for a fatal error and wait on a FIFO; the engine's door
    // refuses both with the usual message.
    if (IoResult input = CheckInputFile(path); !input.ok()) return input;
    Utf8PoCopy copy;
    if (IoResult made = copy.Make(path, errorLine); !made.ok()) return made;
    // What the library reads; messages name the file as given.
    const std::string& read = copy.path().empty() ? path : copy.path();
    FileStatus info;
    if (const int error = detail::StatusOf(read.c_str(), &info)) return Unreadable(path, error);
#ifndef _WIN32
    // Forked children read the pieces; Windows forks no process, and reads the file whole.
    if (setup_.poReading == PoReading::InPieces &&
        ReadInPieces(read, static_cast<std::size_t>(info.size), out, [this] { ForksDone(); }))
        return RequireUtf8Units(out, path, errorLine);
#endif
    ForksDone();  // the whole read forks nothing

    const PoLibraryRead library = ReadWithPoLibrary(read.c_str());
    if (library.malformed) {
        if (errorLine) *errorLine = library.line;
        return IoResult::Failure(path + (library.line ? ":" + std::to_string(library.line) : std::string()) + ": " +
                                 library.message);
    }
    if (!library.file()) return Unreadable(path, library.error);
    out.Hold(library.held);
    if (IoResult collected = CollectPoUnits(library.file(), path, out); !collected.ok()) return collected;
    return RequireUtf8Units(out, path, errorLine);
}

}  // namespace

std::unique_ptr<UnitReader> MakePoReader(const ReadSetup& setup) { return std::make_unique<PoReader>(setup); }

}  // namespace parlex::exchange
