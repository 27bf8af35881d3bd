#pragma once
// Internal to the exchange library: the trans-units of a parsed XLIFF document, for the
// reader of whole files and the reader of pieces alike.

#include <pugixml.hpp>

#include <cstddef>
#include <string>
#include <string_view>

#include "translation_units.h"

namespace parlex::exchange {

// How both readers parse: references left as written (the walk decodes them by XML's rules),
// the declaration and any DOCTYPE kept to be checked, and an element's lone text kept in the
// element (parse_embed_pcdata), a node less for each. pugixml's parse does not recurse.
constexpr unsigned int kXliffParseOptions = (pugi::parse_default & ~pugi::parse_escapes) | pugi::parse_declaration |
                                            pugi::parse_doctype | pugi::parse_embed_pcdata;

// Elements nested deeper are refused: no XLIFF file needs a tenth of it.
constexpr std::size_t kMaxElementDepth = 1000;

// An element's name without its namespace prefix.
std::string_view LocalName(const pugi::xml_node& node);

// What is wrong with a parsed document, at an offset pugixml gives.
struct XliffProblem {
    std::ptrdiff_t offset = 0;
    std::string what;  // empty: nothing is wrong
    explicit operator bool() const { return !what.empty(); }
};

// What makes a parsed document one this reader reads: a declaration naming an encoding that
// pugixml converts, the root element <xliff>, a version 1.x or none. (Its references are
// checked by the walk.)
XliffProblem CheckXliffDocument(const pugi::xml_document& document);

// Adds the trans-units under a node to `out`, in document order: a unit's key (resname,
// else id), its target's text and whether its state is one before "translated". The views
// point into the document (or into texts `out` keeps), so it must outlive `out`'s use.
class UnitWalker {
public:
    // `bytes`: what the document was parsed from, before the parse. Where every '&' in them
    // begins a reference XML defines (most files), no text holds a bad one, and the walk
    // checks none. `split`: unitsBefore() counts the units whose element begins at a smaller
    // offset.
    UnitWalker(TranslationUnits& out, std::string_view bytes, std::ptrdiff_t split = 0);

    // Every trans-unit below `top`, in document order, without recursion: `top` is a document
    // (`depth` 0) or the nodes of a fragment that stand inside `depth` elements. Every node
    // below it is checked, and the walk stops at the first problem: a reference XML does not
    // define, a unit without id, elements nested deeper than kMaxElementDepth, a declaration
    // or DOCTYPE anywhere but at a document's start, a DOCTYPE that declares entities, a
    // second root element.
    XliffProblem Walk(const pugi::xml_node& top, std::size_t depth);
    // A target with elements inside was read: its text joins theirs, and the blank text
    // between them counts only when the document was parsed with parse_ws_pcdata.
    bool markedUp() const { return markedUp_; }
    std::size_t unitsBefore() const { return unitsBefore_; }

private:
    XliffProblem Check(const pugi::xml_node& node, std::size_t depth, bool& rootSeen) const;
    XliffProblem ReadUnit(const pugi::xml_node& unit);
    XliffProblem Decoded(const pugi::xml_node& node, const char* text, std::string_view& decoded);
    XliffProblem TextOf(const pugi::xml_node& element, std::string_view& text);

    TranslationUnits& out_;
    bool checkReferences_;
    std::ptrdiff_t split_;
    std::size_t unitsBefore_ = 0;
    bool markedUp_ = false;
};

}  // namespace parlex::exchange
