// XLIFF 1.x through pugixml: well-formedness, CDATA and the encodings it converts (UTF-8,
// UTF-16, UTF-32, ISO-8859-1) are its work; the references, NUL characters and how deep
// elements nest are checked here, and what is read is the trans-unit elements, wherever they
// stand under the root (in <file>, <body>, <group>).

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <utility>

#include "language_file.h"
#include "parallel.h"
#include "translation_units.h"
#include "unit_reader.h"
#include "xliff_pieces.h"
#include "xliff_units.h"

namespace parlex::exchange {
namespace {

struct XliffDocument {
    std::string bytes;  // parsed in place: the document's texts point into it
    pugi::xml_document document;
};

// Bytes of `original` that make up the first `offset` bytes of what pugixml parsed (its UTF-8
// conversion of them), counted in lines. pugixml gives offsets into the converted text.
std::size_t LineAt(std::string_view original, pugi::xml_encoding encoding, std::ptrdiff_t offset) {
    std::size_t line = 1;
    std::ptrdiff_t converted = 0;
    const auto count = [&](char32_t c, std::size_t unitBytes, std::size_t& at) {
        converted += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        if (c == '\n') ++line;
        at += unitBytes;
    };
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(original[i]); };
    for (std::size_t at = 0; at < original.size() && converted < offset;) {
        switch (encoding) {
            case pugi::encoding_latin1:
                count(byte(at), 1, at);
                break;
            case pugi::encoding_utf16_le:
            case pugi::encoding_utf16_be: {
                if (at + 1 >= original.size()) return line;
                const bool le = encoding == pugi::encoding_utf16_le;
                const char32_t unit = le ? byte(at) | byte(at + 1) << 8 : byte(at) << 8 | byte(at + 1);
                // A surrogate pair is 4 bytes of UTF-8: 2 for each half (as U+0080 would be).
                count(unit >= 0xD800 && unit < 0xE000 ? 0x80 : unit, 2, at);
                break;
            }
            case pugi::encoding_utf32_le:
            case pugi::encoding_utf32_be: {
                if (at + 3 >= original.size()) return line;
                const bool le = encoding == pugi::encoding_utf32_le;
                const char32_t c = le ? byte(at) | byte(at + 1) << 8 | byte(at + 2) << 16 | char32_t(byte(at + 3)) << 24
                                      : char32_t(byte(at)) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
                count(c, 4, at);
                break;
            }
            default:  // UTF-8: the offset is one into the bytes as they are
                converted += 1;
                if (original[at] == '\n') ++line;
                ++at;
                break;
        }
    }
    return line;
}

// The line of the first NUL character of `bytes`, a zero code unit of the width the first
// bytes show (UTF-32 and UTF-16 by their byte-order mark or "<"), as pugixml detects them; 0
// when there is none. pugixml would take one for the end of the text or of the document.
std::size_t NulCharacterLine(std::string_view bytes) {
    if (bytes.find('\0') == std::string_view::npos) return 0;
    const auto starts = [&](std::string_view prefix) { return bytes.starts_with(prefix); };
    using namespace std::string_view_literals;
    std::size_t width = 1;
    if (starts("\xFF\xFE\0\0"sv) || starts("\0\0\xFE\xFF"sv) || starts("<\0\0\0"sv) || starts("\0\0\0<"sv)) width = 4;
    else if (starts("\xFF\xFE"sv) || starts("\xFE\xFF"sv) || starts("<\0"sv) || starts("\0<"sv)) width = 2;
    const bool bigEndian = bytes[0] == '\0' || bytes[0] == '\xFE';
    std::size_t line = 1;
    for (std::size_t at = 0; at + width <= bytes.size(); at += width) {
        char32_t c = 0;
        for (std::size_t i = 0; i < width; ++i)
            c |= char32_t(static_cast<unsigned char>(bytes[at + i])) << 8 * (bigEndian ? width - 1 - i : i);
        if (c == 0) return line;
        if (c == '\n') ++line;
    }
    return 0;
}

class XliffReader {
public:
    XliffReader(const std::string& path, TranslationUnits& out, std::size_t* errorLine)
        : path_(path), out_(out), errorLine_(errorLine) {}

