/*
 * Moves translation memory units between files and the program. ReadTmx and ReadExchangeFile turn
 * a file into a flat list of source and translation pairs, counting the pairs they leave out and
 * reporting failure through the `error` of the result. WriteTmx goes the other way: it builds a
 * whole TMX document in memory from the store's units and only then opens the output. The key is
 * written as an "x-key" property, which is where ReadTmx looks for it.
 */
#include "memory_files.h"

#include <pugixml.hpp>

#include "import_translations.h"
#include "output_file.h"
#include "pair_units.h"
#include "language_file.h"
#include "platform.h"
#include "utf8.h"

namespace parlex::memory {
namespace {

// Walks the subtree in document order without recursion: down to the first child, otherwise on to
// the next sibling, climbing until a parent has one. Text inside inline elements is kept, so "Open
// <b>this</b> file" gives "Open this file". A null element gives an empty text.
std::string TextInside(const pugi::xml_node& element) {
    std::string text;
    for (pugi::xml_node node = element.first_child(); node && node != element;) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) text += node.value();
        if (const pugi::xml_node child = node.first_child()) {
            node = child;
            continue;
        }
        while (!node.next_sibling() && node.parent() != element) node = node.parent();
        node = node.next_sibling();
    }
    return text;
}

std::string LanguageOf(const pugi::xml_node& tuv) {
    // pugixml gives an empty string, not null, for a missing attribute, so the first character can
    // be tested directly.
    const char* lang = tuv.attribute("xml:lang").value();
    if (!*lang) lang = tuv.attribute("lang").value();  // TMX 1.1
    return NormalLanguage(lang);
}

// What XML 1.0 holds: no control character but tab, line feed and carriage return.
bool XmlCanHold(std::string_view text) {
    // The bytes must be unsigned: with a signed char, the bytes of non-ASCII characters would be
    // negative and count as control characters.
    for (unsigned char c : text)
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
    return IsValidUtf8(text);
}

std::string TmxTime(std::int64_t seconds) { return detail::UtcTimeText(seconds, "%Y%m%dT%H%M%SZ"); }

// Passes pugixml's output on to the sink piece by piece. It holds only a reference, so the sink
// must outlive it. write() cannot return an error; WriteTmx goes by the result of Commit.
class SinkWriter final : public pugi::xml_writer {
public:
    explicit SinkWriter(exchange::ByteSink& sink) : sink_(sink) {}
    void write(const void* data, size_t size) override { sink_.Append({static_cast<const char*>(data), size}); }

private:
    exchange::ByteSink& sink_;
};

}  // namespace

FileUnits ReadTmx(const std::string& path, const std::string& origin) {
    FileUnits read;
    FileRead file = ReadFileBytes(path);
    if (!file.result.ok()) {
        read.error = file.result;
        return read;
    }
    pugi::xml_document document;
    // Parsing in place leaves the document pointing into `file.bytes`, so the buffer must stay
    // alive and untouched while nodes are read. The units get their own copies.
    const pugi::xml_parse_result parsed = document.load_buffer_inplace(file.bytes.data(), file.bytes.size());
    if (!parsed) {
        read.error = IoResult::Failure(path + ": not a TMX file\n" + parsed.description() + " at byte " +
                                       std::to_string(parsed.offset));
        return read;
    }
    const pugi::xml_node tmx = document.child("tmx");
    if (!tmx) {
        read.error = IoResult::Failure(path + ": not a TMX file\nit has no <tmx> element");
        return read;
    }
    const std::string sourceLanguage = NormalLanguage(tmx.child("header").attribute("srclang").value());
    for (const pugi::xml_node& tu : tmx.child("body").children("tu")) {
        // The first <tuv> is the fallback source, used when none has the header's source language.
        pugi::xml_node source = tu.child("tuv");
        for (const pugi::xml_node& tuv : tu.children("tuv"))
            if (LanguageOf(tuv) == sourceLanguage) {
                source = tuv;
                break;
            }
        if (!source) continue;
        std::string key;
        // There is no break, so the last "x-key" property wins.
        for (const pugi::xml_node& prop : tu.children("prop"))
            if (std::string_view(prop.attribute("type").value()) == "x-key") key = TextInside(prop);
        const std::string sourceText = TextInside(source.child("seg"));
        for (const pugi::xml_node& tuv : tu.children("tuv")) {
            // This compares nodes, not languages: a second <tuv> in the source language still
            // counts as a translation. With en as source, a <tu> holding en, de and fr gives two
            // units, en to de and en to fr.
            if (tuv == source) continue;
            std::string translation = TextInside(tuv.child("seg"));
            // An empty source leaves out each translation of the <tu>, and each one is counted.
            if (sourceText.empty() || translation.empty()) {
                ++read.leftOut;
                continue;
            }
            read.units.push_back({sourceText, std::move(translation), LanguageOf(tuv), key, origin, 0});
        }
    }
    return read;
}

