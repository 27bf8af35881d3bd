// The XLIFF reader of runs against the whole read, on documents built from the input: where
// the runs read a document, the whole read reads it too and gives the same units in the
// same order; where they decline, they give none.
// Input: the first byte chooses the number of threads (2 to 9, which also sets the cuts) and
// whether the document gets the usual head and foot; each further byte adds one piece of
// markup from the table below, a numbered unit, or (after 0xFF) itself.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_file.h"
#include "fuzz_units.h"
#include "translation_units.h"
#include "xliff/xliff_pieces.h"

using namespace parlex;
using parlex::fuzz::Plain;
using parlex::fuzz::Require;

namespace {

using namespace std::string_view_literals;

// What can stand around, between and inside units, well placed or not.
constexpr std::array kMarkup = {
    "<trans-unit id=\"a\" resname=\"k&amp;&#x44F;\"><source>s</source><target state=\"new\">x&lt;y</target></trans-unit>\n"sv,
    "<trans-unit id=\"b\"><target><![CDATA[c]]>d</target></trans-unit>"sv,
    "<trans-unit id=\"c\"><target><mrk>a</mrk> <g>b</g></target></trans-unit>"sv,
    "<trans-unit>"sv, "<trans-unit id=\"d\">"sv, "</trans-unit>"sv, "<target>"sv, "</target>"sv, "<target/>"sv,
    "<group>"sv, "</group>"sv, "<group a=\""sv, "\">"sv, "\"/>"sv, "'"sv, "\""sv, "<g>"sv, "</g>"sv,
    "<!--"sv, "-->"sv, "<![CDATA["sv, "]]>"sv, "<?pi "sv, "?>"sv, "<?xml version=\"1.0\"?>"sv,
    "<!DOCTYPE xliff>"sv, "<!DOCTYPE xliff ["sv, "]>"sv, "<!ENTITY e \"v\">"sv, "&e;"sv,
    "&nbsp;"sv, "&"sv, "&amp;"sv, "&#0;"sv, "&#x10FFFF;"sv, "&#xD800;"sv, "\0"sv, "\n"sv, " "sv, "\r\n"sv, "<"sv, ">"sv, "/>"sv,
    "<xliff version=\"1.2\">"sv, "<xliff/>"sv, "</xliff>"sv, "<file>"sv, "</file>"sv, "<body>"sv, "</body>"sv,
    "\xEF\xBB\xBF"sv, "\xC3\xA9"sv, "\xFF"sv, "<x:trans-unit xmlns:x=\"u\" id=\"p\">"sv, "</x:trans-unit>"sv,
    "<other/>"sv, "text"sv,
};
constexpr std::size_t kLiteral = 0xFF;
constexpr std::string_view kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xliff version=\"1.2\"><file><body>\n";
constexpr std::string_view kFoot = "</body></file></xliff>\n";

std::string Document(std::string_view input, bool framed) {
    std::string document(framed ? kHead : "");
    for (std::size_t i = 0; i < input.size(); ++i) {
        const auto byte = static_cast<unsigned char>(input[i]);
        if (byte < kMarkup.size()) {
            document += kMarkup[byte];
        } else if (byte == kLiteral) {
            if (++i < input.size()) document += input[i];
        } else {
            const std::string n = std::to_string(byte);
            document += "<trans-unit id=\"u" + n + "\"><target>T" + n + "</target></trans-unit>\n";
        }
    }
    if (framed) document += kFoot;
    return document;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ScratchFile file(".xlf");
    if (size == 0) return 0;
    const std::size_t pieces = 2 + data[0] % 8;
    const std::string document = Document(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), data[0] & 0x80);
    exchange::TranslationUnits runs;
    if (!exchange::ReadXliffInPieces(document, pieces, runs)) {
        Require(runs.units().empty(), "declined runs give units");
        return 0;
    }
    exchange::TranslationUnits whole;
    const IoResult read = exchange::ReadTranslationUnits(file.Holding(document), exchange::ExchangeFormat::Xliff, whole);
    Require(read.ok(), "the runs read a document the whole read refuses");
    Require(Plain(runs) == Plain(whole), "the runs give other units than the whole read");
    return 0;
}
