// Records what Windows makes of each code page of parlex, as the tables beside this file, for
// the code-page reference test. Built with mingw-w64 and run on Windows or under Wine by
// record.sh; writes one cpNUMBER.txt per code page into the current folder.
//
// A table has three parts, each a list of lines "FIRST VALUE" or "FIRST-LAST VALUE" in hex:
//   bytes       every byte 00..FF as MultiByteToWideChar with MB_ERR_INVALID_CHARS reads it alone
//   pairs       every pair of a lead byte (one IsDBCSLeadByteEx names) and any byte, read alike
//   characters  every BMP character but the surrogates as WideCharToMultiByte with
//               WC_NO_BEST_FIT_CHARS writes it, one or two bytes as one hex number
// VALUE is "-" where Windows refuses, else the character (or bytes); a range holds consecutive
// keys whose values are consecutive too. A pair that reads as more than one character lists
// them joined by ",".
// normalization.txt holds, for the test's "up to canonical equivalence", each BMP character
// (but the Hangul syllables, which decompose by rule) whose NormalizeString NormalizationD
// differs from it, under "canonical", and each whose NormalizationKD differs from its
// NormalizationD, under "compatibility": "CHARACTER DECOMPOSITION", joined by ",".

#include <windows.h>
#include <winnls.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Page {
    unsigned number;
    const char* name;  // as parlex names it
};

constexpr Page kPages[] = {
    {1252, "WINDOWS-1252"}, {10000, "MACINTOSH"}, {932, "CP932"}, {949, "CP949"}, {1361, "JOHAB"},
    {936, "CP936"},         {950, "CP950"},       {1253, "CP1253"}, {1254, "CP1254"}, {1258, "CP1258"},
    {1255, "CP1255"},       {1256, "CP1256"},     {1257, "CP1257"}, {1251, "CP1251"}, {874, "CP874"},
    {1250, "CP1250"},       {437, "CP437"},
};

constexpr long kRefused = -1;
constexpr long kSeveral = -2;  // more than one character: written out alone, never in a range

// Lines of "key value", runs of consecutive keys with consecutive values joined.
class Runs {
public:
    Runs(std::FILE* out, int keyDigits) : out_(out), keyDigits_(keyDigits) {}
    ~Runs() { Flush(); }

    void Add(long key, long value, int valueDigits, const std::string& several = {}) {
        const bool extends = count_ > 0 && value != kSeveral && key == first_ + count_ &&
                             valueDigits == valueDigits_ &&
                             (value == kRefused ? firstValue_ == kRefused : firstValue_ >= 0 && value == firstValue_ + count_);
        if (extends) {
            ++count_;
            return;
        }
        Flush();
        first_ = key;
        firstValue_ = value;
        valueDigits_ = valueDigits;
        several_ = several;
        count_ = 1;
    }

private:
    void Flush() {
        if (count_ == 0) return;
        std::fprintf(out_, "%0*lX", keyDigits_, first_);
        if (count_ > 1) std::fprintf(out_, "-%0*lX", keyDigits_, first_ + count_ - 1);
        if (firstValue_ == kRefused) std::fprintf(out_, " -\n");
        else if (firstValue_ == kSeveral) std::fprintf(out_, " %s\n", several_.c_str());
        else std::fprintf(out_, " %0*lX\n", valueDigits_, firstValue_);
        count_ = 0;
    }

    std::FILE* out_;
    int keyDigits_;
    long first_ = 0, firstValue_ = 0, count_ = 0;
    int valueDigits_ = 0;
    std::string several_;
};

// The characters `bytes` read as, as code points; empty when Windows refuses them.
std::vector<unsigned long> Read(unsigned page, const char* bytes, int size) {
    wchar_t units[8];
    const int count = MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, bytes, size, units, 8);
    std::vector<unsigned long> characters;
    for (int i = 0; i < count; ++i) {
        unsigned long c = units[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < count) c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
        characters.push_back(c);
    }
    return characters;
}