FileUnits ReadExchangeFile(const std::string& path, const std::string& origin, std::string_view language) {
    FileUnits read;
    exchange::ImportFile file = exchange::ReadImportFile(path, {}, exchange::PoReading::OneProcess);
    if (!file.error.ok()) {
        read.error = file.error;
        return read;
    }
    // Fuzzy units and those lacking a source or a translation are counted but not taken. The rest
    // all get the caller's `language`, and their texts are copied because `file` ends with this
    // call.
    for (const exchange::TranslationUnit& unit : file.units.units()) {
        if (unit.fuzzy || unit.source.empty() || unit.translation.empty()) {
            ++read.leftOut;
            continue;
        }
        read.units.push_back({std::string(unit.source), std::string(unit.translation), std::string(language),
                              std::string(unit.key), origin, 0});
    }
    return read;
}

IoResult WriteTmx(MemoryStore& store, const std::string& path, std::string_view language,
                  std::string_view sourceLanguage, TmxReport* report) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node tmx = document.append_child("tmx");
    tmx.append_attribute("version") = "1.4";
    pugi::xml_node header = tmx.append_child("header");
    // An owned copy gives the NUL-terminated text pugixml needs, and it must last through the
    // visit below, which points to it for each unit.
    const std::string source(sourceLanguage);
    for (const auto& [name, value] : {std::pair<const char*, const char*>{"creationtool", "parlex"},
                                      {"creationtoolversion", "1"}, {"segtype", "sentence"}, {"o-tmf", "parlex"},
                                      {"adminlang", "en"}, {"srclang", source.c_str()}, {"datatype", "plaintext"}})
        header.append_attribute(name) = value;
    pugi::xml_node body = tmx.append_child("body");
    TmxReport counts;
    IoResult visited = store.ForEach(language, [&](const MemoryUnit& unit) {
        // Checked before anything is appended, so a unit left out leaves no partial <tu> behind.
        if (!XmlCanHold(unit.source) || !XmlCanHold(unit.translation) || !XmlCanHold(unit.key) || !XmlCanHold(unit.origin)) {
            ++counts.leftOut;
            return;
        }
        pugi::xml_node tu = body.append_child("tu");
        tu.append_attribute("changedate") = TmxTime(unit.made).c_str();
        if (!unit.key.empty()) {
            pugi::xml_node key = tu.append_child("prop");
            key.append_attribute("type") = "x-key";
            key.text() = unit.key.c_str();
        }
        pugi::xml_node origin = tu.append_child("prop");
        origin.append_attribute("type") = "x-origin";
        origin.text() = unit.origin.c_str();
        // The source goes first, so ReadTmx finds it even through its fallback to the first <tuv>.
        for (const auto& [lang, text] : {std::pair<const std::string*, const std::string*>{&source, &unit.source},
                                         {&unit.language, &unit.translation}}) {
            pugi::xml_node tuv = tu.append_child("tuv");
            tuv.append_attribute("xml:lang") = lang->c_str();
            tuv.append_child("seg").text() = text->c_str();
        }
        ++counts.units;
    });
    // The output is opened only after the visit has succeeded, so a failing store never gets as
    // far as touching `path`.
    if (!visited.ok()) return visited;
    exchange::OutputFile out;
    if (IoResult opened = out.Open(path); !opened.ok()) return opened;
    SinkWriter writer(out);
    // The declaration was added above as a node and is written as such; the flag keeps pugixml
    // from adding one of its own.
    document.save(writer, "  ", pugi::format_indent | pugi::format_no_declaration);
    if (IoResult committed = out.Commit(); !committed.ok()) return committed;
    // The caller's report is filled in only after the commit and stays as it was on any failure.
    if (report) *report = counts;
    return {};
}

}  // namespace parlex::memory
