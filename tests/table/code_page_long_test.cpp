// Conversions of long texts whose bytes or characters the code page lacks: every bad byte
// costs as much as a good one, and none is lost or doubled.

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace parlex
