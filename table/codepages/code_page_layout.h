#pragma once
// What a byte search needs to know of a code page, learnt from the code page's own decoding,
// so that it holds for any CodePage implementation: where characters start in a double-byte
// text, which encodings are one letter in its cases or with its accents, and which characters
// make words.

#include <bitset>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "code_page.h"

namespace parlex {

// What a search leaves aside when it compares letters.
enum class LetterFold { Case, Accents, CaseAndAccents };
// FoldCase, FoldAccent or both.
char32_t Folded(char32_t c, LetterFold fold);

class CodePageLayout {
public:
    // The layout of `codePage`, derived on first use and then shared by every code page of
    // that name for the rest of the process. Deriving decodes every byte pair once (65,536
    // for a double-byte code page, 256 for a single-byte one), so it is done once and shared.
    // Safe to call from several threads, as long as each passes a CodePage object of its own.
    static std::shared_ptr<const CodePageLayout> Of(const CodePage& codePage);

    explicit CodePageLayout(const CodePage& codePage);

    // Some byte pair reads as one character.
    bool IsDoubleByte() const { return doubleByte_; }

    // Bytes of the character that starts at text[at]: 2 for a lead byte and a trail byte that
    // the code page reads together, otherwise 1 (a lone or mismatched lead byte reads as one
    // replacement character, and the byte after it starts the next character).
    std::size_t CharacterWidth(std::string_view text, std::size_t at) const {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x80 || at + 1 >= text.size()) return 1;
        return wideTrails_[lead - 0x80][static_cast<unsigned char>(text[at + 1])] ? 2 : 1;
    }

    // The encodings (one character each) of every character of the code page whose
    // Folded(c, fold) is `folded`: single bytes first, then pairs, each in byte order. Empty
    // when the code page holds no letter that folds to `folded` from another form.
    std::span<const std::string> Forms(char32_t folded, LetterFold fold) const;

    // The character that starts at text[at] (CharacterWidth bytes) is a word character
    // (IsWordCharacter).
    bool IsWordCharacterAt(std::string_view text, std::size_t at) const {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (CharacterWidth(text, at) == 1) return wordBytes_[lead];
        return wordPairs_[lead - 0x80][static_cast<unsigned char>(text[at + 1])];
    }

private:
    bool doubleByte_ = false;
    std::bitset<256> wideTrails_[128];  // by lead byte 0x80..0xFF
    std::bitset<256> wordBytes_;
    std::bitset<256> wordPairs_[128];  // by lead byte 0x80..0xFF
    std::unordered_map<char32_t, std::vector<std::string>> forms_[3];  // by LetterFold
};

}  // namespace parlex
