#include "code_page.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <random>
#include <string>
#include <vector>

namespace parlex {
namespace {

struct Sample {
    int charset;
    std::string_view codePage;
    std::string bytes;
    std::string utf8;
};

// One text per code page: decoding gives the characters, encoding them gives the bytes back.
const std::vector<Sample> kSamples = {
    {0, "WINDOWS-1252", "caf\xE9 \x80", "café €"},
    {1, "WINDOWS-1252", "\xE4\xF6\xFC", "äöü"},
    {2, "WINDOWS-1252", "\xDF", "ß"},
    {77, "MACINTOSH", "\x8E\xA5", "é•"},
    {128, "CP932", "\x93\xFA\x96\x7B\x95\x5C \\n", "日本表 \\n"},  // 0x5C as a trail byte
    {129, "CP949", "\xC7\xD1\xB1\xDB", "한글"},
    {130, "JOHAB", "\xD0\x65 \\n", "한 \\n"},
    {134, "CP936", "\xD6\xD0\xCE\xC4", "中文"},
    {136, "CP950", "\xA4\xA4\xA4\xE5", "中文"},
    {161, "CP1253", "\xC1\xE8\xDE\xED\xE1", "Αθήνα"},
    {162, "CP1254", "\xFE\xF0", "şğ"},
    {163, "CP1258", "Vi\xEA\xF2t", "Việt"},  // base letter and combining mark
    {177, "CP1255", "\xF9\xEC\xE5\xED", "שלום"},
    {178, "CP1256", "\xD3\xE1\xC7\xE3", "سلام"},
    {186, "CP1257", "\xE0\xF0", "ąš"},
    {204, "CP1251", "\xCF\xF0\xE8\xE2\xE5\xF2", "Привет"},
    {222, "CP874", "\xCA\xC7\xD1\xCA\xB4\xD5", "สวัสดี"},
    {238, "CP1250", "\xB9\xE8", "ąč"},
    {255, "CP437", "\x82\xB0", "é░"},
};

TEST(CodePage, EachCharsetNumberRoundTripsItsSample) {
    for (const Sample& sample : kSamples) {
        SCOPED_TRACE(sample.charset);
        EXPECT_EQ(CodePageNameFor(sample.charset), sample.codePage);
        const auto codePage = MakeCodePage(sample.charset);
        EXPECT_EQ(codePage->Name(), sample.codePage);
        EXPECT_EQ(codePage->DecodeToUtf8(sample.bytes), sample.utf8);
        const EncodeResult encoded = codePage->EncodeFromUtf8(sample.utf8);
        EXPECT_TRUE(encoded.ok());
        EXPECT_EQ(encoded.bytes, sample.bytes);
    }
}

TEST(CodePage, NumbersOutsideTheTableGiveWindows1252) {
    for (int number : {-1, 3, 100, 256, 1251}) {
        EXPECT_EQ(CodePageNameFor(number), "WINDOWS-1252");
        EXPECT_EQ(MakeCodePage(number)->DecodeToUtf8("\x80"), "€");
    }
}

TEST(CodePage, AsciiIsItselfInEveryCodePage) {
    std::string ascii;
    for (int b = 0; b < 0x80; ++b) ascii += static_cast<char>(b);
    for (const Sample& sample : kSamples) {
        SCOPED_TRACE(sample.charset);
        const auto codePage = MakeCodePage(sample.charset);
        EXPECT_EQ(codePage->DecodeToUtf8(ascii), ascii);
        const EncodeResult encoded = codePage->EncodeFromUtf8(ascii);
        EXPECT_TRUE(encoded.ok());
        EXPECT_EQ(encoded.bytes, ascii);
    }
}

TEST(CodePage, UndefinedBytesDecodeAsReplacementAndDecodingGoesOn) {
    const struct {
        int charset;
        std::string bytes;
        std::string utf8;
    } cases[] = {
        {204, "a\x98" "b", "a\uFFFDb"},                  // 0x98 is not in CP1251
        {0, "\x81\x80", "\uFFFD€"},
        {128, "a\x82", "a\uFFFD"},                       // lone lead byte at the end
        {128, "\x82 b\x93\xFA", "\uFFFD b日"},           // lead byte without a trail byte
        {163, "A\x81" "B", "A\uFFFDB"},                  // held-back base letter comes first
        {163, "Vi\xEA", "Viê"},                          // held-back letter at the end
        {177, "\xE1\xCA", "ב\uFFFD"},                    // CP1255 holds letters back too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(MakeCodePage(c.charset)->DecodeToUtf8(c.bytes), c.utf8);
    }
}

TEST(CodePage, ASequenceIconvStepsOverCostsNoFurtherByte) {
    // glibc's CP949 lacks A2 E8 (a later addition to the Korean set) and skips it on error.
    const auto korean = MakeCodePage(129);
    for (std::string_view tail : {"A", ""}) {
        const std::string decoded = korean->DecodeToUtf8(std::string("\xA2\xE8") + std::string(tail));
        EXPECT_TRUE(decoded == "\uFFFD" + std::string(tail) || decoded == "\u327E" + std::string(tail))
            << decoded;
    }
}

TEST(CodePage, CallsDoNotShareState) {
    const auto vietnamese = MakeCodePage(163);
    EXPECT_EQ(vietnamese->DecodeToUtf8("\xEA"), "ê");
    EXPECT_EQ(vietnamese->DecodeToUtf8("\xF2"), "\u0323");  // not joined to the earlier letter
    const auto japanese = MakeCodePage(128);
    EXPECT_EQ(japanese->DecodeToUtf8("\x93"), "\uFFFD");
    EXPECT_EQ(japanese->DecodeToUtf8("\xFA"), "\uFFFD");
}

TEST(CodePage, EncodingReportsEveryUnencodableCharacterInOrder) {
    const struct {
        int charset;
        std::string utf8;
        std::string bytes;  // what the encodable rest gives
        std::vector<char32_t> unencodable;
    } cases[] = {
        {204, "Пр日и本вет ü", "\xCF\xF0\xE8\xE2\xE5\xF2 ", {U'日', U'本', U'ü'}},
        {204, "a\xFF" "b\xE2\x82", "ab", {0xFFFD, 0xFFFD}},  // invalid UTF-8
        {204, "\xED\xA0\x80", "", {0xFFFD, 0xFFFD, 0xFFFD}},  // a surrogate is no character
        {0, "€ Ж", "\x80 ", {U'Ж'}},
        // One-way table entries would store other characters than were typed.
        {128, "¥‾", "", {U'¥', U'‾'}},
        {130, "₩", "", {U'₩'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        const EncodeResult encoded = MakeCodePage(c.charset)->EncodeFromUtf8(c.utf8);
        EXPECT_FALSE(encoded.ok());
        EXPECT_EQ(encoded.unencodable, c.unencodable);
        EXPECT_EQ(encoded.bytes, c.bytes);
    }
}

// What Japanese input methods type for CP932's own forms, with the bytes Windows stores.
const struct {
    std::string typed;
    std::string bytes;
    std::string shown;  // the CP932 form those bytes read back as
} kCp932Variants[] = {
    {"\u301C", "\x81\x60", "\uFF5E"}, {"\u2016", "\x81\x61", "\u2225"}, {"\u2212", "\x81\x7C", "\uFF0D"},
    {"\u00A2", "\x81\x91", "\uFFE0"}, {"\u00A3", "\x81\x92", "\uFFE1"}, {"\u00AC", "\x81\xCA", "\uFFE2"},
};

TEST(CodePage, Cp932StoresTheInputMethodsVariantsAsItsOwnForms) {
    const auto japanese = MakeCodePage(128);
    for (const auto& variant : kCp932Variants) {
        SCOPED_TRACE(variant.typed);
        const EncodeResult typed = japanese->EncodeFromUtf8("a" + variant.typed + "\u65E5");
        EXPECT_TRUE(typed.ok());
        EXPECT_EQ(typed.bytes, "a" + variant.bytes + "\x93\xFA");
        EXPECT_EQ(japanese->DecodeToUtf8(variant.bytes), variant.shown);
        // The CP932 form itself keeps its bytes.
        EXPECT_EQ(japanese->EncodeFromUtf8(variant.shown).bytes, variant.bytes);
    }
    // The yen sign's one-way mapping to the backslash is still refused beside them.
    const EncodeResult mixed = japanese->EncodeFromUtf8("\u301C\u00A5");
    EXPECT_EQ(mixed.bytes, "\x81\x60");
    EXPECT_EQ(mixed.unencodable, std::vector<char32_t>{U'\u00A5'});
}

TEST(CodePage, NoOtherCodePageStoresAVariantForTheseCharacters) {
    for (const Sample& sample : kSamples) {
        if (sample.charset == 128) continue;
        SCOPED_TRACE(sample.charset);
        const auto codePage = MakeCodePage(sample.charset);
        for (const auto& variant : kCp932Variants) {
            // Each is stored as itself or refused: whatever is stored reads back as typed.
            const EncodeResult encoded = codePage->EncodeFromUtf8(variant.typed);
            if (encoded.ok())
                EXPECT_EQ(codePage->DecodeToUtf8(encoded.bytes), variant.typed);
            else
                EXPECT_TRUE(encoded.bytes.empty());
        }
    }
}

// glibc's own conversion of a whole text, for texts every byte or character of which it
// converts; empty when it refuses one.
std::string Iconv(const char* to, const char* from, const std::string& text) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    std::string out(text.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(text.data());
    char* outPtr = out.data();
    std::size_t inLeft = text.size(), outLeft = out.size();
    const bool done = iconv(cd, &in, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) &&
                      iconv(cd, nullptr, nullptr, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    if (!done) return {};
    out.resize(out.size() - outLeft);
    return out;
}

// The single-byte code pages read and write through tables of their own; whole texts of
// random bytes must come out as iconv's own conversion of them, both ways, undefined bytes
// read as U+FFFD.
TEST(CodePage, SingleByteCodePagesConvertAsIconvDoes) {
    std::mt19937 random(11);
    for (const int charset : {0, 77, 161, 162, 178, 186, 204, 222, 238, 255}) {
        const std::unique_ptr<CodePage> page = MakeCodePage(charset);
        const std::string name(page->Name());
        std::string defined;  // the bytes iconv reads
        for (int b = 0x80; b < 0x100; ++b) {
            const std::string one(1, static_cast<char>(b));
            const std::string reference = Iconv("UTF-8", name.c_str(), one);
            EXPECT_EQ(page->DecodeToUtf8(one), reference.empty() ? "\xEF\xBF\xBD" : reference) << name << " byte " << b;
            if (!reference.empty()) defined += one;
        }
        ASSERT_FALSE(defined.empty()) << name;
        for (int round = 0; round < 50; ++round) {
            std::string text;
            for (int i = 0; i < 200; ++i)
                text += random() % 3 == 0 ? static_cast<char>('a' + random() % 26) : defined[random() % defined.size()];
            const std::string utf8 = Iconv("UTF-8", name.c_str(), text);
            ASSERT_EQ(page->DecodeToUtf8(text), utf8) << name;
            // The comparison without the decoded text: equal, one character off, longer, shorter.
            EXPECT_TRUE(page->DecodesTo(text, utf8)) << name;
            std::string other = utf8;
            other[random() % other.size()] ^= 1;
            EXPECT_FALSE(page->DecodesTo(text, other)) << name;
            EXPECT_FALSE(page->DecodesTo(text, utf8 + "a")) << name;
            EXPECT_FALSE(page->DecodesTo(text, std::string_view(utf8).substr(0, utf8.size() - 1))) << name;
            EXPECT_FALSE(page->DecodesTo(text.substr(1), utf8)) << name;
            const EncodeResult encoded = page->EncodeFromUtf8(utf8);
            EXPECT_TRUE(encoded.ok()) << name;
            EXPECT_EQ(encoded.bytes, Iconv(name.c_str(), "UTF-8", utf8)) << name;
        }
    }
}

TEST(CodePage, LongTextsConvertWhole) {
    std::string bytes, utf8;
    for (int i = 0; i < 50000; ++i) {
        bytes += "\x93\xFA\x96\x7B=";
        utf8 += "日本=";
    }
    const auto codePage = MakeCodePage(128);
    EXPECT_EQ(codePage->DecodeToUtf8(bytes), utf8);
    EXPECT_EQ(codePage->EncodeFromUtf8(utf8).bytes, bytes);
}

}  // namespace
}  // namespace parlex