    // A large file is read in pieces where it can be (xliff_pieces.h), else whole: at once
    // where there are several workers, one after the other where there is one, which bounds
    // the memory the documents take as well.
    // Text between two elements that is blank is left out of the document unless asked for,
    // and asking costs a node for every indentation of the file. It counts only inside a
    // target with elements in it ("<mrk>a</mrk> <mrk>b</mrk>"), so the file is read once more,
    // with those nodes, when such a target turns up.
    IoResult Read() {
        FileRead file = ReadFileBytes(path_);
        if (!file.result.ok()) return file.result;
        if (file.bytes.size() >= 2 * kLeastWorkerBytes || WorkerCountChosen()) {
            const std::size_t workers = WorkerCount(file.bytes.size());
            if (ReadXliffInPieces(std::move(file.bytes), workers, out_)) return {};
            file = ReadFileBytes(path_);  // parsed in place, and not read in pieces
            if (!file.result.ok()) return file.result;
        }
        bool markedUp = false;
        IoResult read = Read(std::move(file.bytes), 0, markedUp);
        if (read.ok() && markedUp) {
            out_ = TranslationUnits();
            file = ReadFileBytes(path_);
            if (!file.result.ok()) return file.result;
            read = Read(std::move(file.bytes), pugi::parse_ws_pcdata, markedUp);
        }
        return read;
    }

private:
    IoResult Read(std::string bytes, unsigned int blankText, bool& markedUp) {
        if (const std::size_t line = NulCharacterLine(bytes)) return Refused(line, "a NUL character, which XML does not hold");
        UnitWalker walker(out_, bytes);
        auto held = std::make_shared<XliffDocument>();
        held->bytes = std::move(bytes);
        const pugi::xml_parse_result parsed = held->document.load_buffer_inplace(
            held->bytes.data(), held->bytes.size(), kXliffParseOptions | blankText, pugi::encoding_auto);
        encoding_ = parsed.encoding;
        if (!parsed) return Malformed({parsed.offset, parsed.description()});
        const pugi::xml_document& document = held->document;
        out_.Hold(std::shared_ptr<const void>(held, &held->document));
        if (XliffProblem problem = CheckXliffDocument(document)) return Malformed(problem);
        if (XliffProblem problem = walker.Walk(document, 0)) return Malformed(problem);
        markedUp = walker.markedUp();
        return {};
    }

    IoResult Malformed(const XliffProblem& problem) {
        // The document was parsed in place, so its bytes are no longer the file's.
        std::size_t line = 0;
        if (const FileRead original = ReadFileBytes(path_); original.result.ok())
            line = LineAt(original.bytes, encoding_, problem.offset);
        return Refused(line, problem.what);
    }

    IoResult Refused(std::size_t line, const std::string& what) {
        if (errorLine_) *errorLine_ = line;
        return IoResult::Failure(path_ + (line ? ":" + std::to_string(line) : std::string()) + ": " + what);
    }

    const std::string& path_;
    TranslationUnits& out_;
    std::size_t* errorLine_;
    pugi::xml_encoding encoding_ = pugi::encoding_utf8;
};

// Forks nothing, so other threads may run beside it from the start.
class XliffUnitReader final : public UnitReader {
public:
    explicit XliffUnitReader(const ReadSetup& setup) : setup_(setup) {}
    IoResult Read(const std::string& path, TranslationUnits& out, std::size_t* errorLine) override {
        if (setup_.besideRead) setup_.besideRead();
        return XliffReader(path, out, errorLine).Read();
    }

private:
    const ReadSetup setup_;
};

}  // namespace

std::unique_ptr<UnitReader> MakeXliffReader(const ReadSetup& setup) { return std::make_unique<XliffUnitReader>(setup); }

}  // namespace parlex::exchange
