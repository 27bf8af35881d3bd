/*
 * Tells a code page's encoder which bytes to store for a character the page has no code of its own
 * for. Each page with such characters has a constant array of rows, and a small index ties the
 * arrays to the pages' names; StandInBytes picks the array by name, then searches it by character.
 * EncodeEach in code_page_win32.cpp asks here before it tries Windows' conversion, and appends the
 * answer without the read-back check, which these bytes would fail because they read as other code
 * points. All the data is constant, so threads can share it without a lock.
 */
#include "code_page_stand_ins.h"

#include <algorithm>
#include <array>
#include <span>

namespace parlex {
namespace {

// One row of a page's array. It only views a string literal, so rows own no memory and the bytes
// stay valid for the whole run.
struct StandIn {
    char32_t character;
    std::string_view bytes;
};

// In order of characters.
constexpr StandIn kMacRoman[] = {
    {0x03A9, "\xBD"},
};
// Each row is one double-byte code that CP932 reads as a different character: U+2212 is stored as
// 81 7C, which comes back as U+FF0D. The text therefore changes its code point on a round trip,
// though not its meaning.
constexpr StandIn kCp932[] = {
    {0x00A2, "\x81\x91"}, {0x00A3, "\x81\x92"}, {0x00AC, "\x81\xCA"}, {0x2016, "\x81\x61"},
    {0x2212, "\x81\x7C"}, {0x301C, "\x81\x60"},
};
// The characters run from U+3131 to U+318E with gaps: U+3164, U+3177, U+3182 and U+3183 have no
// row, so the search finds nothing for them and the encoder goes on to Windows' own conversion. Do
// not replace the search by an index computed from the character, as the gaps would shift every
// later row.
constexpr StandIn kJohab[] = {
    {0x3131, "\x88\x41"}, {0x3132, "\x8C\x41"}, {0x3133, "\x84\x44"}, {0x3134, "\x90\x41"},
    {0x3135, "\x84\x46"}, {0x3136, "\x84\x47"}, {0x3137, "\x94\x41"}, {0x3138, "\x98\x41"},
    {0x3139, "\x9C\x41"}, {0x313A, "\x84\x4A"}, {0x313B, "\x84\x4B"}, {0x313C, "\x84\x4C"},
    {0x313D, "\x84\x4D"}, {0x313E, "\x84\x4E"}, {0x313F, "\x84\x4F"}, {0x3140, "\x84\x50"},
    {0x3141, "\xA0\x41"}, {0x3142, "\xA4\x41"}, {0x3143, "\xA8\x41"}, {0x3144, "\x84\x54"},
    {0x3145, "\xAC\x41"}, {0x3146, "\xB0\x41"}, {0x3147, "\xB4\x41"}, {0x3148, "\xB8\x41"},
    {0x3149, "\xBC\x41"}, {0x314A, "\xC0\x41"}, {0x314B, "\xC4\x41"}, {0x314C, "\xC8\x41"},
    {0x314D, "\xCC\x41"}, {0x314E, "\xD0\x41"}, {0x314F, "\x84\x61"}, {0x3150, "\x84\x81"},
    {0x3151, "\x84\xA1"}, {0x3152, "\x84\xC1"}, {0x3153, "\x84\xE1"}, {0x3154, "\x85\x41"},
    {0x3155, "\x85\x61"}, {0x3156, "\x85\x81"}, {0x3157, "\x85\xA1"}, {0x3158, "\x85\xC1"},
    {0x3159, "\x85\xE1"}, {0x315A, "\x86\x41"}, {0x315B, "\x86\x61"}, {0x315C, "\x86\x81"},
    {0x315D, "\x86\xA1"}, {0x315E, "\x86\xC1"}, {0x315F, "\x86\xE1"}, {0x3160, "\x87\x41"},
    {0x3161, "\x87\x61"}, {0x3162, "\x87\x81"}, {0x3163, "\x87\xA1"}, {0x3165, "\xDA\xD5"},
    {0x3166, "\xDA\xD6"}, {0x3167, "\xDA\xD7"}, {0x3168, "\xDA\xD8"}, {0x3169, "\xDA\xD9"},
    {0x316A, "\xDA\xDA"}, {0x316B, "\xDA\xDB"}, {0x316C, "\xDA\xDC"}, {0x316D, "\xDA\xDD"},
    {0x316E, "\xDA\xDE"}, {0x316F, "\xDA\xDF"}, {0x3170, "\xDA\xE0"}, {0x3171, "\xDA\xE1"},
    {0x3172, "\xDA\xE2"}, {0x3173, "\xDA\xE3"}, {0x3174, "\xDA\xE4"}, {0x3175, "\xDA\xE5"},
    {0x3176, "\xDA\xE6"}, {0x3178, "\xDA\xE8"}, {0x3179, "\xDA\xE9"}, {0x317A, "\xDA\xEA"},
    {0x317B, "\xDA\xEB"}, {0x317C, "\xDA\xEC"}, {0x317D, "\xDA\xED"}, {0x317E, "\xDA\xEE"},
    {0x317F, "\xDA\xEF"}, {0x3180, "\xDA\xF0"}, {0x3181, "\xDA\xF1"}, {0x3184, "\xDA\xF4"},
    {0x3185, "\xDA\xF5"}, {0x3186, "\xDA\xF6"}, {0x3187, "\xDA\xF7"}, {0x3188, "\xDA\xF8"},
    {0x3189, "\xDA\xF9"}, {0x318A, "\xDA\xFA"}, {0x318B, "\xDA\xFB"}, {0x318C, "\xDA\xFC"},
    {0x318D, "\xDA\xFD"}, {0x318E, "\xDA\xFE"},
};
// Each row is a base letter's byte followed by one combining mark's byte; the mark must come
// second, since it applies to the letter before it. A letter with two accents still takes two
// bytes, because the base may carry one already: U+1EA4 is C2 EC, the page's A with circumflex and
// then the acute. The byte is not the code point here: C3 is the page's A with breve, while the
// character U+00C3 is stored as 41 DE.
constexpr StandIn kCp1258[] = {
    {0x00C3, "\x41\xDE"}, {0x00CC, "\x49\xCC"}, {0x00D2, "\x4F\xCC"}, {0x00D5, "\x4F\xDE"},
    {0x00DD, "\x59\xEC"}, {0x00E3, "\x61\xDE"}, {0x00EC, "\x69\xCC"}, {0x00F2, "\x6F\xCC"},
    {0x00F5, "\x6F\xDE"}, {0x00FD, "\x79\xEC"}, {0x0106, "\x43\xEC"}, {0x0107, "\x63\xEC"},
    {0x0128, "\x49\xDE"}, {0x0129, "\x69\xDE"}, {0x0139, "\x4C\xEC"}, {0x013A, "\x6C\xEC"},
    {0x0143, "\x4E\xEC"}, {0x0144, "\x6E\xEC"}, {0x0154, "\x52\xEC"}, {0x0155, "\x72\xEC"},
    {0x015A, "\x53\xEC"}, {0x015B, "\x73\xEC"}, {0x0168, "\x55\xDE"}, {0x0169, "\x75\xDE"},
    {0x0179, "\x5A\xEC"}, {0x017A, "\x7A\xEC"}, {0x01D7, "\xDC\xEC"}, {0x01D8, "\xFC\xEC"},
    {0x01DB, "\xDC\xCC"}, {0x01DC, "\xFC\xCC"}, {0x01F4, "\x47\xEC"}, {0x01F5, "\x67\xEC"},
    {0x01F8, "\x4E\xCC"}, {0x01F9, "\x6E\xCC"}, {0x01FA, "\xC5\xEC"}, {0x01FB, "\xE5\xEC"},
    {0x01FC, "\xC6\xEC"}, {0x01FD, "\xE6\xEC"}, {0x01FE, "\xD8\xEC"}, {0x01FF, "\xF8\xEC"},
    {0x0385, "\xA8\xEC"}, {0x1E04, "\x42\xF2"}, {0x1E05, "\x62\xF2"}, {0x1E08, "\xC7\xEC"},
    {0x1E09, "\xE7\xEC"}, {0x1E0C, "\x44\xF2"}, {0x1E0D, "\x64\xF2"}, {0x1E24, "\x48\xF2"},
    {0x1E25, "\x68\xF2"}, {0x1E2E, "\xCF\xEC"}, {0x1E2F, "\xEF\xEC"}, {0x1E30, "\x4B\xEC"},
    {0x1E31, "\x6B\xEC"}, {0x1E32, "\x4B\xF2"}, {0x1E33, "\x6B\xF2"}, {0x1E36, "\x4C\xF2"},
    {0x1E37, "\x6C\xF2"}, {0x1E3E, "\x4D\xEC"}, {0x1E3F, "\x6D\xEC"}, {0x1E42, "\x4D\xF2"},
    {0x1E43, "\x6D\xF2"}, {0x1E46, "\x4E\xF2"}, {0x1E47, "\x6E\xF2"}, {0x1E54, "\x50\xEC"},
    {0x1E55, "\x70\xEC"}, {0x1E5A, "\x52\xF2"}, {0x1E5B, "\x72\xF2"}, {0x1E62, "\x53\xF2"},
    {0x1E63, "\x73\xF2"}, {0x1E6C, "\x54\xF2"}, {0x1E6D, "\x74\xF2"}, {0x1E7C, "\x56\xDE"},
    {0x1E7D, "\x76\xDE"}, {0x1E7E, "\x56\xF2"}, {0x1E7F, "\x76\xF2"}, {0x1E80, "\x57\xCC"},
    {0x1E81, "\x77\xCC"}, {0x1E82, "\x57\xEC"}, {0x1E83, "\x77\xEC"}, {0x1E88, "\x57\xF2"},
    {0x1E89, "\x77\xF2"}, {0x1E92, "\x5A\xF2"}, {0x1E93, "\x7A\xF2"}, {0x1EA0, "\x41\xF2"},
    {0x1EA1, "\x61\xF2"}, {0x1EA2, "\x41\xD2"}, {0x1EA3, "\x61\xD2"}, {0x1EA4, "\xC2\xEC"},
    {0x1EA5, "\xE2\xEC"}, {0x1EA6, "\xC2\xCC"}, {0x1EA7, "\xE2\xCC"}, {0x1EA8, "\xC2\xD2"},
    {0x1EA9, "\xE2\xD2"}, {0x1EAA, "\xC2\xDE"}, {0x1EAB, "\xE2\xDE"}, {0x1EAC, "\xC2\xF2"},
    {0x1EAD, "\xE2\xF2"}, {0x1EAE, "\xC3\xEC"}, {0x1EAF, "\xE3\xEC"}, {0x1EB0, "\xC3\xCC"},
    {0x1EB1, "\xE3\xCC"}, {0x1EB2, "\xC3\xD2"}, {0x1EB3, "\xE3\xD2"}, {0x1EB4, "\xC3\xDE"},
    {0x1EB5, "\xE3\xDE"}, {0x1EB6, "\xC3\xF2"}, {0x1EB7, "\xE3\xF2"}, {0x1EB8, "\x45\xF2"},
    {0x1EB9, "\x65\xF2"}, {0x1EBA, "\x45\xD2"}, {0x1EBB, "\x65\xD2"}, {0x1EBC, "\x45\xDE"},
    {0x1EBD, "\x65\xDE"}, {0x1EBE, "\xCA\xEC"}, {0x1EBF, "\xEA\xEC"}, {0x1EC0, "\xCA\xCC"},
    {0x1EC1, "\xEA\xCC"}, {0x1EC2, "\xCA\xD2"}, {0x1EC3, "\xEA\xD2"}, {0x1EC4, "\xCA\xDE"},
    {0x1EC5, "\xEA\xDE"}, {0x1EC6, "\xCA\xF2"}, {0x1EC7, "\xEA\xF2"}, {0x1EC8, "\x49\xD2"},
    {0x1EC9, "\x69\xD2"}, {0x1ECA, "\x49\xF2"}, {0x1ECB, "\x69\xF2"}, {0x1ECC, "\x4F\xF2"},
    {0x1ECD, "\x6F\xF2"}, {0x1ECE, "\x4F\xD2"}, {0x1ECF, "\x6F\xD2"}, {0x1ED0, "\xD4\xEC"},
    {0x1ED1, "\xF4\xEC"}, {0x1ED2, "\xD4\xCC"}, {0x1ED3, "\xF4\xCC"}, {0x1ED4, "\xD4\xD2"},
    {0x1ED5, "\xF4\xD2"}, {0x1ED6, "\xD4\xDE"}, {0x1ED7, "\xF4\xDE"}, {0x1ED8, "\xD4\xF2"},
    {0x1ED9, "\xF4\xF2"}, {0x1EDA, "\xD5\xEC"}, {0x1EDB, "\xF5\xEC"}, {0x1EDC, "\xD5\xCC"},
    {0x1EDD, "\xF5\xCC"}, {0x1EDE, "\xD5\xD2"}, {0x1EDF, "\xF5\xD2"}, {0x1EE0, "\xD5\xDE"},
    {0x1EE1, "\xF5\xDE"}, {0x1EE2, "\xD5\xF2"}, {0x1EE3, "\xF5\xF2"}, {0x1EE4, "\x55\xF2"},
    {0x1EE5, "\x75\xF2"}, {0x1EE6, "\x55\xD2"}, {0x1EE7, "\x75\xD2"}, {0x1EE8, "\xDD\xEC"},
    {0x1EE9, "\xFD\xEC"}, {0x1EEA, "\xDD\xCC"}, {0x1EEB, "\xFD\xCC"}, {0x1EEC, "\xDD\xD2"},
    {0x1EED, "\xFD\xD2"}, {0x1EEE, "\xDD\xDE"}, {0x1EEF, "\xFD\xDE"}, {0x1EF0, "\xDD\xF2"},
    {0x1EF1, "\xFD\xF2"}, {0x1EF2, "\x59\xCC"}, {0x1EF3, "\x79\xCC"}, {0x1EF4, "\x59\xF2"},
    {0x1EF5, "\x79\xF2"}, {0x1EF6, "\x59\xD2"}, {0x1EF7, "\x79\xD2"}, {0x1EF8, "\x59\xDE"},
    {0x1EF9, "\x79\xDE"}, {0x1FED, "\xA8\xCC"},
};
// The letter's byte comes first and its points follow. Most rows have one point, but U+FB2C and
// U+FB2D have two and take three bytes, so callers must use the view's length and not assume a
// pair. In those two the CC comes before D1 or D2, the canonical order of the marks.
constexpr StandIn kCp1255[] = {
    {0xFB1D, "\xE9\xC4"}, {0xFB1F, "\xD6\xC7"}, {0xFB2A, "\xF9\xD1"}, {0xFB2B, "\xF9\xD2"},
    {0xFB2C, "\xF9\xCC\xD1"}, {0xFB2D, "\xF9\xCC\xD2"}, {0xFB2E, "\xE0\xC7"}, {0xFB2F, "\xE0\xC8"},
    {0xFB30, "\xE0\xCC"}, {0xFB31, "\xE1\xCC"}, {0xFB32, "\xE2\xCC"}, {0xFB33, "\xE3\xCC"},
    {0xFB34, "\xE4\xCC"}, {0xFB35, "\xE5\xCC"}, {0xFB36, "\xE6\xCC"}, {0xFB38, "\xE8\xCC"},
    {0xFB39, "\xE9\xCC"}, {0xFB3A, "\xEA\xCC"}, {0xFB3B, "\xEB\xCC"}, {0xFB3C, "\xEC\xCC"},
    {0xFB3E, "\xEE\xCC"}, {0xFB40, "\xF0\xCC"}, {0xFB41, "\xF1\xCC"}, {0xFB43, "\xF3\xCC"},
    {0xFB44, "\xF4\xCC"}, {0xFB46, "\xF6\xCC"}, {0xFB47, "\xF7\xCC"}, {0xFB48, "\xF8\xCC"},
    {0xFB49, "\xF9\xCC"}, {0xFB4A, "\xFA\xCC"}, {0xFB4B, "\xE5\xC9"}, {0xFB4C, "\xE1\xCF"},
    {0xFB4D, "\xEB\xCF"}, {0xFB4E, "\xF4\xCF"},
};

// Ties a page's name to its rows. The span refers to the constant array above and carries its
// length, so arrays of different sizes fit in one index.
struct Entry {
    // Compared byte for byte, case included, so it must be spelt exactly as the page's Name()
    // returns it.
    std::string_view codePage;
    std::span<const StandIn> standIns;
};

// The count is written out: a sixth page needs it raised, or the initialiser does not compile. The
// order of the entries does not matter, as the lookup compares names one by one.
constexpr std::array<Entry, 5> kStandIns{{
    {"MACINTOSH", kMacRoman}, {"CP932", kCp932}, {"JOHAB", kJohab}, {"CP1258", kCp1258}, {"CP1255", kCp1255},
}};

}  // namespace

std::string_view StandInBytes(std::string_view codePage, char32_t character) {
    for (const Entry& entry : kStandIns) {
        if (entry.codePage != codePage) continue;
        // Finds the first row whose character is not below the one asked for. This relies on the
        // rows being in ascending order: a row added out of place could be missed, and could hide
        // others, without any error.
        const auto found = std::lower_bound(entry.standIns.begin(), entry.standIns.end(), character,
                                            [](const StandIn& standIn, char32_t c) { return standIn.character < c; });
        // The row found may be a later character's, so equality is checked, and the end is checked
        // first because it cannot be dereferenced. In CP932, U+2212 stops at its own row and gives
        // 81 7C; U+2213 stops at U+301C and gives nothing; U+FF5E runs to the end.
        return found != entry.standIns.end() && found->character == character ? found->bytes : std::string_view();
    }
    return {};
}

}  // namespace parlex
