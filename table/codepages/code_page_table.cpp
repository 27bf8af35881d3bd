/*
 * Converts text between a code page and UTF-8 with tables, and keeps one table per code page name
 * for the whole process. Decoding and comparing share ReadingAt, which decides whether one or two
 * bytes form the next character, so both split a text in the same way. Each has a version for
 * single-byte and one for double-byte pages, chosen once per text by whether the table has pairs.
 * Encoding works only from a table whose `encoded` part is filled, and gives up on the whole text
 * at the first character it cannot write.
 */
#include "code_page_table.h"

#include <cstring>
#include <map>
#include <mutex>

#include "utf8.h"

namespace parlex {
namespace {

// The reading of the character that starts at data[at] (a byte from 0x80), and its bytes.
template <bool kPairs>
const Utf8Of& ReadingAt(const ReadingTable& table, const unsigned char* data, std::size_t size, std::size_t at,
                        std::size_t& width) {
    // The single-byte version leaves this out altogether; its `pairs` is empty and must not be
    // indexed.
    if constexpr (kPairs) {
        // A lead byte at the very end of the text has no trail byte and is read alone.
        if (at + 1 < size) {
            // Same layout as ReadingTable::Pair: lead 81 with trail 60 is entry 1 * 256 + 0x60 =
            // 352.
            const Utf8Of& pair = table.pairs[(data[at] - 0x80u) * 256u + data[at + 1]];
            if (pair.size != 0) {
                width = 2;
                return pair;
            }
        }
    }
    width = 1;
    return table.single[data[at] - 0x80];
}

// Sized first, then each character stored whole: cheaper than appending character by
// character, which checks the room at every character.
template <bool kPairs>
std::string Decode(const ReadingTable& table, std::string_view bytes) {
    // Unsigned, because a plain char from 0x80 up can be negative and would break the comparisons
    // and the table index.
    const auto* const data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t count = bytes.size();
    std::size_t size = 0, width = 1;
    for (std::size_t at = 0; at < count; at += width) {
        // Reset for each character: ASCII does not go through ReadingAt, and a width of 2 left by
        // a pair would skip a byte.
        width = 1;
        size += data[at] < 0x80 ? 1 : ReadingAt<kPairs>(table, data, count, at, width).size;
    }
    std::string out(size + sizeof(Utf8Of::bytes), '\0');  // room for the last store
    char* to = out.data();
    for (std::size_t at = 0; at < count; at += width) {
        width = 1;
        if (data[at] < 0x80) {
            *to++ = static_cast<char>(data[at]);
            continue;
        }
        const Utf8Of& character = ReadingAt<kPairs>(table, data, count, at, width);
        // Copies all four bytes whatever the size; the next character overwrites the padding. For
        // A and a three-byte character the size is 4, and the second copy fills offsets 1 to 4,
        // one past the text but within the spare room.
        std::memcpy(to, character.bytes, sizeof(Utf8Of::bytes));
        to += character.size;
    }
    out.resize(size);
    return out;
}

// No text made: an import compares every row it may change this way, at half the cost of
// decoding each (parlex-bench's import figures).
template <bool kPairs>
bool DecodesTo(const ReadingTable& table, std::string_view bytes, std::string_view utf8) {
    const auto* const data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t count = bytes.size();
    std::size_t to = 0, width = 1;
    for (std::size_t at = 0; at < count; at += width) {
        width = 1;
        if (data[at] < 0x80) {
            if (to == utf8.size() || utf8[to] != static_cast<char>(data[at])) return false;
            ++to;
            continue;
        }
        const Utf8Of& character = ReadingAt<kPairs>(table, data, count, at, width);
        // `to` never passes utf8.size(), so the subtraction cannot wrap around.
        if (utf8.size() - to < character.size || std::memcmp(utf8.data() + to, character.bytes, character.size) != 0)
            return false;
        to += character.size;
    }
    // Text left over in `utf8` means the bytes were only a beginning of it.
    return to == utf8.size();
}

}  // namespace

Utf8Of Utf8OfText(std::string_view utf8) {
    Utf8Of entry;
    std::memcpy(entry.bytes, utf8.data(), std::min(utf8.size(), sizeof entry.bytes));
    entry.size = static_cast<std::uint8_t>(std::min(utf8.size(), sizeof entry.bytes));
    return entry;
}

Utf8Of Utf8OfCharacter(char32_t c) {
    std::string utf8;
    AppendUtf8(c, utf8);
    return Utf8OfText(utf8);
}

// The lock is held while `learn` runs, so a table is learnt once even if threads ask together;
// `learn` must not call back in here. A null result is kept too and not tried again.
std::shared_ptr<const ReadingTable> ReadingTableOf(std::string_view name,
                                                   const std::function<std::shared_ptr<const ReadingTable>()>& learn) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const ReadingTable>, std::less<>> tables;
    const std::lock_guard<std::mutex> lock(mutex);
    auto found = tables.find(name);
    if (found == tables.end()) found = tables.emplace(std::string(name), learn()).first;
    return found->second;
}

std::string DecodeByTable(const ReadingTable& table, std::string_view bytes) {
    return table.pairs.empty() ? Decode<false>(table, bytes) : Decode<true>(table, bytes);
}

bool DecodesToByTable(const ReadingTable& table, std::string_view bytes, std::string_view utf8) {
    return table.pairs.empty() ? DecodesTo<false>(table, bytes, utf8) : DecodesTo<true>(table, bytes, utf8);
}

// The caller must make sure `encoded` is filled, as Win32CodePage does before calling.
std::optional<std::string> EncodeByTable(const ReadingTable& table, std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        if (static_cast<unsigned char>(utf8[pos]) < 0x80) {
            out += utf8[pos++];
            continue;
        }
        // Two-byte sequences (Latin, Greek, Cyrillic, Hebrew, Arabic) read here; the rest
        // by NextCodePoint, whose call was a tenth of an import's time.
        const auto lead = static_cast<unsigned char>(utf8[pos]);
        std::size_t length = 2;
        std::optional<char32_t> cp;
        // For C3 A9 this gives 3 << 6 | 0x29 = 0xE9. Leads C0 and C1 are left to NextCodePoint,
        // which refuses them.
        if (lead >= 0xC2 && lead <= 0xDF && pos + 1 < utf8.size() && (utf8[pos + 1] & 0xC0) == 0x80)
            cp = static_cast<char32_t>((lead & 0x1F) << 6 | (utf8[pos + 1] & 0x3F));
        else
            cp = NextCodePoint(utf8.substr(pos), length);
        // The order matters: `encoded` has entries only up to U+FFFF, so the bound is tested
        // before the index.
        if (!cp || *cp >= 0x10000 || table.encoded[*cp] < 0) return std::nullopt;
        out += static_cast<char>(table.encoded[*cp]);
        pos += length;
    }
    return out;
}

}  // namespace parlex
