// Every byte, every double-byte code and every BMP character of each code page, converted by the
// engine and compared with what Windows does (the tables in windows_code_pages/, recorded under
// Wine by the program beside them). They agree exactly but for the deliberate differences named
// in Deliberate(), each of which keeps the rule that a stored text reads on Windows as what was
// typed, up to canonical equivalence or CP932's own forms of its variants.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "code_page.h"
#include "utf8.h"

namespace parlex {
namespace {

struct Page {
    int charset;
    unsigned windows;  // Windows' number of the code page
};

constexpr Page kPages[] = {
    {0, 1252},    {77, 10000},  {128, 932},  {129, 949},  {130, 1361}, {134, 936},  {136, 950},  {161, 1253}, {162, 1254},
    {163, 1258},  {177, 1255},  {178, 1256}, {186, 1257}, {204, 1251}, {222, 874},  {238, 1250}, {255, 437},
};

// One code page as Windows converts it: a read is the characters, empty where Windows
// refuses; a write is the bytes, empty where Windows refuses.
struct Reference {
    std::array<std::u32string, 256> bytes;
    std::map<unsigned, std::u32string> pairs;  // by lead << 8 | trail
    std::vector<std::string> characters = std::vector<std::string>(0x10000);
};

std::string TablePath(std::string_view name) { return std::string(PARLEX_WINDOWS_CODE_PAGES_DIR) + "/" + std::string(name); }

unsigned long Hex(const std::string& text) { return std::stoul(text, nullptr, 16); }

// Calls `line(section, first, last, value)` for each line of a table file.
template <typename Line>
bool ReadTable(std::string_view name, Line line) {
    std::ifstream in(TablePath(name));
    if (!in) return false;
    std::string text, section;
    while (std::getline(in, text)) {
        if (text.empty() || text[0] == '#') continue;
        const std::size_t space = text.find(' ');
        if (space == std::string::npos) {
            section = text;
            continue;
        }
        const std::string keys = text.substr(0, space);
        const std::size_t dash = keys.find('-');
        line(section, Hex(keys.substr(0, dash)), Hex(dash == std::string::npos ? keys : keys.substr(dash + 1)),
             text.substr(space + 1));
    }
    return true;
}

std::u32string Characters(const std::string& value) {  // "0065,0323"
    std::u32string characters;
    std::istringstream list(value);
    for (std::string one; std::getline(list, one, ',');) characters += static_cast<char32_t>(Hex(one));
    return characters;
}

std::optional<Reference> LoadReference(unsigned windows) {
    Reference reference;
    const bool loaded = ReadTable("cp" + std::to_string(windows) + ".txt", [&](const std::string& section, unsigned long first,
                                                                            unsigned long last, const std::string& value) {
        for (unsigned long key = first; key <= last; ++key) {
            if (value == "-") continue;
            const unsigned long step = key - first;
            if (section == "characters") {
                const unsigned long code = Hex(value) + step;
                std::string& bytes = reference.characters[key];
                if (value.size() == 4) bytes += static_cast<char>(code >> 8);
                bytes += static_cast<char>(code & 0xFF);
                continue;
            }
            std::u32string read = Characters(value);
            if (read.size() == 1) read[0] += static_cast<char32_t>(step);
            if (section == "bytes") reference.bytes[key] = read;
            else reference.pairs[static_cast<unsigned>(key)] = read;
        }
        if (section == "pairs")
            for (unsigned long key = first; key <= last; ++key) reference.pairs.try_emplace(static_cast<unsigned>(key));
    });
    if (!loaded) return std::nullopt;
    return reference;
}

struct Normalization {
    std::map<char32_t, std::u32string> canonical, compatibility;
};

const Normalization& WindowsNormalization() {
    static const Normalization normalization = [] {
        Normalization loaded;
        ReadTable("normalization.txt", [&](const std::string& section, unsigned long c, unsigned long, const std::string& value) {
            (section == "canonical" ? loaded.canonical : loaded.compatibility)[static_cast<char32_t>(c)] = Characters(value);
        });
        return loaded;
    }();
    return normalization;
}

// Canonical combining classes of the marks that the code pages' letters decompose into and that
// CP1255 and CP1258 hold (Unicode's values), for putting decomposed marks in canonical order.
int CombiningClass(char32_t c) {
    if (c >= 0x05B0 && c <= 0x05B9) return 10 + static_cast<int>(c - 0x05B0);
    static const std::map<char32_t, int> others = {
        {0x05BA, 19}, {0x05BB, 20}, {0x05BC, 21}, {0x05BD, 22}, {0x05BF, 23}, {0x05C1, 24}, {0x05C2, 25}, {0x05C7, 18},
        {0x031B, 216}, {0x0323, 220}, {0x0324, 220}, {0x0325, 220}, {0x0326, 220}, {0x0327, 202}, {0x0328, 202},
    };
    if (const auto found = others.find(c); found != others.end()) return found->second;
    if (c >= 0x0300 && c <= 0x0314) return 230;
    return 0;
}

std::u32string CanonicalDecomposition(std::u32string_view text) {
    std::u32string decomposed;
    for (const char32_t c : text) {
        const auto found = WindowsNormalization().canonical.find(c);
        decomposed += found == WindowsNormalization().canonical.end() ? std::u32string(1, c) : found->second;
    }
    // Canonical order: a stable sort of each run of marks by combining class.
    for (std::size_t at = 0; at < decomposed.size();) {
        std::size_t end = at;
        while (end < decomposed.size() && CombiningClass(decomposed[end]) != 0) ++end;
        std::stable_sort(decomposed.begin() + static_cast<std::ptrdiff_t>(at), decomposed.begin() + static_cast<std::ptrdiff_t>(end),
                         [](char32_t a, char32_t b) { return CombiningClass(a) < CombiningClass(b); });
        at = end + 1;
    }
    return decomposed;
}

std::string Utf8(std::u32string_view characters) {
    std::string utf8;
    for (const char32_t c : characters) AppendUtf8(c, utf8);
    return utf8;
}

std::string CodePoints(std::u32string_view characters) {
    std::string points;
    char one[12];
    for (const char32_t c : characters) {
        std::snprintf(one, sizeof one, "%sU+%04X", points.empty() ? "" : " ", static_cast<unsigned>(c));
        points += one;
    }
    return points.empty() ? "-" : points;
}

std::u32string Decoded(std::string_view utf8) {
    std::u32string characters;
    for (std::size_t at = 0; at < utf8.size();) characters += ReadCodePoint(utf8, at);
    return characters;
}

std::string HexBytes(std::string_view bytes) {
    std::string hex;
    char one[4];
    for (const char b : bytes) {
        std::snprintf(one, sizeof one, "%02X", static_cast<unsigned>(static_cast<unsigned char>(b)));
        hex += hex.empty() ? "" : " ";
        hex += one;
    }
    return hex.empty() ? "-" : hex;
}

// What Windows reads `bytes` of a code page as, byte by byte or pair by pair.
std::u32string WindowsReading(const Reference& reference, std::string_view bytes) {
    std::u32string read;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        if (at + 1 < bytes.size()) {
            const auto pair = reference.pairs.find(lead << 8 | static_cast<unsigned char>(bytes[at + 1]));
            if (pair != reference.pairs.end()) {
                read += pair->second.empty() ? std::u32string(1, kReplacementCharacter) : pair->second;
                ++at;
                continue;
            }
        }
        read += reference.bytes[lead].empty() ? std::u32string(1, kReplacementCharacter) : reference.bytes[lead];
    }
    return read;
}

// The deliberate differences in writing, the reason for each; empty for any other difference.
// Each keeps the rule that what is stored reads on Windows as what was typed: a character
// Windows refuses is stored only as bytes Windows reads as the same text, and a character
// Windows writes as bytes it does not read back as that character is refused.
std::string Deliberate(unsigned windows, const Reference& reference, char32_t c, const std::string& bytes) {
    const std::string& windowsBytes = reference.characters[c];
    if (bytes.empty()) {
        const bool oneWay = WindowsReading(reference, windowsBytes) != std::u32string(1, c);
        return oneWay ? "refused, as Windows' bytes read back as another character" : "";
    }
    if (!windowsBytes.empty()) return {};
    const std::u32string read = WindowsReading(reference, bytes);
    // Japanese input methods type these where CP932 has forms of its own.
    static const std::map<char32_t, std::string> kCp932Variants = {
        {0x301C, "\x81\x60"}, {0x2016, "\x81\x61"}, {0x2212, "\x81\x7C"},
        {0x00A2, "\x81\x91"}, {0x00A3, "\x81\x92"}, {0x00AC, "\x81\xCA"},
    };
    if (windows == 932) {
        const auto variant = kCp932Variants.find(c);
        return variant != kCp932Variants.end() && variant->second == bytes ? "CP932 variant stored as its form" : "";
    }
    // Linux input methods type precomposed letters where CP1258 and CP1255 hold a base letter
    // and marks; Mac Roman's Omega is Windows' OHM SIGN.
    if (read.find(kReplacementCharacter) == std::u32string::npos &&
        CanonicalDecomposition(read) == CanonicalDecomposition(std::u32string(1, c)))
        return "stored as canonically the same text";
    // Korean input methods type compatibility jamo; JOHAB holds the conjoining jamo they stand
    // for, RIEUL-HIEUH and PIEUP-SIOS as the final consonants that modern Korean has them as.
    if (windows == 1361 && c >= 0x3131 && c <= 0x318E && read.size() == 1) {
        static const std::map<char32_t, char32_t> kFinalOnly = {{0x3140, 0x11B6}, {0x3144, 0x11B9}};
        const auto jamo = WindowsNormalization().compatibility.find(c);
        const auto finalOnly = kFinalOnly.find(c);
        if ((jamo != WindowsNormalization().compatibility.end() && read == jamo->second) ||
            (finalOnly != kFinalOnly.end() && read[0] == finalOnly->second))
            return "compatibility jamo stored as conjoining jamo";
    }
    return {};
}

// Differences by kind, with the first few of each for the message.
class Differences {
public:
    void Add(const std::string& kind, const std::string& example) {
        auto& [count, examples] = kinds_[kind];
        if (++count <= 4) examples += (examples.empty() ? "" : "; ") + example;
    }
    bool empty() const { return kinds_.empty(); }
    std::string Report() const {
        std::string report;
        for (const auto& [kind, entry] : kinds_)
            report += "  " + std::to_string(entry.first) + " " + kind + ", e.g. " + entry.second + "\n";
        return report;
    }

private:
    std::map<std::string, std::pair<std::size_t, std::string>> kinds_;
};

std::string Code(unsigned code, int digits) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%0*X", digits, code);
    return hex;
}

