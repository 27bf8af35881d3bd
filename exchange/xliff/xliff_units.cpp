#include "xliff_units.h"

#include <array>
#include <optional>
#include <utility>

#include "ascii_case.h"
#include "xml_references.h"

namespace parlex::exchange {
namespace {

// The encodings pugixml converts; a declaration naming another would have its bytes read as
// UTF-8 without a word.
constexpr std::array<std::string_view, 11> kReadEncodings = {
    "UTF-8", "UTF8", "UTF-16", "UTF-16LE", "UTF-16BE", "UTF-32", "UTF-32LE", "UTF-32BE",
    "ISO-8859-1", "LATIN1", "US-ASCII"};

// The states of XLIFF 1.2 that come before "translated".
constexpr std::array<std::string_view, 4> kFuzzyStates = {"new", "needs-translation", "needs-l10n",
                                                          "needs-adaptation"};

// Where `at`, a byte of `node`'s name, text or attributes, stands in what pugixml parsed: it
// parses in place, so all of them lie in the one buffer its offsets count in.
std::ptrdiff_t OffsetOf(const pugi::xml_node& node, const char* at) {
    const bool named = node.type() == pugi::node_element || node.type() == pugi::node_declaration;
    return node.offset_debug() + (at - (named ? node.name() : node.value()));
}

// Appends `text`, of `node`, to `out` with its references decoded.
XliffProblem AppendDecoded(const pugi::xml_node& node, const char* text, std::string* out) {
    if (const std::optional<ReferenceError> error = DecodeReferences(text, out))
        return {OffsetOf(node, text + error->at), error->what};
    return {};
}

}  // namespace

std::string_view LocalName(const pugi::xml_node& node) {
    const std::string_view name = node.name();
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

XliffProblem CheckXliffDocument(const pugi::xml_document& document) {
    const pugi::xml_node declaration = document.first_child();
    if (declaration.type() == pugi::node_declaration) {
        const std::string_view named = declaration.attribute("encoding").value();
        bool known = named.empty();
        for (std::string_view encoding : kReadEncodings) known = known || EqualsIgnoringAsciiCase(named, encoding);
        if (!known)
            return {declaration.offset_debug(),
                    "the encoding " + std::string(named) + " is not read; UTF-8, UTF-16 and ISO-8859-1 are"};
    }
    const pugi::xml_node root = document.document_element();
    if (LocalName(root) != "xliff")
        return {root.offset_debug(), "not XLIFF: the root element is <" + std::string(root.name()) + ">"};
    const std::string_view version = root.attribute("version").value();
    if (!version.empty() && !version.starts_with("1."))
        return {root.offset_debug(), "XLIFF " + std::string(version) + " is not read; XLIFF 1.2 is"};
    return {};
}

UnitWalker::UnitWalker(TranslationUnits& out, std::string_view bytes, std::ptrdiff_t split)
    : out_(out), checkReferences_(DecodeReferences(bytes, nullptr).has_value()), split_(split) {}

XliffProblem UnitWalker::Walk(const pugi::xml_node& top, std::size_t depth) {
    bool rootSeen = false;
    std::size_t unitDepth = 0;  // elements around the unit being walked, 0 outside one
    for (pugi::xml_node node = top.first_child(); node;) {
        if (XliffProblem problem = Check(node, depth, rootSeen)) return problem;
        if (node.type() == pugi::node_element && depth > 0 && unitDepth == 0 && LocalName(node) == "trans-unit") {
            if (XliffProblem problem = ReadUnit(node)) return problem;
            unitDepth = depth;
        }
        if (const pugi::xml_node child = node.first_child()) {
            node = child;
            ++depth;
            continue;
        }
        for (; !node.next_sibling() && node.parent() != top; --depth) node = node.parent();
        if (depth <= unitDepth) unitDepth = 0;
        node = node.next_sibling();
    }
    return {};
}

XliffProblem UnitWalker::Check(const pugi::xml_node& node, std::size_t depth, bool& rootSeen) const {
    switch (node.type()) {
        case pugi::node_declaration:  // pugixml takes one only at the top of what it parses
            if (depth > 0 || node != node.parent().first_child())
                return {node.offset_debug(), "a declaration inside the document"};
            return {};
        case pugi::node_doctype:
            if (depth > 0 || rootSeen) return {node.offset_debug(), "a DOCTYPE inside the document"};
            if (std::string_view(node.value()).find("<!ENTITY") != std::string_view::npos)
                return {node.offset_debug(), "a DOCTYPE that declares entities; XLIFF uses none"};
            return {};
        case pugi::node_pcdata:
            return checkReferences_ ? AppendDecoded(node, node.value(), nullptr) : XliffProblem();
        case pugi::node_element: {
            if (depth >= kMaxElementDepth)
                return {node.offset_debug(),
                        "elements nested deeper than " + std::to_string(kMaxElementDepth) + " levels"};
            if (depth == 0 && std::exchange(rootSeen, true))
                return {node.offset_debug(), "a second root element <" + std::string(node.name()) + ">"};
            if (!checkReferences_) return {};
            if (XliffProblem problem = AppendDecoded(node, node.value(), nullptr)) return problem;
            for (const pugi::xml_attribute& attribute : node.attributes())
                if (XliffProblem problem = AppendDecoded(node, attribute.value(), nullptr)) return problem;
            return {};
        }
        default:
            return {};
    }
}

XliffProblem UnitWalker::ReadUnit(const pugi::xml_node& unit) {
    std::string_view key;
    XliffProblem problem = Decoded(unit, unit.attribute("resname").value(), key);
    if (!problem && key.empty()) problem = Decoded(unit, unit.attribute("id").value(), key);
    if (problem) return problem;
    if (key.empty()) return {unit.offset_debug(), "a trans-unit without id"};
    pugi::xml_node target, source;
    for (pugi::xml_node child = unit.first_child(); child && !target; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        if (LocalName(child) == "target") target = child;
        else if (LocalName(child) == "source" && !source) source = child;
    }
    TranslationUnit read{key, {}, false, {}};
    if (source) {
        const bool markedUp = markedUp_;  // marked-up sources do not change how targets are read
        if ((problem = TextOf(source, read.source))) return problem;
        markedUp_ = markedUp;
    }
    if (target) {
        std::string_view state;
        if ((problem = TextOf(target, read.translation)) || (problem = Decoded(target, target.attribute("state").value(), state)))
            return problem;
        for (std::string_view fuzzy : kFuzzyStates) read.fuzzy = read.fuzzy || state == fuzzy;
    }
    out_.Add(read);
    unitsBefore_ += unit.offset_debug() < split_;
    return {};
}

// `text` of `node` as a view, decoded: into the document where it holds no reference, else
// into a text `out_` keeps.
XliffProblem UnitWalker::Decoded(const pugi::xml_node& node, const char* text, std::string_view& decoded) {
    const std::string_view written = text;
    if (written.find('&') == std::string_view::npos) {
        decoded = written;
        return {};
    }
    std::string kept;
    if (XliffProblem problem = AppendDecoded(node, text, &kept)) return problem;
    decoded = out_.Keep(std::move(kept));
    return {};
}

// The text of an element and of every element inside it (<mrk>, <g>, and the native codes
// <ph>, <bpt>, <ept> and <it> hold), in document order; <x/>, <bx/> and <ex/> hold none.
XliffProblem UnitWalker::TextOf(const pugi::xml_node& element, std::string_view& text) {
    if (!element.first_child()) return Decoded(element, element.value(), text);  // parse_embed_pcdata put a lone text here
    std::string joined;
    if (XliffProblem problem = AppendDecoded(element, element.value(), &joined)) return problem;
    for (pugi::xml_node node = element.first_child(); node != element;) {
        XliffProblem problem;
        if (node.type() == pugi::node_cdata) joined += node.value();
        else if (node.type() == pugi::node_pcdata || node.type() == pugi::node_element) problem = AppendDecoded(node, node.value(), &joined);
        if (problem) return problem;
        markedUp_ = markedUp_ || node.type() == pugi::node_element;
        if (const pugi::xml_node child = node.first_child()) {
            node = child;
            continue;
        }
        while (!node.next_sibling() && node.parent() != element) node = node.parent();
        node = node.next_sibling() ? node.next_sibling() : element;
    }
    text = out_.Keep(std::move(joined));
    return {};
}

}  // namespace parlex::exchange
