// XLIFF 1.x through pugixml: well-formedness, entities and character references, CDATA and the
// encodings it converts (UTF-8, UTF-16, UTF-32, ISO-8859-1) are its work; what is read here
// is the trans-unit elements, wherever they stand under the root (in <file>, <body>, <group>).

#include <pugixml.hpp>

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "ascii_case.h"
#include "language_file.h"
#include "translation_units.h"

namespace parlex::exchange {
namespace {

struct XliffDocument {
    std::string bytes;  // parsed in place: the document's texts point into it
    pugi::xml_document document;
};

std::string_view LocalName(const pugi::xml_node& node) {
    const std::string_view name = node.name();
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// The encodings pugixml converts; a declaration naming another would have its bytes read as
// UTF-8 without a word.
constexpr std::array<std::string_view, 11> kReadEncodings = {
    "UTF-8", "UTF8", "UTF-16", "UTF-16LE", "UTF-16BE", "UTF-32", "UTF-32LE", "UTF-32BE",
    "ISO-8859-1", "LATIN1", "US-ASCII"};

// The states of XLIFF 1.2 that come before "translated".
constexpr std::array<std::string_view, 4> kFuzzyStates = {"new", "needs-translation", "needs-l10n",
                                                          "needs-adaptation"};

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

class XliffReader {
public:
    XliffReader(const std::string& path, TranslationUnits& out, std::size_t* errorLine)
        : path_(path), out_(out), errorLine_(errorLine) {}

    // Text between two elements that is blank is left out of the document unless asked for,
    // and asking costs a node for every indentation of the file. It counts only inside a
    // target with elements in it ("<mrk>a</mrk> <mrk>b</mrk>"), so the file is read once more,
    // with those nodes, when such a target turns up.
    IoResult Read() {
        IoResult read = Read(0);
        if (read.ok() && markedUp_) {
            out_ = TranslationUnits();
            read = Read(pugi::parse_ws_pcdata);
        }
        return read;
    }

private:
    IoResult Read(unsigned int blankText) {
        auto held = std::make_shared<XliffDocument>();
        FileRead file = ReadFileBytes(path_);
        if (!file.result.ok()) return file.result;
        held->bytes = std::move(file.bytes);
        const unsigned int options = pugi::parse_default | pugi::parse_declaration | pugi::parse_embed_pcdata | blankText;
        const pugi::xml_parse_result parsed =
            held->document.load_buffer_inplace(held->bytes.data(), held->bytes.size(), options, pugi::encoding_auto);
        encoding_ = parsed.encoding;
        if (!parsed) return Malformed(parsed.offset, parsed.description());
        const pugi::xml_document& document = held->document;
        out_.Hold(std::shared_ptr<const void>(held, &held->document));

        const pugi::xml_node declaration = document.first_child();
        if (declaration.type() == pugi::node_declaration) {
            const std::string_view named = declaration.attribute("encoding").value();
            bool known = named.empty();
            for (std::string_view encoding : kReadEncodings) known = known || EqualsIgnoringAsciiCase(named, encoding);
            if (!known)
                return Malformed(declaration.offset_debug(),
                                 "the encoding " + std::string(named) + " is not read; UTF-8, UTF-16 and ISO-8859-1 are");
        }
        const pugi::xml_node root = document.document_element();
        if (LocalName(root) != "xliff")
            return Malformed(root.offset_debug(), "not XLIFF: the root element is <" + std::string(root.name()) + ">");
        const std::string_view version = root.attribute("version").value();
        if (!version.empty() && !version.starts_with("1."))
            return Malformed(root.offset_debug(), "XLIFF " + std::string(version) + " is not read; XLIFF 1.2 is");
        return ReadUnitsUnder(root);
    }

    IoResult Malformed(std::ptrdiff_t offset, const std::string& what) {
        // The document was parsed in place, so its bytes are no longer the file's.
        std::size_t line = 0;
        if (const FileRead original = ReadFileBytes(path_); original.result.ok())
            line = LineAt(original.bytes, encoding_, offset);
        if (errorLine_) *errorLine_ = line;
        return IoResult::Failure(path_ + (line ? ":" + std::to_string(line) : std::string()) + ": " + what);
    }

    IoResult ReadUnitsUnder(const pugi::xml_node& parent) {
        for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            if (LocalName(child) == "trans-unit") {
                if (IoResult unit = ReadUnit(child); !unit.ok()) return unit;
            } else if (IoResult inner = ReadUnitsUnder(child); !inner.ok()) {
                return inner;
            }
        }
        return {};
    }

    IoResult ReadUnit(const pugi::xml_node& unit) {
        std::string_view key = unit.attribute("resname").value();
        if (key.empty()) key = unit.attribute("id").value();
        if (key.empty()) return Malformed(unit.offset_debug(), "a trans-unit without id");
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
    std::string_view TextOf(const pugi::xml_node& element) {
        const pugi::xml_node first = element.first_child();
        if (!first) return element.value();  // parse_embed_pcdata put a lone text here
        for (pugi::xml_node child = first; child; child = child.next_sibling())
            markedUp_ = markedUp_ || child.type() == pugi::node_element;
        std::string text;
        AppendText(element, text);
        return out_.Keep(std::move(text));
    }

    static void AppendText(const pugi::xml_node& element, std::string& text) {
        text += element.value();
        for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
            else if (child.type() == pugi::node_element) AppendText(child, text);
        }
    }

    const std::string& path_;
    TranslationUnits& out_;
    std::size_t* errorLine_;
    pugi::xml_encoding encoding_ = pugi::encoding_utf8;
    bool markedUp_ = false;  // a target with elements inside was read
};

}  // namespace

IoResult ReadXliffUnits(const std::string& path, TranslationUnits& out, std::size_t* errorLine) {
    return XliffReader(path, out, errorLine).Read();
}

}  // namespace parlex::exchange
