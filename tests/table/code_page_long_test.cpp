// Conversions of long texts whose bytes or characters the code page lacks: every bad byte
// costs as much as a good one, and none is lost or doubled.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code_page.h"

namespace parlex {
namespace {

constexpr std::string_view kReplacement = "\uFFFD";

std::string Repeated(std::string_view piece, std::size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

// 300,000 bad bytes take the old restart-per-byte decoding minutes; read whole, they take
// milliseconds. The good character behind them shows that decoding carries on in step.
TEST(CodePageLongText, RunsOfUndecodableBytesGiveOneReplacementEach) {
    const struct {
        int charset;
        std::string_view bad;      // a byte that is no character alone nor with itself
        std::string_view good;     // a double-byte character of the code page
        std::string_view goodUtf8;
    } cases[] = {
        {128, "\xFF", "\x93\xFA", "日"},   // CP932
        {136, "\xFF", "\xA4\xA4", "中"},   // CP950
        {130, "\xFF", "\x88\x61", "가"},   // JOHAB
    };
    constexpr std::size_t kBad = 300'000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.charset);
        const auto codePage = MakeCodePage(c.charset);
        const std::string bytes = Repeated(c.bad, kBad) + std::string(c.good) + "=x" + Repeated(c.bad, 2);
        const std::string expected =
            Repeated(kReplacement, kBad) + std::string(c.goodUtf8) + "=x" + Repeated(kReplacement, 2);
        EXPECT_EQ(codePage->DecodeToUtf8(bytes), expected);
    }
}

TEST(CodePageLongText, EveryUnencodableCharacterOfALongTextIsReported) {
    const auto japanese = MakeCodePage(128);
    constexpr std::size_t kCount = 100'000;
    const EncodeResult result = japanese->EncodeFromUtf8(Repeated("\u0E01日", kCount));  // Thai ko kai
    ASSERT_EQ(result.unencodable.size(), kCount);
    EXPECT_EQ(result.unencodable.front(), U'\u0E01');
    EXPECT_EQ(result.unencodable.back(), U'\u0E01');
}

// A text encodes as its characters do one at a time, in every code page: the same bytes when
// all are held, the same characters reported when some are not. The texts hold every
// character of the code page's single bytes and of a spread of byte pairs, with the variants,
// the backslash and the won sign, and letters with combining marks mixed in.
TEST(CodePageLongText, ATextEncodesAsItsCharactersDoOneByOne) {
    const int charsets[] = {0, 77, 128, 129, 130, 134, 136, 161, 162, 163, 177, 178, 186, 204, 222, 238, 255};
    for (const int charset : charsets) {
        SCOPED_TRACE(charset);
        const auto codePage = MakeCodePage(charset);
        std::string bytes;
        for (int b = 0x20; b < 0x100; ++b) bytes += static_cast<char>(b);
        for (int lead = 0x81; lead < 0x100; lead += 3)
            for (int trail = 0x40; trail < 0x100; trail += 7) bytes += {static_cast<char>(lead), static_cast<char>(trail)};
        std::string text = codePage->DecodeToUtf8(bytes);
        text += "〜‖−¢£¬ \n ₩ é Ạ̀ בְ ก x";
        std::string held;           // the characters the code page holds, in order
        std::string heldBytes;      // their bytes, one character at a time
        std::vector<char32_t> missing;
        for (std::size_t at = 0; at < text.size();) {
            std::size_t length = 1;
            while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80) ++length;
            const std::string character = text.substr(at, length);
            const EncodeResult one = codePage->EncodeFromUtf8(character);
            if (one.ok()) {
                held += character;
                heldBytes += one.bytes;
            }
            missing.insert(missing.end(), one.unencodable.begin(), one.unencodable.end());
            at += length;
        }
        EXPECT_EQ(codePage->EncodeFromUtf8(text).unencodable, missing);
        const EncodeResult whole = codePage->EncodeFromUtf8(held);
        EXPECT_TRUE(whole.ok());
        EXPECT_EQ(whole.bytes, heldBytes);
    }
}

}  // namespace
}  // namespace parlex
