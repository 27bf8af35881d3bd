#pragma once
// Conversion between a column's 8-bit cell bytes and Unicode (UTF-8), per character-set number.
// Cells always keep their bytes: this is for showing a cell and for storing what a user typed.
// Implemented on the Windows API on Windows (code_page_win32.cpp) and on glibc iconv elsewhere
// (code_page_iconv.cpp), which reads and writes as Windows does; the code-page reference test
// holds both to Windows' own conversions.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace parlex {

struct EncodeResult {
    std::string bytes;                  // complete only when `unencodable` is empty
    std::vector<char32_t> unencodable;  // every character the code page cannot hold, in order
    bool ok() const { return unencodable.empty(); }
};

class CodePage {
public:
    virtual ~CodePage() = default;
    // Never fails: a byte (or incomplete sequence) the code page lacks becomes U+FFFD. Bytes
    // that Windows passes through as C1 control characters read as those.
    virtual std::string DecodeToUtf8(std::string_view bytes) const = 0;
    // DecodeToUtf8(bytes) == utf8, without making the decoded text where the code page can
    // compare as it decodes (an import compares every row it may change).
    virtual bool DecodesTo(std::string_view bytes, std::string_view utf8) const { return DecodeToUtf8(bytes) == utf8; }
    // Never substitutes: characters that cannot be held are reported, not replaced, and a
    // character is stored only as bytes that read back as it. The exceptions are the stand-ins
    // (code_page_stand_ins.h), stored as bytes that Windows reads as the same text: CP932 stores
    // U+301C, U+2016, U+2212, U+00A2, U+00A3 and U+00AC as the bytes of its forms of them
    // (U+FF5E, U+2225, U+FF0D, U+FFE0, U+FFE1, U+FFE2), and so on.
    // Invalid UTF-8 input is reported as U+FFFD entries.
    virtual EncodeResult EncodeFromUtf8(std::string_view utf8) const = 0;
    // Name of the code page, e.g. "CP1251".
    virtual std::string_view Name() const = 0;
};

// The code page of a character-set number of the CharsetNameTable; numbers outside the
// table (and 0, 1, 2) give WINDOWS-1252. Never returns null.
std::unique_ptr<CodePage> MakeCodePage(int charsetNumber);

// The code-page name a character-set number maps to.
std::string_view CodePageNameFor(int charsetNumber);

}  // namespace parlex
