#pragma once
// Where glibc's iconv converts otherwise than Windows, which made the files parlex reads: the
// iconv code pages follow these, so that a file reads and writes on Linux as it does on Windows.
// Taken from Windows' own conversions: the code-page reference test names every case in which
// glibc differs from Windows' tables, and each fix here is one such case (another glibc that
// converts otherwise shows there as failing cases).

#include <cstdint>
#include <span>
#include <string_view>

namespace parlex {

// The codes first..last (each a byte, or lead << 8 | trail) that Windows reads as the characters
// from `character` on, one each; undefined, all of them, where `character` is U+FFFD.
struct CodeRange {
    std::uint16_t first, last;
    char32_t character;
};

// A character that Windows writes as other bytes than glibc does, both reading back as it.
struct WindowsBytes {
    char32_t character;
    std::string_view bytes;
};

// A character that glibc's decoder joins from a letter and a mark that are not canonically that
// character; Windows reads the bytes as the letter and the mark (`apart`, UTF-8).
struct MisjoinedLetter {
    std::string_view joined;  // UTF-8
    std::string_view apart;
};

struct IconvFixes {
    std::span<const CodeRange> reads;       // in order of codes
    std::span<const WindowsBytes> writes;
    std::span<const MisjoinedLetter> joins;
};

// The fixes of the code page named `codePage` (as CodePage::Name() gives it).
IconvFixes IconvFixesFor(std::string_view codePage);

}  // namespace parlex
