// XLIFF 1.2, written as text: an export is one pass in row order, and building a pugixml
// document of a million units first would hold all of them at once. One unit a line, without
// indentation: an indented layout of four lines a unit makes the file about a tenth larger,
// and an export's time goes mostly into writing and flushing its bytes.

#include <array>
#include <cstdint>

#include "unit_writer.h"

namespace parlex::exchange {
namespace {

constexpr std::uint8_t kInText = 1, kInAttribute = 2, kNowhere = 4;

// What becomes of each byte: replaced in text, in attributes, or not to be written at all
// (XML 1.0 has no way, not even a character reference, to hold U+0000..U+001F other than tab,
// line feed and carriage return). One lookup a byte both checks and escapes a text.
constexpr std::array<std::uint8_t, 256> kEscaped = [] {
    std::array<std::uint8_t, 256> escaped{};
    for (unsigned char c = 0; c < 0x20; ++c) escaped[c] = kNowhere;
    for (const unsigned char c : {'&', '<', '>', '\r'}) escaped[c] = kInText | kInAttribute;
    for (const unsigned char c : {'"', '\n', '\t'}) escaped[c] = kInAttribute;
    return escaped;
}();

class XliffWriter final : public UnitWriter {
public:
    explicit XliffWriter(ByteSink& out) : out_(out) {}

    // The header's texts hold no control characters (PrintableLabel, IsLanguageTag).
    void Begin(const ExportHeader& header) override {
        unit_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<xliff version=\"1.2\" xmlns=\"urn:oasis:names:tc:xliff:document:1.2\">\n"
                "<file original=\"";
        Escaped(header.sourceName, true);
        unit_ += "\" source-language=\"";
        Escaped(header.sourceLanguage, true);
        unit_ += "\" target-language=\"";
        Escaped(header.targetLanguage, true);
        unit_ += "\" datatype=\"plaintext\">\n<body>\n";
        out_.Append(unit_);
    }

    // Each unit is laid out in `unit_` first, to be dropped when one of its texts cannot be
    // written.
    const char* Write(const ExportedUnit& unit) override {
        unit_.clear();
        unit_ += "<trans-unit id=\"";
        bool carried = Escaped(unit.key, true);
        unit_ += "\" resname=\"";
        carried = Escaped(unit.key, true) && carried;
        unit_ += "\" xml:space=\"preserve\"><source>";
        carried = Escaped(unit.source, false) && carried;
        if (unit.target.empty()) {
            unit_ += "</source><target state=\"needs-translation\"/>";
        } else {
            unit_ += "</source><target state=\"translated\">";
            carried = Escaped(unit.target, false) && carried;
            unit_ += "</target>";
        }
        if (!unit.comment.empty()) {
            unit_ += "<note>";
            carried = Escaped(unit.comment, false) && carried;
            unit_ += "</note>";
        }
        unit_ += "</trans-unit>\n";
        if (!carried) return "it holds a control character that XML cannot carry";
        out_.Append(unit_);
        return nullptr;
    }

    void End() override { out_.Append("</body>\n</file>\n</xliff>\n"); }

private:
    // A reader turns a literal carriage return into a line feed, and in an attribute every
    // literal tab, line feed and carriage return into a space; as references they stay.
    // False when `text` holds a byte XML cannot carry.
    bool Escaped(std::string_view text, bool attribute) {
        const std::uint8_t where = attribute ? kInAttribute : kInText;
        std::size_t plain = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const std::uint8_t kind = kEscaped[static_cast<unsigned char>(text[i])];
            if (!(kind & (where | kNowhere))) continue;
            if (kind & kNowhere) return false;
            unit_.append(text.substr(plain, i - plain));
            unit_.append(EscapeOf(text[i]));
            plain = i + 1;
        }
        unit_.append(text.substr(plain));
        return true;
    }

    static std::string_view EscapeOf(char c) {
        switch (c) {
            case '&': return "&amp;";
            case '<': return "&lt;";
            case '>': return "&gt;";
            case '"': return "&quot;";
            case '\r': return "&#13;";
            case '\n': return "&#10;";
            default: return "&#9;";
        }
    }

    ByteSink& out_;
    std::string unit_;
};

}  // namespace

std::unique_ptr<UnitWriter> MakeXliffWriter(ByteSink& out) { return std::make_unique<XliffWriter>(out); }

}  // namespace parlex::exchange
