#pragma once
// A search text compiled into the bytes of one code page, so that a column is searched as
// bytes: no cell is decoded. A match is what the translator would see as one: it starts on a
// character boundary (a trail byte of a double-byte character never starts one); with
// "Match case" off a letter matches each of its cases (FoldCase), with "Match accents" off each
// of its accented forms and its base letter (FoldAccent), that the code page holds in as many
// bytes as the typed one; with "Whole words" a match that begins (ends) with a word character
// has none just before (after) it (IsWordCharacter).
//
// Known limit: CP1258 can store a Vietnamese letter precomposed or as base letter and
// combining mark, which read alike; a match needs the spelling the code page's encoder makes
// (precomposed where the code page has the letter), and a base letter also matches in front
// of a combining mark.

#include <array>
#include <bitset>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "code_page.h"
#include "code_page_layout.h"
#include "byte_groups.h"

namespace parlex {

struct PatternOptions {
    bool matchCase = false;
    bool matchAccents = true;
    bool wholeWords = false;
};

class TextPattern {
public:
    static constexpr std::size_t npos = std::string_view::npos;

    // Matches nothing.
    TextPattern() = default;
    // `needle` is UTF-8 as typed. `codePage` is only used here, not kept.
    TextPattern(std::string_view needle, const PatternOptions& options, const CodePage& codePage);

    // False for an empty needle, and for one holding a character that the code page cannot
    // hold in any case: then no text of the column can match.
    bool CanMatch() const { return length_ != 0; }
    // Bytes of every match.
    std::size_t Length() const { return length_; }

    // Offset of the first match in `text`, or npos.
    std::size_t Find(std::string_view text) const;
    // Offsets of all matches, left to right, none overlapping the one before.
    std::vector<std::size_t> FindAll(std::string_view text) const;

private:
    // One character of the needle: the encodings that match it, all of one length.
    struct Character {
        std::size_t offset;
        std::vector<std::string> forms;
    };
    void AddCharacter(std::vector<std::string> forms);
    void Compile();
    // The character boundary reached so far in a text, and the one before it.
    struct Walk {
        std::size_t boundary = 0;
        std::size_t previous = 0;
    };
    // The first match at or after `from`; `walk` is at or before `from`, moved on as
    // boundaries are checked.
    std::size_t FindFrom(std::string_view text, std::size_t from, Walk& walk) const;
    bool WindowMatches(std::string_view text, std::size_t at, Walk& walk) const;
    bool CharactersMatch(const char* at) const;
    // Whole words: no word character goes on the match at either of its word-character ends.
    bool AtWordEdges(std::string_view text, std::size_t at, Walk& walk) const;

    std::shared_ptr<const CodePageLayout> layout_;
    std::vector<Character> characters_;
    std::size_t length_ = 0;
    std::vector<std::bitset<256>> accepted_;  // the bytes each byte of a match may be
    bool checkBoundaries_ = false;             // double-byte code page
    bool checkCharacters_ = false;             // some two-byte character has forms the byte sets mix up
    // Whole words: the match begins / ends with a word character.
    bool wordStart_ = false;
    bool wordEnd_ = false;
    // The first and the last byte of a match, tested at 16 window starts at once.
    struct Anchor {
        std::size_t offset = 0;
        ByteGroups groups;
    };
    std::array<Anchor, 2> anchors_;
    bool vectorAnchors_ = false;
};

}  // namespace parlex
