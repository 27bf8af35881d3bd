#pragma once
// Internal to the exchange library: the trans-units of a parsed XLIFF document, for the
// reader of whole files and the reader of pieces alike.

#include <pugixml.hpp>

#include <cstddef>
#include <string>
#include <string_view>

#include "translation_units.h"

namespace parlex::exchange {

// How both readers parse: texts unescaped, the declaration kept to check its encoding, and an
// element's lone text kept in the element (parse_embed_pcdata), a node less for each.
constexpr unsigned int kXliffParseOptions = pugi::parse_default | pugi::parse_declaration | pugi::parse_embed_pcdata;

// An element's name without its namespace prefix.
std::string_view LocalName(const pugi::xml_node& node);

// What is wrong with a parsed document, at an offset pugixml gives.
struct XliffProblem {
    std::ptrdiff_t offset = 0;
    std::string what;  // empty: nothing is wrong
    explicit operator bool() const { return !what.empty(); }
};

// What makes a parsed document one this reader reads: a declaration naming an encoding that
// pugixml converts, the root element <xliff>, a version 1.x or none.
XliffProblem CheckXliffDocument(const pugi::xml_document& document);

// Adds the trans-units under a node to `out`, in document order: a unit's key (resname,
// else id), its target's text and whether its state is one before "translated". The views
// point into the document (or into texts `out` keeps), so it must outlive `out`'s use.
class UnitWalker {
public:
    explicit UnitWalker(TranslationUnits& out) : out_(out) {}

    // Every trans-unit among `parent`'s children and, below them, in every element that is
    // not one; stops at the first problem (a unit without id, a declaration inside).
    XliffProblem Walk(const pugi::xml_node& parent);
    // A target with elements inside was read: its text joins theirs, and the blank text
    // between them counts only when the document was parsed with parse_ws_pcdata.
    bool markedUp() const { return markedUp_; }

private:
    XliffProblem ReadUnit(const pugi::xml_node& unit);
    std::string_view TextOf(const pugi::xml_node& element);

    TranslationUnits& out_;
    bool markedUp_ = false;
};

}  // namespace parlex::exchange
