// gettext PO, written here rather than through libgettextpo's po_file_write: that needs the
// whole catalogue as a po_file_t in memory first (a message structure of several hundred
// bytes for each of a million units), writes straight into the target file rather than
// whole-or-nothing, and reports a failed write through a handler that must not return.
// What is written is the plain subset every PO reader takes: one line per string, no
// wrapping (msgmerge and msgcat wrap it again at their width if asked).

#include <array>

#include "unit_writer.h"

namespace parlex::exchange {
namespace {

class PoWriter final : public UnitWriter {
public:
    explicit PoWriter(ByteSink& out) : out_(out) {}

    void Begin(const ExportHeader& header) override {
        out_.Append("msgid \"\"\nmsgstr \"\"\n");
        Field("Project-Id-Version", header.sourceName);
        Field("PO-Revision-Date", header.revisionDate);
        Field("Last-Translator", "");
        Field("Language-Team", "");
        Field("Language", header.targetLanguage);
        Field("MIME-Version", "1.0");
        Field("Content-Type", "text/plain; charset=UTF-8");
        Field("Content-Transfer-Encoding", "8bit");
        Field("X-Source-Language", header.sourceLanguage);
    }

    const char* Write(const ExportedUnit& unit) override {
        out_.Append("\n");
        std::string_view comment = unit.comment;
        bool more = !comment.empty();
        while (more) {
            const std::size_t lf = comment.find('\n');
            out_.Append(comment.substr(0, lf).empty() ? "#." : "#. ");
            out_.Append(comment.substr(0, lf));
            out_.Append("\n");
            more = lf != std::string_view::npos;
            if (more) comment.remove_prefix(lf + 1);
        }
        // So that msgfmt --check holds the translation to the source's conversions.
        if (unit.cFormat) out_.Append("#, c-format\n");
        Keyword("msgctxt", unit.key);
        Keyword("msgid", unit.source);
        Keyword("msgstr", unit.target);
        return nullptr;
    }

    void End() override {}

private:
    void Field(std::string_view name, std::string_view value) {
        out_.Append("\"");
        out_.Append(name);
        out_.Append(": ");
        Escaped(value);
        out_.Append("\\n\"\n");
    }

    void Keyword(std::string_view keyword, std::string_view text) {
        out_.Append(keyword);
        out_.Append(" \"");
        Escaped(text);
        out_.Append("\"\n");
    }

    // The escapes of the PO lexer; other bytes stand as they are.
    void Escaped(std::string_view text) {
        std::size_t plain = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const std::string_view escape = kEscapes[static_cast<unsigned char>(text[i])];
            if (escape.empty()) continue;
            out_.Append(text.substr(plain, i - plain));
            out_.Append(escape);
            plain = i + 1;
        }
        out_.Append(text.substr(plain));
    }

    // By byte; empty for the bytes that stand as they are.
    static constexpr std::array<std::string_view, 256> kEscapes = [] {
        std::array<std::string_view, 256> escapes{};
        escapes['\\'] = "\\\\";
        escapes['"'] = "\\\"";
        escapes['\n'] = "\\n";
        escapes['\t'] = "\\t";
        escapes['\r'] = "\\r";
        escapes['\a'] = "\\a";
        escapes['\b'] = "\\b";
        escapes['\f'] = "\\f";
        escapes['\v'] = "\\v";
        return escapes;
    }();

    ByteSink& out_;
};

}  // namespace

std::unique_ptr<UnitWriter> MakePoWriter(ByteSink& out) { return std::make_unique<PoWriter>(out); }

}  // namespace parlex::exchange
