/*
 * Maps a charset number to a code page name, and that name to its Windows number, by linear search
 * of one constant table.
 */
#include "code_page_names.h"

#include <array>

#include "code_page.h"

namespace parlex {
namespace {

struct CodePageNumber {
    int number;
    // Goes to iconv_open and is compared exactly with the lists in code_page_iconv.cpp, so the
    // spelling must match there.
    std::string_view name;
    unsigned windows;
};

// One per number of the CharsetNameTable; the first entry stands for every other number.
constexpr std::array<CodePageNumber, 19> kCodePages{{
    {0, "WINDOWS-1252", 1252}, {1, "WINDOWS-1252", 1252}, {2, "WINDOWS-1252", 1252}, {77, "MACINTOSH", 10000},
    {128, "CP932", 932},       {129, "CP949", 949},       {130, "JOHAB", 1361},      {134, "CP936", 936},
    {136, "CP950", 950},       {161, "CP1253", 1253},     {162, "CP1254", 1254},     {163, "CP1258", 1258},
    {177, "CP1255", 1255},     {178, "CP1256", 1256},     {186, "CP1257", 1257},     {204, "CP1251", 1251},
    {222, "CP874", 874},       {238, "CP1250", 1250},     {255, "CP437", 437},
}};

}  // namespace

std::string_view CodePageNameFor(int charsetNumber) {
    for (const auto& entry : kCodePages)
        if (entry.number == charsetNumber) return entry.name;
    return kCodePages[0].name;
}

// Charsets 0, 1 and 2 share a name and the first match wins, so entries of one name must agree on
// `windows`; an unknown name gives 1252.
unsigned WindowsCodePageNumber(std::string_view name) {
    for (const auto& entry : kCodePages)
        if (entry.name == name) return entry.windows;
    return kCodePages[0].windows;
}

}  // namespace parlex
