/*
 * Reads, writes and checks UTF-8 one code point at a time. NextCodePoint holds the rules for what
 * is well formed; ReadCodePoint, WellFormedUtf8Length and EscapeControlCharacters build on it and
 * differ in what they do with an ill-formed start: replace it, stop there, or pass over one byte.
 * AppendUtf8 is the opposite direction and writes only well-formed sequences.
 */
#include "utf8.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace parlex {

// Length of the UTF-8 sequence at the start of `s` and its code point, or nothing for an
// ill-formed start; `length` is then the maximal ill-formed part to skip (at least 1).
std::optional<char32_t> NextCodePoint(std::string_view s, std::size_t& length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    length = 1;
    if (lead < 0x80) return lead;
    std::size_t need;
    char32_t cp;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    // C0 and C1 are missing because they could only begin overlong forms; 80 to BF are
    // continuation bytes, and F5 and up would pass U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 3;
        cp = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 4;
        cp = lead & 0x07;
        // A second byte below 90 would spell a code point under U+10000, which has a shorter form.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
    } else {
        return std::nullopt;
    }
    // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
    for (std::size_t i = 1; i < need; ++i) {
        if (i >= s.size()) return std::nullopt;
        const unsigned char b = byte(i);
        if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF)) return std::nullopt;
        cp = (cp << 6) | (b & 0x3F);
        // Raised only once the byte is accepted, so on failure the offending byte is not counted:
        // E2 82 41 gives 2, and the 41 can be read next as a letter.
        length = i + 1;
    }
    return cp;
}

char32_t ReadCodePoint(std::string_view text, std::size_t& at) {
    std::size_t length;
    const std::optional<char32_t> codePoint = NextCodePoint(text.substr(at), length);
    // Moves one byte on failure and not by `length`, so E2 82 41 reads as two U+FFFD and then A.
    at += codePoint ? length : 1;
    return codePoint.value_or(kReplacementCharacter);
}

void AppendUtf8(char32_t codePoint, std::string& out) {
    // Surrogates and values beyond U+10FFFF have no UTF-8 form, so U+FFFD is written for them.
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) codePoint = kReplacementCharacter;
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

std::size_t WellFormedUtf8Length(std::string_view bytes) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    std::size_t at = 0;
    while (at < bytes.size()) {
        // Runs of ASCII, the bulk of most texts, eight bytes at a time.
        std::uint64_t block;
        // The mask picks the top bit of each byte, so byte order does not matter, and memcpy
        // allows any alignment. With fewer than eight bytes left the copy is skipped, as it would
        // read past the end.
        if (bytes.size() - at >= 8 && (std::memcpy(&block, bytes.data() + at, 8), (block & 0x8080808080808080ULL) == 0)) {
            at += 8;
            continue;
        }
        // ASCII between other characters, and two-byte sequences (Cyrillic, Greek, Latin
        // accents), without the general decoder.
        if (byte(at) < 0x80) {
            ++at;
            continue;
        }
        if (at + 1 < bytes.size() && byte(at) >= 0xC2 && byte(at) <= 0xDF && (byte(at + 1) & 0xC0) == 0x80) {
            at += 2;
            continue;
        }
        std::size_t length = 0;
        // `at` is still at the start of the bad sequence, which is the offset to return; a
        // sequence cut off by the end counts as bad.
        if (!NextCodePoint(bytes.substr(at), length)) return at;
        at += length;
    }
    return at;
}

std::string EscapeControlCharacters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const auto escape = [&out](const char* form, unsigned value) {
        char written[8];
        std::snprintf(written, sizeof written, form, value);
        out += written;
    };
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        // Tab and line feed are escaped as well, so the result stays on one line.
        if (byte < 0x20 || byte == 0x7F) {
            escape("\\x%02x", byte);
            ++at;
            continue;
        }
        if (byte < 0x80) {
            out += text[at++];
            continue;
        }
        std::size_t length = 0;
        const std::optional<char32_t> codePoint = NextCodePoint(text.substr(at), length);
        if (!codePoint) {
            // Only this byte is dealt with and the next is looked at afresh: in E2 82 41 the E2 is
            // kept, 82 becomes \x82 and A follows.
            if (byte <= 0x9F) escape("\\x%02x", byte);
            else out += text[at];
            ++at;
            continue;
        }
        if (*codePoint <= 0x9F) escape("\\u%04x", static_cast<unsigned>(*codePoint));
        else out.append(text.substr(at, length));
        at += length;
    }
    return out;
}

}  // namespace parlex
