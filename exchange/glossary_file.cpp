/*
 * Reads a glossary file into a Glossary, choosing the CSV or the TBX reader by extension. The TBX
 * reader parses the whole document first, then visits each entry, sorts its terms into source and
 * target by language, and adds their pairs. Tags are matched without their namespace prefix and
 * languages by primary subtag, so the helpers decide what counts as equal.
 */
#include "glossary_file.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <vector>

#include "language_file.h"

namespace parlex::exchange {
namespace {

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    // tolower is undefined for a negative char, hence the cast for bytes above 127.
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

// "tbx:term" gives "term". The view points into the document's own name, so it must not outlive
// the document.
std::string_view LocalName(const pugi::xml_node& node) {
    const std::string_view name = node.name();
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// "en" for "en-US": languages compare by their first subtag.
std::string PrimaryLanguage(std::string_view tag) { return Lowered(tag.substr(0, tag.find_first_of("-_"))); }

// The descendants of `node` named `name`, not looking inside them, in document order; walked
// without recursion, so that any depth of nesting reads.
std::vector<pugi::xml_node> Descendants(const pugi::xml_node& node, std::string_view name) {
    std::vector<pugi::xml_node> found;
    // A match or a childless node ends the descent; the walk then climbs until some ancestor has a
    // next sibling.
    for (pugi::xml_node at = node.first_child(); at;) {
        if (at.type() == pugi::node_element && LocalName(at) == name) found.push_back(at);
        else if (at.first_child()) {
            at = at.first_child();
            continue;
        }
        while (at && !at.next_sibling() && at != node) at = at.parent();
        // Reaching `node` again ends the walk before it could step on to a sibling of `node`
        // itself.
        if (!at || at == node) break;
        at = at.next_sibling();
    }
    return found;
}

// Reads the element's own attribute, not an inherited one; without it the result is empty.
std::string LanguageOf(const pugi::xml_node& node) { return PrimaryLanguage(node.attribute("xml:lang").value()); }

}  // namespace

IoResult ReadTbxGlossary(std::string_view bytes, Glossary& glossary) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_auto);
    if (!parsed) return IoResult::Failure(std::string("not well-formed XML: ") + parsed.description());
    const pugi::xml_node root = document.document_element();
    std::string sourceLanguage = LanguageOf(root);
    for (const std::string_view entryName : {"termEntry", "conceptEntry"}) {
        for (const pugi::xml_node& entry : Descendants(root, entryName)) {
            std::vector<pugi::xml_node> languages = Descendants(entry, "langSet");
            const std::vector<pugi::xml_node> sections = Descendants(entry, "langSec");
            languages.insert(languages.end(), sections.begin(), sections.end());
            if (languages.empty()) continue;
            // With no language on the root, each entry picks its own source language, so it can
            // differ between entries.
            const std::string source = sourceLanguage.empty() ? LanguageOf(languages.front()) : sourceLanguage;
            std::string note;
            for (const std::string_view noteName : {"note", "descrip"}) {
                const std::vector<pugi::xml_node> notes = Descendants(entry, noteName);
                // A "descrip" counts only when the first "note" is absent or empty.
                if (note.empty() && !notes.empty()) note = notes.front().text().get();
            }
            std::vector<std::string> sourceTerms, targetTerms;
            for (const pugi::xml_node& language : languages)
                for (const pugi::xml_node& term : Descendants(language, "term"))
                    (LanguageOf(language) == source ? sourceTerms : targetTerms).push_back(term.text().get());
            // Every source term pairs with every target term: two source and three target terms
            // make six additions. An entry lacking either side adds nothing.
            for (const std::string& sourceTerm : sourceTerms)
                for (const std::string& targetTerm : targetTerms) glossary.Add(sourceTerm, targetTerm, note);
        }
    }
    return {};
}

IoResult ReadGlossaryFile(const std::string& path, Glossary& glossary) {
    // Without a dot the substring starts at the end and is empty, so the path is refused below;
    // "terms.TBX" gives ".tbx".
    const std::string extension = Lowered(path.substr(std::min(path.size(), path.rfind('.') == std::string::npos ? path.size() : path.rfind('.'))));
    if (extension != ".csv" && extension != ".tbx")
        return IoResult::Failure("the glossary " + path + " must end in .csv or .tbx");
    FileRead read = ReadFileBytes(path);
    if (!read.result.ok()) return read.result;
    const IoResult parsed = extension == ".csv" ? ReadCsvGlossary(read.bytes, glossary) : ReadTbxGlossary(read.bytes, glossary);
    if (!parsed.ok()) return IoResult::Failure(path + ": " + parsed.message());
    return {};
}

}  // namespace parlex::exchange
