#include "xliff_pieces.h"

#include <pugixml.hpp>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "parallel.h"
#include "xliff_units.h"

namespace parlex::exchange {
namespace {

constexpr std::string_view kUnitEnd = "</trans-unit>";

struct Cuts {
    std::size_t headEnd = 0;          // the frame: bytes [0, headEnd) and [tailBegin, size)
    std::size_t tailBegin = 0;
    std::vector<std::size_t> bounds;  // piece i is [bounds[i], bounds[i + 1]), from headEnd to tailBegin
};

std::optional<Cuts> CutAtUnitEnds(std::string_view bytes, std::size_t pieces) {
    const std::size_t first = bytes.find(kUnitEnd);
    const std::size_t last = bytes.rfind(kUnitEnd);
    if (first == std::string_view::npos || last == first) return std::nullopt;
    Cuts cuts{first + kUnitEnd.size(), last + kUnitEnd.size(), {}};
    cuts.bounds.push_back(cuts.headEnd);
    for (std::size_t k = 1; k < pieces; ++k) {
        const std::size_t share = cuts.headEnd + (cuts.tailBegin - cuts.headEnd) * k / pieces;
        const std::size_t end = bytes.find(kUnitEnd, std::max(share, cuts.bounds.back()));
        if (end == std::string_view::npos || end + kUnitEnd.size() >= cuts.tailBegin) break;
        cuts.bounds.push_back(end + kUnitEnd.size());
    }
    cuts.bounds.push_back(cuts.tailBegin);
    return cuts;
}

// How many elements stand open where `head` ends, when its markup shows for certain that it
// ends with a real "</trans-unit>" in the content of the first root element and of no
// trans-unit (the whole read reads no unit inside a unit): outside every comment, CDATA
// section, processing instruction, tag and DOCTYPE, as pugixml reads them. Nothing where that
// is not shown (an internal DOCTYPE subset, say); the whole read then decides.
// The frame repeats the head's bytes, so pugixml's parse of it meets the same markup there.
std::optional<std::size_t> OpenElementsAtEnd(std::string_view head) {
    std::vector<bool> open;  // the elements open, each whether it is a trans-unit
    bool rootClosed = false;
    std::size_t at = 0;
    std::size_t lastEndTag = std::string_view::npos;
    // Just past `close` from `from`, or npos.
    const auto past = [&](std::string_view close, std::size_t from) {
        const std::size_t found = head.find(close, from);
        return found == std::string_view::npos ? found : found + close.size();
    };
    // Just past the '>' that ends a tag or declaration begun at `from`, skipping quoted values.
    const auto pastTag = [&](std::size_t from) {
        for (std::size_t i = from; i < head.size(); ++i) {
            if (head[i] == '>') return i + 1;
            if (head[i] == '"' || head[i] == '\'') {
                i = head.find(head[i], i + 1);
                if (i == std::string_view::npos) break;
            }
        }
        return std::string_view::npos;
    };
    while (at < head.size()) {
        const std::size_t lt = head.find('<', at);
        if (lt == std::string_view::npos) return std::nullopt;
        const std::string_view rest = head.substr(lt);
        if (rest.starts_with("<!--")) {
            at = past("-->", lt + 4);
        } else if (rest.starts_with("<![CDATA[")) {
            at = past("]]>", lt + 9);
        } else if (rest.starts_with("<?")) {
            at = past("?>", lt + 2);
        } else if (rest.starts_with("<!")) {
            at = pastTag(lt);
            if (!open.empty() || at == std::string_view::npos ||
                head.substr(lt + 2, at - lt - 3).find_first_of("[<") != std::string_view::npos)
                return std::nullopt;
        } else if (rest.starts_with("</")) {
            if (open.empty()) return std::nullopt;
            open.pop_back();
            rootClosed = open.empty();
            lastEndTag = lt;
            at = pastTag(lt);
        } else {
            at = pastTag(lt);
            if (rootClosed || at == std::string_view::npos) return std::nullopt;
            std::string_view name = head.substr(lt + 1, head.find_first_of(" \t\r\n/>", lt + 1) - lt - 1);
            name.remove_prefix(name.find(':') + 1);  // the local name: npos + 1 is 0
            if (head[at - 2] != '/') open.push_back(name == "trans-unit");
        }
        if (at == std::string_view::npos) return std::nullopt;
    }
    if (rootClosed || lastEndTag != head.size() - kUnitEnd.size() ||
        std::find(open.begin(), open.end(), true) != open.end())
        return std::nullopt;
    return open.size();
}

// Pieces per worker: each worker parses and walks one piece at a time and frees its document
// before the next, so that only a few pieces' nodes (several times their bytes) stand in
// memory together, and with one worker one piece's.
constexpr std::size_t kPiecesPerWorker = 4;

// What the units' views point into, held as long as the units. Parsed in place from UTF-8,
// a document's names and texts are bytes of the buffer it was parsed in, which outlives it.
struct PieceDocuments {
    std::string bytes;  // the file: the pieces are parsed in place in it
    std::string frame;  // parsed in place
    TranslationUnits frameUnits;  // the texts they keep (CDATA joined to its text, say) stay here
    std::size_t headUnits = 0;    // of frameUnits, those that stand before the first cut
    std::vector<TranslationUnits> pieceUnits;
};

// Parses `size` bytes in place, as a document (the frame) or as a fragment (a piece, which
// must be in the frame's UTF-8, inside `depth` elements), and adds its units to `units`,
// counting in `*before` those that begin in its first `split` bytes; false where that fails
// or needs the whole read.
bool ReadUnits(char* bytes, std::size_t size, std::size_t depth, TranslationUnits& units, std::size_t split = 0,
               std::size_t* before = nullptr) {
    const bool fragment = depth > 0;
    if (std::memchr(bytes, 0, size)) return false;  // where pugixml would end the text it parses
    UnitWalker walker(units, std::string_view(bytes, size), static_cast<std::ptrdiff_t>(split));
    pugi::xml_document document;
    const unsigned int options = kXliffParseOptions | (fragment ? pugi::parse_fragment : 0u);
    const pugi::xml_parse_result parsed =
        document.load_buffer_inplace(bytes, size, options, fragment ? pugi::encoding_utf8 : pugi::encoding_auto);
    if (!parsed || parsed.encoding != pugi::encoding_utf8) return false;
    if (!fragment && CheckXliffDocument(document)) return false;
    if (walker.Walk(document, depth) || walker.markedUp()) return false;
    if (before) *before = walker.unitsBefore();
    return true;
}

}  // namespace

bool ReadXliffInPieces(std::string bytes, std::size_t workers, TranslationUnits& out) {
    out = TranslationUnits();
    const std::optional<Cuts> cuts = CutAtUnitEnds(bytes, workers * kPiecesPerWorker);
    if (!cuts) return false;
    const std::optional<std::size_t> depth = OpenElementsAtEnd(std::string_view(bytes).substr(0, cuts->headEnd));
    if (!depth) return false;
    auto held = std::make_shared<PieceDocuments>();
    held->frame.reserve(cuts->headEnd + (bytes.size() - cuts->tailBegin));
    held->frame.append(bytes, 0, cuts->headEnd).append(bytes, cuts->tailBegin);
    held->bytes = std::move(bytes);
    const std::size_t pieces = cuts->bounds.size() - 1;
    held->pieceUnits.resize(pieces);

    std::vector<std::uint8_t> read(pieces + 1, 0);
    std::atomic<std::size_t> nextPiece{0};
    parlex::ParallelFor(std::min(workers, pieces + 1), [&](std::size_t) {
        for (std::size_t i = nextPiece++; i <= pieces; i = nextPiece++) {
            read[i] = i == pieces ? ReadUnits(held->frame.data(), held->frame.size(), 0, held->frameUnits, cuts->headEnd,
                                            &held->headUnits)
                                : ReadUnits(held->bytes.data() + cuts->bounds[i], cuts->bounds[i + 1] - cuts->bounds[i],
                                            *depth, held->pieceUnits[i]);
        }
    });
    if (std::find(read.begin(), read.end(), 0) != read.end()) return false;

    // The frame's units from its first part stand before the pieces'.
    const std::vector<TranslationUnit>& frame = held->frameUnits.units();
    const auto tail = frame.begin() + static_cast<std::ptrdiff_t>(held->headUnits);
    std::size_t total = frame.size();
    for (const TranslationUnits& piece : held->pieceUnits) total += piece.units().size();
    out.Reserve(total);
    for (auto unit = frame.begin(); unit != tail; ++unit) out.Add(*unit);
    for (TranslationUnits& piece : held->pieceUnits) {
        for (const TranslationUnit& unit : piece.units()) out.Add(unit);
        piece.DropUnitList();
    }
    for (auto unit = tail; unit != frame.end(); ++unit) out.Add(*unit);
    out.Hold(std::move(held));
    return true;
}

}  // namespace parlex::exchange
