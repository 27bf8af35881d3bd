#include "xliff_units.h"

#include <array>

#include "ascii_case.h"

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

void AppendText(const pugi::xml_node& element, std::string& text) {
    text += element.value();
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
        else if (child.type() == pugi::node_element) AppendText(child, text);
    }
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

XliffProblem UnitWalker::Walk(const pugi::xml_node& parent) {
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        // Only a piece parsed on its own can hold one: pugixml refuses it below the top.
        if (child.type() == pugi::node_declaration) return {child.offset_debug(), "a declaration inside the document"};
        if (child.type() != pugi::node_element) continue;
        XliffProblem problem = LocalName(child) == "trans-unit" ? ReadUnit(child) : Walk(child);
        if (problem) return problem;
    }
    return {};
}

XliffProblem UnitWalker::ReadUnit(const pugi::xml_node& unit) {
    std::string_view key = unit.attribute("resname").value();
    if (key.empty()) key = unit.attribute("id").value();
    if (key.empty()) return {unit.offset_debug(), "a trans-unit without id"};
    pugi::xml_node target;
    for (pugi::xml_node child = unit.first_child(); child && !target; child = child.next_sibling())
        if (child.type() == pugi::node_element && LocalName(child) == "target") target = child;
    TranslationUnit read{key, {}, false};
    if (target) {
        read.translation = TextOf(target);
        const std::string_view state = target.attribute("state").value();
        for (std::string_view fuzzy : kFuzzyStates) read.fuzzy = read.fuzzy || state == fuzzy;
    }
    out_.Add(read);
    return {};
}

// The text of an element and of every element inside it (<mrk>, <g>, and the native codes
// <ph>, <bpt>, <ept> and <it> hold), in document order; <x/>, <bx/> and <ex/> hold none.
std::string_view UnitWalker::TextOf(const pugi::xml_node& element) {
    const pugi::xml_node first = element.first_child();
    if (!first) return element.value();  // parse_embed_pcdata put a lone text here
    for (pugi::xml_node child = first; child; child = child.next_sibling())
        markedUp_ = markedUp_ || child.type() == pugi::node_element;
    std::string text;
    AppendText(element, text);
    return out_.Keep(std::move(text));
}

}  // namespace parlex::exchange
