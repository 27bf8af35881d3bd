#pragma once
// A code page read through tables: how it reads each byte and each pair of a lead and a trail
// byte, and (single-byte code pages) how it writes each character, learnt once per process
// from the implementation's own conversions. Reading a text is then a table lookup a character
// rather than a conversion call a text, which costs a call or three a text (parlex-bench's
// "import XLIFF, every text new" shows it); the window decodes the visible cells on every paint.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parlex {

// One character's UTF-8, padded, so that it is copied with one fixed-size store.
struct Utf8Of {
    char bytes[4] = {};
    std::uint8_t size = 0;
};

// The UTF-8 of `utf8` (at most 4 bytes) or of `c`.
Utf8Of Utf8OfText(std::string_view utf8);
Utf8Of Utf8OfCharacter(char32_t c);

struct ReadingTable {
    std::array<Utf8Of, 0x80> single;  // UTF-8 of bytes 0x80..0xFF alone, U+FFFD where undefined
    // Double-byte code pages: 128 lead bytes x 256 trail bytes read together, size 0 where they
    // are not (the lead byte then reads alone and the trail byte starts the next character).
    std::vector<Utf8Of> pairs;
    // Single-byte code pages: a BMP character's byte; -1: none.
    std::vector<std::int16_t> encoded;

    Utf8Of& Pair(unsigned lead, unsigned trail) { return pairs[(lead - 0x80) * 256 + trail]; }
};

// The table of the code page `name`, learnt by `learn` on first use and shared from then on
// (null when `learn` gives null). Safe to call from several threads.
std::shared_ptr<const ReadingTable> ReadingTableOf(std::string_view name,
                                                   const std::function<std::shared_ptr<const ReadingTable>()>& learn);

// Bytes below 0x80 read as themselves.
std::string DecodeByTable(const ReadingTable& table, std::string_view bytes);
// DecodeByTable(table, bytes) == utf8, without making the decoded text.
bool DecodesToByTable(const ReadingTable& table, std::string_view bytes, std::string_view utf8);
// A single-byte code page's bytes of `utf8`; nothing when a character is not in the table.
std::optional<std::string> EncodeByTable(const ReadingTable& table, std::string_view utf8);

}  // namespace parlex
