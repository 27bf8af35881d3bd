// The code pages of every character-set number on arbitrary bytes.
// The same input is decoded as cell bytes and encoded as typed UTF-8 in each code page.
//
// Decoding never fails and gives valid UTF-8. Encoding a decoded text gives back the cell
// bytes wherever the code page maps them one to one. glibc's tables are not one to one
// everywhere: CP932 and CP950 hold duplicate characters (NEC and IBM extensions, box
// drawing), and CP1258 and CP1255 compose a letter and its combining marks into one
// character that has a byte of its own as well (CP1258 "A" + 0xEC and 0xC1 are both U+00C1)
// or that comes from the marks in either order (CP1255). Such characters are found once at
// start-up, by decoding every sequence of one and two bytes and every composition, and the
// round trip is not asked of a text holding one.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "code_page.h"
#include "code_page_stand_ins.h"
#include "fuzz_check.h"
#include "metadata.h"

using namespace parlex;
using parlex::fuzz::Require;

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The code points of well-formed UTF-8, or nothing for ill-formed input.
std::optional<std::u32string> CodePointsOf(std::string_view utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto at = [&](std::size_t k) { return static_cast<unsigned char>(utf8[k]); };
        const unsigned char lead = at(i);
        std::size_t length;
        char32_t cp;
        if (lead < 0x80) { length = 1; cp = lead; }
        else if (lead >= 0xC2 && lead <= 0xDF) { length = 2; cp = lead & 0x1F; }
        else if (lead >= 0xE0 && lead <= 0xEF) { length = 3; cp = lead & 0x0F; }
        else if (lead >= 0xF0 && lead <= 0xF4) { length = 4; cp = lead & 0x07; }
        else return std::nullopt;
        if (i + length > utf8.size()) return std::nullopt;
        for (std::size_t k = 1; k < length; ++k) {
            if ((at(i + k) & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (at(i + k) & 0x3F);
        }
        static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kLeast[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        out.push_back(cp);
        i += length;
    }
    return out;
}

struct FuzzedCodePage {
    std::unique_ptr<CodePage> page;
    std::set<char32_t> ambiguous;  // characters that more than one byte sequence decodes to
    bool composes = false;         // some two valid bytes decode to one character
};

// The one character `bytes` decodes to, or nothing (several, none, or a replacement).
std::optional<char32_t> SingleCharacter(const CodePage& page, std::string_view bytes) {
    const auto points = CodePointsOf(page.DecodeToUtf8(bytes));
    if (!points || points->size() != 1 || (*points)[0] == kReplacement) return std::nullopt;
    return (*points)[0];
}

FuzzedCodePage Survey(int charsetNumber) {
    FuzzedCodePage result{MakeCodePage(charsetNumber), {}, false};
    const CodePage& page = *result.page;
    std::map<char32_t, int> sequences;
    std::vector<std::string> compositions;
    bool validByte[256] = {};
    for (int a = 0; a < 256; ++a) {
        const std::string one(1, static_cast<char>(a));
        if (auto c = SingleCharacter(page, one)) {
            validByte[a] = true;
            ++sequences[*c];
        }
    }
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b) {
            const std::string two{static_cast<char>(a), static_cast<char>(b)};
            if (auto c = SingleCharacter(page, two)) {
                ++sequences[*c];
                if (validByte[a] && validByte[b]) compositions.push_back(two);
            }
        }
    result.composes = !compositions.empty();
    // Compositions go on while each further byte still gives one character.
    for (std::size_t i = 0; i < compositions.size(); ++i)
        for (int b = 0; b < 256; ++b) {
            const std::string longer = compositions[i] + static_cast<char>(b);
            if (auto c = SingleCharacter(page, longer)) {
                ++sequences[*c];
                compositions.push_back(longer);
            }
        }
    for (const auto& [c, count] : sequences)
        if (count > 1) result.ambiguous.insert(c);
    return result;
}

std::vector<FuzzedCodePage>& CodePages() {
    static std::vector<FuzzedCodePage> pages = [] {
        std::vector<FuzzedCodePage> surveyed;
        std::set<std::string_view> seen;
        for (const CharsetName& charset : kCharsetNameTable)
            if (seen.insert(CodePageNameFor(charset.number)).second) surveyed.push_back(Survey(charset.number));
        return surveyed;
    }();
    return pages;
}

void CheckDecode(const FuzzedCodePage& fuzzed, std::string_view bytes) {
    const std::string utf8 = fuzzed.page->DecodeToUtf8(bytes);
    const auto points = CodePointsOf(utf8);
    Require(points.has_value(), "decoding gives ill-formed UTF-8");
    for (char32_t c : *points)
        if (c == kReplacement || fuzzed.ambiguous.count(c)) return;
    const EncodeResult back = fuzzed.page->EncodeFromUtf8(utf8);
    Require(back.ok(), "a decoded text cannot be encoded again");
    Require(back.bytes == bytes, "a decoded text encodes to other bytes");
}

// A stand-in (CP932's six variants, JOHAB's compatibility jamo, Mac Roman's omega) is stored as
// bytes that read as another form of it, and then shows as that form. Every other character
// shows as it was typed.
std::u32string AsShownAfterStoring(const CodePage& page, const std::u32string& points) {
    std::u32string shown;
    for (const char32_t c : points) {
        const std::string_view standIn = StandInBytes(page.Name(), c);
        if (standIn.empty()) shown += c;
        else shown += CodePointsOf(page.DecodeToUtf8(standIn)).value_or(std::u32string());
    }
    return shown;
}

void CheckEncode(const FuzzedCodePage& fuzzed, std::string_view utf8) {
    const EncodeResult result = fuzzed.page->EncodeFromUtf8(utf8);
    const auto points = CodePointsOf(utf8);
    if (!points) {
        Require(!result.ok(), "ill-formed UTF-8 encodes without a report");
        bool reported = false;
        for (char32_t c : result.unencodable) reported |= c == kReplacement;
        Require(reported, "ill-formed UTF-8 is not reported as U+FFFD");
        return;
    }
    for (char32_t c : result.unencodable) {
        bool inInput = false;
        for (char32_t p : *points) inInput |= p == c;
        Require(inInput, "a reported character is not in the text");
    }
    if (!result.ok()) return;
    // Nothing substituted: the bytes show the typed text again (composed, where the code
    // page composes). A replacement character never encodes, so none may show.
    const std::string shown = fuzzed.page->DecodeToUtf8(result.bytes);
    if (fuzzed.composes) Require(shown.find("\xEF\xBF\xBD") == std::string::npos, "an encoded text shows a replacement");
    else Require(CodePointsOf(shown) == AsShownAfterStoring(*fuzzed.page, *points), "an encoded text decodes to another text");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    CodePages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (const FuzzedCodePage& fuzzed : CodePages()) {
        CheckDecode(fuzzed, input);
        CheckEncode(fuzzed, input);
    }
    return 0;
}