void AddRead(Runs& runs, long key, const std::vector<unsigned long>& characters) {
    if (characters.empty()) return runs.Add(key, kRefused, 0);
    if (characters.size() == 1) return runs.Add(key, static_cast<long>(characters[0]), characters[0] > 0xFFFF ? 5 : 4);
    std::string several;
    char hex[16];
    for (unsigned long c : characters) {
        std::snprintf(hex, sizeof hex, "%s%04lX", several.empty() ? "" : ",", c);
        several += hex;
    }
    runs.Add(key, kSeveral, 0, several);
}

bool Record(const Page& page) {
    CPINFO info;
    if (!GetCPInfo(page.number, &info)) return false;
    char fileName[32];
    std::snprintf(fileName, sizeof fileName, "cp%u.txt", page.number);
    std::FILE* out = std::fopen(fileName, "wb");
    if (!out) return false;
    std::fprintf(out, "# Windows code page %u, parlex's %s\nbytes\n", page.number, page.name);
    {
        Runs runs(out, 2);
        for (int b = 0; b < 0x100; ++b) {
            const char byte = static_cast<char>(b);
            AddRead(runs, b, Read(page.number, &byte, 1));
        }
    }
    std::fprintf(out, "pairs\n");
    {
        Runs runs(out, 4);
        for (int lead = 0x80; lead < 0x100; ++lead) {
            if (!IsDBCSLeadByteEx(page.number, static_cast<BYTE>(lead))) continue;
            for (int trail = 0; trail < 0x100; ++trail) {
                const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                AddRead(runs, lead << 8 | trail, Read(page.number, pair, 2));
            }
        }
    }
    std::fprintf(out, "characters\n");
    {
        Runs runs(out, 4);
        for (long c = 0; c < 0x10000; ++c) {
            if (c >= 0xD800 && c < 0xE000) continue;
            const wchar_t unit = static_cast<wchar_t>(c);
            char bytes[8];
            BOOL usedDefault = FALSE;
            const int size = WideCharToMultiByte(page.number, WC_NO_BEST_FIT_CHARS, &unit, 1, bytes, sizeof bytes, nullptr,
                                                 &usedDefault);
            if (size <= 0 || size > 2 || usedDefault) {
                runs.Add(c, kRefused, 0);
                continue;
            }
            long value = static_cast<unsigned char>(bytes[0]);
            if (size == 2) value = value << 8 | static_cast<unsigned char>(bytes[1]);
            runs.Add(c, value, size * 2);
        }
    }
    return std::fclose(out) == 0;
}

std::string Hex(const wchar_t* units, int count) {
    std::string hex;
    char unit[8];
    for (int i = 0; i < count; ++i) {
        std::snprintf(unit, sizeof unit, "%s%04X", hex.empty() ? "" : ",", static_cast<unsigned>(units[i]));
        hex += unit;
    }
    return hex;
}

bool RecordNormalization() {
    std::FILE* out = std::fopen("normalization.txt", "wb");
    if (!out) return false;
    std::fprintf(out, "# Windows' NormalizeString, NormalizationD and NormalizationKD\n");
    for (const NORM_FORM form : {NormalizationD, NormalizationKD}) {
        std::fprintf(out, "%s\n", form == NormalizationD ? "canonical" : "compatibility");
        for (long c = 0; c < 0x10000; ++c) {
            if ((c >= 0xD800 && c < 0xE000) || (c >= 0xAC00 && c <= 0xD7A3)) continue;
            const wchar_t unit = static_cast<wchar_t>(c);
            wchar_t decomposed[32], canonical[32];
            const int size = NormalizeString(form, &unit, 1, decomposed, 32);
            const int canonicalSize = NormalizeString(NormalizationD, &unit, 1, canonical, 32);
            if (size <= 0 || canonicalSize <= 0) continue;  // not a character Windows normalizes
            const std::string mapped = Hex(decomposed, size);
            if (mapped != (form == NormalizationD ? Hex(&unit, 1) : Hex(canonical, canonicalSize)))
                std::fprintf(out, "%04lX %s\n", c, mapped.c_str());
        }
    }
    return std::fclose(out) == 0;
}

}  // namespace

int main() {
    if (!RecordNormalization()) {
        std::fprintf(stderr, "normalization: not written\n");
        return 1;
    }
    for (const Page& page : kPages) {
        if (!Record(page)) {
            std::fprintf(stderr, "code page %u: not available\n", page.number);
            return 1;
        }
    }
    return 0;
}
