#include "case_fold.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace parlex {
namespace {

// Upper-case letters first..last map to c + delta; with `alternate`, only those of first's
// parity do (upper and lower case take turns), the others are lower case already.
struct FoldRange {
    char32_t first;
    char32_t last;
    int delta;
    bool alternate;
};

constexpr FoldRange kFoldRanges[] = {
    {0x0041, 0x005A, 32, false},     // A-Z
    {0x00C0, 0x00D6, 32, false},     // À-Ö
    {0x00D8, 0x00DE, 32, false},     // Ø-Þ
    {0x0100, 0x012F, 1, true},       // Ā-į
    {0x0130, 0x0130, -199, false},   // İ to i
    {0x0132, 0x0137, 1, true},       // Ĳ-ķ
    {0x0139, 0x0148, 1, true},       // Ĺ-ň
    {0x014A, 0x0177, 1, true},       // Ŋ-ŷ
    {0x0178, 0x0178, -121, false},   // Ÿ to ÿ
    {0x0179, 0x017E, 1, true},       // Ź-ž
    {0x01A0, 0x01A5, 1, true},       // Ơ-ƥ
    {0x01AF, 0x01AF, 1, false},      // Ư
    {0x0386, 0x0386, 38, false},     // Ά
    {0x0388, 0x038A, 37, false},     // Έ-Ί
    {0x038C, 0x038C, 64, false},     // Ό
    {0x038E, 0x038F, 63, false},     // Ύ-Ώ
    {0x0391, 0x03A1, 32, false},     // Α-Ρ
    {0x03A3, 0x03AB, 32, false},     // Σ-Ϋ
    {0x03C2, 0x03C2, 1, false},      // final sigma to sigma
    {0x0400, 0x040F, 80, false},     // Ѐ-Џ
    {0x0410, 0x042F, 32, false},     // А-Я
    {0x0460, 0x0481, 1, true},       // Ѡ-ҁ
    {0x048A, 0x04BF, 1, true},       // Ҋ-ҿ (Ґ among them)
    {0x04C0, 0x04C0, 15, false},     // Ӏ
    {0x04C1, 0x04CE, 1, true},       // Ӂ-ӎ
    {0x04D0, 0x052F, 1, true},       // Ӑ-ԯ
    {0x1E00, 0x1E95, 1, true},       // Ḁ-ẕ
    {0x1E9E, 0x1E9E, -7615, false},  // ẞ to ß
    {0x1EA0, 0x1EFF, 1, true},       // Ạ-ỿ (Vietnamese)
    {0x2126, 0x2126, -7517, false},  // ohm sign to omega
    {0x212A, 0x212A, -8383, false},  // Kelvin sign to k
    {0x212B, 0x212B, -8262, false},  // angstrom sign to å
    {0x2160, 0x216F, 16, false},     // Roman numerals
    {0x24B6, 0x24CF, 26, false},     // circled Latin letters
    {0xFF21, 0xFF3A, 32, false},     // full-width A-Z
};

char32_t FoldByRanges(char32_t c) {
    const auto range = std::upper_bound(std::begin(kFoldRanges), std::end(kFoldRanges), c,
                                        [](char32_t value, const FoldRange& r) { return value < r.first; });
    if (range == std::begin(kFoldRanges)) return c;
    const FoldRange& r = *(range - 1);
    if (c > r.last) return c;
    if (r.alternate && (c - r.first) % 2 != 0) return c;
    return static_cast<char32_t>(static_cast<int>(c) + r.delta);
}

// The alphabetic scripts' characters answered by a look-up: the checks fold every character
// of many texts. Their folds are in the Basic Multilingual Plane, as 16 bits hold them.
constexpr char32_t kLookedUp = 0x2000;

}  // namespace

char32_t FoldCase(char32_t c) {
    static const std::array<char16_t, kLookedUp> lookedUp = [] {
        std::array<char16_t, kLookedUp> folds{};
        for (char32_t at = 0; at < kLookedUp; ++at) folds[at] = static_cast<char16_t>(FoldByRanges(at));
        return folds;
    }();
    return c < kLookedUp ? lookedUp[c] : FoldByRanges(c);
}

}  // namespace parlex
