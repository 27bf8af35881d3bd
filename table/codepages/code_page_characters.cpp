/*
 * Builds tables from bytes to characters once per code page name, then decodes text by lookup
 * without calling the CodePage again. Single bytes have one table; a double-byte page also has one
 * for pairs, and Decode takes its simpler path when that one is empty. Undefined bytes and C1
 * controls read as kReplacementCharacter, and Decode reports how many bytes they cover and where
 * the first lies.
 */
#include "code_page_characters.h"

#include <map>
#include <mutex>

#include "code_page_layout.h"
#include "utf8.h"

namespace parlex {
namespace {

// The first character of a byte's or pair's reading; a C1 control character is no character a
// translator types (Windows passes the bytes it leaves undefined through as them), so it
// counts as undefined.
char32_t FirstCharacter(const std::string& utf8) {
    if (utf8.empty()) return kReplacementCharacter;
    std::size_t at = 0;
    const char32_t character = ReadCodePoint(utf8, at);
    return IsC1Control(character) ? kReplacementCharacter : character;
}

}  // namespace

std::shared_ptr<const CodePageCharacters> CodePageCharacters::Of(const CodePage& codePage) {
    // The lock is held while a table is built, so two threads asking for the same name cannot both
    // build it.
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const CodePageCharacters>, std::less<>> learnt;
    const std::lock_guard lock(mutex);
    auto found = learnt.find(codePage.Name());
    if (found == learnt.end())
        found = learnt.emplace(std::string(codePage.Name()), std::make_shared<const CodePageCharacters>(codePage)).first;
    return found->second;
}

CodePageCharacters::CodePageCharacters(const CodePage& codePage) : name_(codePage.Name()) {
    for (int b = 0; b < 256; ++b)
        single_[b] = b < 0x80 ? static_cast<char32_t>(b) : FirstCharacter(codePage.DecodeToUtf8(std::string(1, static_cast<char>(b))));
    const std::shared_ptr<const CodePageLayout> layout = CodePageLayout::Of(codePage);
    if (!layout->IsDoubleByte()) return;
    pairs_.assign(128 * 256, kNoPair);
    for (int lead = 0x80; lead < 0x100; ++lead) {
        for (int trail = 0; trail < 0x100; ++trail) {
            const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
            // kNoPair leaves the two bytes to be read separately, while kReplacementCharacter
            // marks a pair that is one character but undefined. Lead 0x81 with trail 0x40 lies at
            // 1 * 256 + 64 = 320.
            if (layout->CharacterWidth(pair, 0) == 2)
                pairs_[static_cast<std::size_t>((lead - 0x80) * 256 + trail)] = FirstCharacter(codePage.DecodeToUtf8(pair));
        }
    }
}

void CodePageCharacters::Decode(std::string_view bytes, DecodedText& out) const {
    out.characters.resize(bytes.size());  // at most one character per byte
    char32_t* const begin = out.characters.data();
    char32_t* next = begin;
    out.undefinedBytes = 0;
    out.firstUndefined = std::string_view::npos;
    const auto* const data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (pairs_.empty()) {
        // One table lookup per byte; where the first undefined byte is, is looked for only
        // in the rare text that has one.
        for (std::size_t at = 0; at < bytes.size(); ++at) {
            const char32_t character = single_[data[at]];
            out.undefinedBytes += character == kReplacementCharacter;
            *next++ = character;
        }
        // One byte makes one character here, so the index found is also the byte offset; a count
        // above zero guarantees that the search ends.
        for (std::size_t at = 0; out.undefinedBytes > 0 && out.firstUndefined == std::string_view::npos; ++at)
            if (begin[at] == kReplacementCharacter) out.firstUndefined = at;
        return;
    }
    const auto undefined = [&](std::size_t at, std::size_t width) {
        // Must come before the count grows, since a zero count is what marks the first.
        if (out.undefinedBytes == 0) out.firstUndefined = at;
        out.undefinedBytes += width;
    };
    for (std::size_t at = 0; at < bytes.size();) {
        const unsigned char lead = data[at];
        // A lead byte at the very end has no trail to pair with and is read alone.
        if (lead >= 0x80 && at + 1 < bytes.size()) {
            const char32_t paired = pairs_[(lead - 0x80u) * 256u + data[at + 1]];
            if (paired != kNoPair) {
                if (paired == kReplacementCharacter) undefined(at, 2);
                *next++ = paired;
                at += 2;
                continue;
            }
        }
        const char32_t character = single_[lead];
        if (character == kReplacementCharacter) undefined(at, 1);
        *next++ = character;
        ++at;
    }
    // Three bytes holding one pair and one single byte leave two characters.
    out.characters.resize(static_cast<std::size_t>(next - begin));
}

}  // namespace parlex
