#include "code_page.h"
#include "utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace parlex {
namespace {

// glibc's decoders of CP1258 and CP1255 join a letter and the combining marks behind it into
// one character where Unicode has one; Windows' read them apart.
std::string Joined([[maybe_unused]] std::string_view joined, [[maybe_unused]] std::string_view apart) {
#ifdef _WIN32
    return std::string(apart);
#else
    return std::string(joined);
#endif
}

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
    {163, "CP1258", "Vi\xEA\xF2t", Joined("Việt", "Viê\u0323t")},  // base letter and combining mark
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
        {161, "a\xAA" "b", "a\uFFFDb"},                  // 0xAA is not in CP1253
        {161, "\xD2\x80", "\uFFFD€"},
        {128, "a\x82", "a\uFFFD"},                       // lone lead byte at the end
        {128, "\x82 b\x93\xFA", "\uFFFD b日"},           // lead byte without a trail byte
        {163, "Vi\xEA", "Viê"},                          // held-back letter at the end
        {177, "\xE1\xD9", "ב\uFFFD"},                    // CP1255 holds letters back too
        {130, "\xD9\xE8\x41", "\uFFFD未"},                 // D9 E8 is no pair: E8 41 is the next
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(MakeCodePage(c.charset)->DecodeToUtf8(c.bytes), c.utf8);
    }
}

TEST(CodePage, ASequenceIconvStepsOverCostsNoFurtherByte) {
    // glibc's CP949 lacks A2 E8 (a later addition to the Korean set) and skips it on error, as
    // one character; Windows does not define it either. Each byte then reads on its own: A2
    // undefined, and E8 as a lead byte of what follows, undefined with "A" too.
    const auto korean = MakeCodePage(129);
    for (std::string_view tail : {"A", ""}) {
        const std::string decoded = korean->DecodeToUtf8(std::string("\xA2\xE8") + std::string(tail));
        EXPECT_EQ(decoded, "\uFFFD\uFFFD" + std::string(tail));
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

// Where glibc reads or writes otherwise than Windows, the code pages follow Windows: in texts,
// beside other characters, both ways.
TEST(CodePage, TextsReadAndWriteAsWindowsDoes) {
    const struct {
        int charset;
        std::string bytes;
        std::string utf8;
    } cases[] = {
        {0, "a\x81\x8D\x8F\x90\x9D\x80", "a\u0081\u008D\u008F\u0090\u009D€"},  // C1 controls
        {204, "\xC0\x98", "А\u0098"},
        {128, "\x80\x93\xFA", "\u0080日"},
        {163, "A\x81" "B", "A\u0081B"},                   // held-back base letter comes first
        {177, "\xE5\xCA", "ו\u05BA"},                    // CP1255's holam haser for vav
        {77, "\xBD\xC6", "\u2126\u2206"},                 // Mac Roman's ohm and increment signs
        {134, "\xAA\xA1\xD6\xD0\xFE\xFE", "\uE000中\uE4C5"},  // user-defined areas
        {136, "\x81\x40\xA4\xA4\xFE\xFE", "\uEEB8中\uE310"},
        {129, "\xC9\xA1\xC7\xD1", "\uE000한"},
        {130, "\xD8\x31\xD0\x65", "\uE000한"},
        {130, "\x84\x42\x84\x44\x88\x41", "\u11A8\u11AA\u1100"},  // letter codes as conjoining jamo
        {136, "\xF9\xF9\xF9\xE9 \xA4\xA4", "═╞ 中"},       // box drawing written as Windows writes it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        const auto codePage = MakeCodePage(c.charset);
        EXPECT_EQ(codePage->DecodeToUtf8(c.bytes), c.utf8);
        EXPECT_TRUE(codePage->DecodesTo(c.bytes, c.utf8));
        const EncodeResult encoded = codePage->EncodeFromUtf8(c.utf8);
        EXPECT_TRUE(encoded.ok());
        EXPECT_EQ(encoded.bytes, c.bytes);
    }
}

// Stored as other bytes than the character's own, read on Windows as the same text.
TEST(CodePage, StandInsReadBackAsTheSameText) {
    const struct {
        int charset;
        std::string typed;
        std::string bytes;
        std::string read;  // what the bytes read back as
    } cases[] = {
        {163, "Việt", "Vi\xEA\xF2t", Joined("Việt", "Viê\u0323t")},  // precomposed as base and mark
        {177, "\uFB2C", "\xF9\xCC\xD1", Joined("\uFB2C", "\u05E9\u05BC\u05C1")},  // shin with dagesh and shin dot
        {77, "\u03A9", "\xBD", "\u2126"},                      // canonically the same
        {130, "\u3131\u3133", "\x88\x41\x84\x44", "\u1100\u11AA"},  // compatibility jamo
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto codePage = MakeCodePage(c.charset);
        const EncodeResult encoded = codePage->EncodeFromUtf8(c.typed);
        EXPECT_TRUE(encoded.ok());
        EXPECT_EQ(encoded.bytes, c.bytes);
        EXPECT_EQ(codePage->DecodeToUtf8(c.bytes), c.read);
    }
}

// What would read back on Windows as another text is refused.
TEST(CodePage, CharactersThatWouldReadBackOtherwiseAreRefused) {
    const struct {
        int charset;
        char32_t character;
    } cases[] = {
        {77, U'\u0394'},   // Mac Roman's C6 is INCREMENT
        {77, U'\uF8FF'},   // nor does Windows read F0 back
        {128, U'\uF8F0'},  // nor CP932's A0
        {130, U'\u3164'},  // the filler's code reads as CHOSEONG FILLER
        {130, U'\u3177'},  // PIEUP-THIEUTH's as PIEUP-CIEUC
        {130, U'\u327E'},  // JOHAB's D9 E8
        {163, U'\u1E4C'},  // O with tilde and acute, not O-acute with a tilde
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.character));
        std::string utf8;
        AppendUtf8(c.character, utf8);
        const EncodeResult encoded = MakeCodePage(c.charset)->EncodeFromUtf8("a" + utf8);
        EXPECT_EQ(encoded.unencodable, std::vector<char32_t>{c.character});
        EXPECT_EQ(encoded.bytes, "a");
    }
    // Nor are the letter and the mark that glibc joined into it read as that letter.
    EXPECT_EQ(MakeCodePage(163)->DecodeToUtf8("\xD3\xDE"), "\u00D3\u0303");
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
