/*
 * Cuts decoded text into the tokens that the scoring and the placeholder refit compare.
 * MatchTokens goes through the text once, with one cursor into the highlight spans and one into
 * the accelerator marks, so both lists must be in ascending order. Ordinary characters gather in a
 * pending word, which is flushed when something other than an accelerator mark interrupts it.
 */
#include "match_tokens.h"

#include "text_checks.h"
#include "text_highlight.h"
#include "utf8.h"
#include "word_characters.h"

namespace parlex::memory {
namespace {

// Scripts written without blanks between words: each character is a token of its own.
bool StandsAlone(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF66 && c <= 0xFF9F) || c >= 0x20000;
}

bool IsSeparator(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x00A0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200A);
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    // A code point takes at least one byte, so the byte count is room enough.
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) out += ReadCodePoint(text, at);
    return out;
}

std::vector<MatchToken> MatchTokens(std::u32string_view text) {
    std::vector<MatchToken> tokens;
    const std::vector<HighlightSpan> spans = HighlightSpans(text);
    const std::vector<std::size_t> marks = AcceleratorMarks(text);
    std::size_t span = 0, mark = 0;
    std::u32string word;
    auto endWord = [&] {
        if (!word.empty()) tokens.push_back({std::move(word), TokenKind::Word});
        // A moved-from string has no specified content, so it is cleared before the next word
        // starts.
        word.clear();
    };
    for (std::size_t at = 0; at < text.size();) {
        if (span < spans.size() && spans[span].start == at) {
            endWord();
            const HighlightSpan& s = spans[span++];
            tokens.push_back({std::u32string(text.substr(s.start, s.length)),
                              s.kind == HighlightKind::Placeholder ? TokenKind::Placeholder : TokenKind::Escape});
            at = s.start + s.length;
            continue;
        }
        const char32_t c = text[at];
        // The pending word is not ended here, so a mark inside a word does not split it: "Fi&le"
        // gives the mark first and then "File" whole.
        if (mark < marks.size() && marks[mark] == at) {
            ++mark;
            tokens.push_back({U"&", TokenKind::Accelerator});
            ++at;
            continue;
        }
        if (c == '&' && at + 1 < text.size() && text[at + 1] == '&') {  // a literal ampersand
            endWord();
            tokens.push_back({U"&", TokenKind::Other});
            at += 2;
            continue;
        }
        ++at;
        if (IsWordCharacter(c) && !StandsAlone(c)) {
            word += c;
            continue;
        }
        endWord();
        // The separator test comes first because the ideographic space 0x3000 also lies in a
        // StandsAlone range and must give no token.
        if (!IsSeparator(c)) tokens.push_back({std::u32string(1, c), StandsAlone(c) ? TokenKind::Word : TokenKind::Other});
    }
    endWord();
    return tokens;
}

}  // namespace parlex::memory