class CodePageReference : public testing::TestWithParam<Page> {};

TEST_P(CodePageReference, AgreesWithWindowsButForTheDeliberateDifferences) {
    const Page page = GetParam();
    const std::optional<Reference> reference = LoadReference(page.windows);
    ASSERT_TRUE(reference) << "cannot read " << TablePath("cp" + std::to_string(page.windows) + ".txt");
    ASSERT_FALSE(WindowsNormalization().canonical.empty()) << "cannot read " << TablePath("normalization.txt");
    const std::unique_ptr<CodePage> codePage = MakeCodePage(page.charset);
    Differences unexpected, deliberate;

    const auto compareRead = [&](const std::string& what, const std::string& bytes, const std::u32string& windows) {
        const std::string decoded = codePage->DecodeToUtf8(bytes);
        const bool agrees = windows.empty() ? decoded.find("\uFFFD") != std::string::npos : decoded == Utf8(windows);
        if (agrees) return;
        const std::string kind = windows.empty() ? what + " Windows refuses, read" : decoded.find("\uFFFD") != std::string::npos
                                                                                      ? what + " Windows reads, refused"
                                                                                      : what + " read otherwise";
        unexpected.Add(kind, HexBytes(bytes) + ": " + CodePoints(Decoded(decoded)) + " for " + CodePoints(windows));
    };
    for (unsigned b = 0; b < 0x100; ++b) compareRead("byte", std::string(1, static_cast<char>(b)), reference->bytes[b]);
    for (const auto& [code, windows] : reference->pairs)
        compareRead("pair", std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)}, windows);

    for (char32_t c = 0; c < 0x10000; ++c) {
        if (c >= 0xD800 && c < 0xE000) continue;
        const EncodeResult encoded = codePage->EncodeFromUtf8(Utf8(std::u32string(1, c)));
        const std::string bytes = encoded.ok() ? encoded.bytes : std::string();
        const std::string& windows = reference->characters[c];
        if (bytes == windows) continue;
        const std::string example = "U+" + Code(static_cast<unsigned>(c), 4) + ": " + HexBytes(bytes) + " for " + HexBytes(windows);
        if (const std::string kind = Deliberate(page.windows, *reference, c, bytes); !kind.empty()) {
            deliberate.Add(kind, example);
            continue;
        }
        unexpected.Add(windows.empty() ? "character Windows refuses, written"
                       : bytes.empty() ? "character Windows writes, refused"
                                       : "character written otherwise",
                       example);
    }
    EXPECT_TRUE(unexpected.empty()) << codePage->Name() << " differs from Windows' code page " << page.windows << ":\n"
                                    << unexpected.Report() << "deliberately:\n"
                                    << deliberate.Report();
}

INSTANTIATE_TEST_SUITE_P(EveryCodePage, CodePageReference, testing::ValuesIn(kPages),
                         [](const testing::TestParamInfo<Page>& each) { return "CP" + std::to_string(each.param.windows); });

}  // namespace
}  // namespace parlex
