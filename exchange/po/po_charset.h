#pragma once
// Internal to the PO reader: a PO file in another charset than UTF-8 is converted to UTF-8 with
// the engine's code pages before libgettextpo reads it, so that the library needs no iconv
// (Windows has none) and reads multibyte charsets with the lexer it has for UTF-8.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "io_result.h"

namespace parlex::exchange {

// The charset the header of the PO text `head` names (its entry with msgid ""): as the
// file has it, e.g. "windows-1251"; empty when `head` has no header with a charset.
std::string HeaderCharsetIn(std::string_view head);

// UTF-8 or ASCII, by any of their usual spellings.
bool IsUtf8CharsetName(std::string_view name);

// `bytes` in UTF-8, read in `charset` (the code page names and their usual aliases:
// WINDOWS-1251 or CP1251, SHIFT_JIS or CP932, GBK, BIG5, EUC-KR, MACINTOSH, ...;
// ISO-8859-1; UTF-8 and ASCII as they are). Nothing when the charset is not one of them
// (`*known` false) or when `bytes` are not a text in it (`*known` true, `*badLine` the
// first line that is not, 1-based). Never substitutes.
std::optional<std::string> PoTextToUtf8(std::string_view bytes, std::string_view charset, bool* known,
                                        std::size_t* badLine);

// The file a PO reader hands libgettextpo in place of `path`: a temporary UTF-8 copy where
// the file is in another charset (and on Windows always, as the library opens files by
// 8-bit names), removed with this object; else empty, and `path` itself is read.
class Utf8PoCopy {
public:
    Utf8PoCopy() = default;
    Utf8PoCopy(const Utf8PoCopy&) = delete;
    Utf8PoCopy& operator=(const Utf8PoCopy&) = delete;
    ~Utf8PoCopy();
    // Fails ("PATH: the header names the charset "X", which is not known", or
    // "PATH:LINE: the bytes are not valid X", with `*errorLine`) or makes the copy if needed.
    IoResult Make(const std::string& path, std::size_t* errorLine);
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace parlex::exchange
