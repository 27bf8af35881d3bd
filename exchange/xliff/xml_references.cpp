/*
 * Scans a text for references and replaces each with the UTF-8 bytes of its character, or stops at
 * the first one it cannot resolve. The scan finds a '&' and its ';', has the name between them
 * looked up as a number or as one of five entities, and encodes the code point found. Given no
 * output string, the same scan only checks the text. Nothing is kept between calls.
 */
#include "xml_references.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <utility>

namespace parlex::exchange {
namespace {

constexpr std::array<std::pair<std::string_view, char>, 5> kEntities = {
    {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"apos", '\''}, {"quot", '"'}}};

// XML 1.0's Char: what a character reference may name.
bool IsXmlCharacter(std::uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Expects a code point IsXmlCharacter has passed, so surrogates and values past 0x10FFFF do not
// arrive here. U+20AC, for one, takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::uint32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The character `name` (what stands between '&' and ';') stands for; nothing when none.
std::optional<std::uint32_t> Referenced(std::string_view name) {
    if (name.starts_with('#')) {
        // Only a lowercase 'x' marks hex; after an uppercase one the decimal parse stops at the
        // letter and the name is refused.
        const bool hex = name.size() > 1 && name[1] == 'x';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        std::uint32_t c = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), c, hex ? 16 : 10);
        // from_chars stops quietly at the first character that is no digit, so the end check is
        // what refuses "#12a"; a number too big for 32 bits comes back as an error.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || !IsXmlCharacter(c))
            return std::nullopt;
        return c;
    }
    for (const auto& [entity, c] : kEntities)
        if (name == entity) return static_cast<unsigned char>(c);
    return std::nullopt;
}

}  // namespace

std::optional<ReferenceError> DecodeReferences(std::string_view text, std::string* decoded) {
    for (std::size_t done = 0;;) {
        const std::size_t amp = text.find('&', done);
        if (decoded) decoded->append(text, done, amp == std::string_view::npos ? std::string_view::npos : amp - done);
        if (amp == std::string_view::npos) return std::nullopt;
        // A ';' further away than a long name ends no reference that began here.
        const std::string_view rest = text.substr(amp + 1, 64);
        const std::size_t semicolon = rest.find(';');
        if (semicolon == std::string_view::npos || rest.substr(0, semicolon).find_first_of(" \t\r\n&<") != std::string_view::npos)
            return ReferenceError{amp, "a '&' that begins no reference (\"&amp;\" writes one)"};
        const std::string_view name = rest.substr(0, semicolon);
        const std::optional<std::uint32_t> c = Referenced(name);
        if (!c) {
            const bool numeric = name.starts_with('#');
            return ReferenceError{amp, numeric ? "&" + std::string(name) + "; is not a character XML holds"
                                               : "the entity &" + std::string(name) + "; is not defined"};
        }
        if (decoded) AppendUtf8(*c, *decoded);
        // Continues behind the ';', so decoded output is never scanned again: "&amp;lt;" yields
        // the text "&lt;", not '<'.
        done = amp + 1 + semicolon + 1;
    }
}

}  // namespace parlex::exchange
