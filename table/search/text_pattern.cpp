/*
 * Compiles a needle into sets of accepted bytes, one per byte position, and searches texts in
 * their code page's bytes for windows that fit. The constructor encodes the needle, collects the
 * equally long forms of each character and has Compile derive the sets and flags. A search goes
 * from cheap to costly: FindFrom sifts window starts by their first and last byte, then
 * WindowMatches tests every position and, as the flags ask, character boundaries, whole forms and
 * word edges. A Walk carries the boundary reached from one window to the next, so starts must be
 * tried in ascending order.
 */
#include "text_pattern.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "utf8.h"

namespace parlex {

namespace {

// What the options leave aside; nothing when both case and accents count.
std::optional<LetterFold> FoldOf(const PatternOptions& options) {
    if (options.matchCase) return options.matchAccents ? std::nullopt : std::optional(LetterFold::Accents);
    return options.matchAccents ? LetterFold::Case : LetterFold::CaseAndAccents;
}

}  // namespace

TextPattern::TextPattern(std::string_view needle, const PatternOptions& options, const CodePage& codePage)
    : layout_(CodePageLayout::Of(codePage)) {
    if (needle.empty()) return;
    const std::optional<LetterFold> fold = FoldOf(options);
    // Each character of the needle as the code page stores it, split into the code page's
    // characters (a CP1258 letter with a tone mark is stored as two).
    const auto addEncoded = [&](std::string_view bytes) {
        for (std::size_t at = 0; at < bytes.size();) {
            const std::string_view character = bytes.substr(at, layout_->CharacterWidth(bytes, at));
            at += character.size();
            std::vector<std::string> forms;
            if (fold) {
                const std::string utf8 = codePage.DecodeToUtf8(character);
                std::size_t read = 0;
                const char32_t codePoint = ReadCodePoint(utf8, read);
                // Only a character that decodes to a single code point gets variants, and only
                // those of its own byte length, since all windows have one fixed length.
                if (read == utf8.size())
                    for (const std::string& form : layout_->Forms(Folded(codePoint, *fold), *fold))
                        if (form.size() == character.size()) forms.push_back(form);
            }
            if (forms.empty()) forms.emplace_back(character);
            AddCharacter(std::move(forms));
        }
    };
    if (!fold) {
        const EncodeResult encoded = codePage.EncodeFromUtf8(needle);
        // A needle that cannot be encoded leaves characters_ empty, and Compile is skipped.
        if (!encoded.ok()) return;
        addEncoded(encoded.bytes);
    } else {
        // A letter the code page lacks as typed may be there in another form.
        for (std::size_t at = 0; at < needle.size();) {
            const std::size_t start = at;
            const char32_t folded = Folded(ReadCodePoint(needle, at), *fold);
            // Up to three tries: the character as typed, its folded letter, then a stored form of
            // that letter. With case and accents ignored, an "Ő" the code page lacks is tried as
            // "o".
            EncodeResult encoded = codePage.EncodeFromUtf8(needle.substr(start, at - start));
            if (!encoded.ok()) {
                std::string utf8;
                AppendUtf8(folded, utf8);
                encoded = codePage.EncodeFromUtf8(utf8);
            }
            if (!encoded.ok()) {
                const auto forms = layout_->Forms(folded, *fold);
                if (forms.empty()) {
                    // One character without any form rules out the whole needle, so those added
                    // before it are dropped too.
                    characters_.clear();
                    return;
                }
                encoded = {forms.front(), {}};
            }
            addEncoded(encoded.bytes);
        }
    }
    Compile();
    if (options.wholeWords && length_ != 0) {
        // An edge is tested only where the needle itself has a word character: "(a" is found in
        // "b(a" but not in "(ab".
        const std::string& first = characters_.front().forms.front();
        const std::string& last = characters_.back().forms.front();
        wordStart_ = layout_->IsWordCharacterAt(first, 0);
        wordEnd_ = layout_->IsWordCharacterAt(last, 0);
    }
}

void TextPattern::AddCharacter(std::vector<std::string> forms) {
    // The forms of a character are equally long, so the first one's size places the next
    // character.
    const std::size_t offset = characters_.empty() ? 0 : characters_.back().offset + characters_.back().forms[0].size();
    characters_.push_back({offset, std::move(forms)});
}

void TextPattern::Compile() {
    if (characters_.empty()) return;
    length_ = characters_.back().offset + characters_.back().forms[0].size();
    accepted_.assign(length_, {});
    for (const Character& character : characters_) {
        for (const std::string& form : character.forms)
            for (std::size_t i = 0; i < form.size(); ++i)
                accepted_[character.offset + i].set(static_cast<unsigned char>(form[i]));
        // The sets accept each byte on its own, so forms 81 40 and 82 41 together would also let
        // 81 41 through; such characters need the comparison of whole forms.
        if (character.forms.size() > 1 && character.forms[0].size() > 1) checkCharacters_ = true;
    }
    // In a double-byte text the bytes may fit at the second byte of a character, where no match
    // may start.
    checkBoundaries_ = layout_->IsDoubleByte();
    anchors_[0].offset = 0;
    anchors_[1].offset = length_ - 1;
    // Unless both sets can be assigned to byte groups, FindFrom tries the starts one by one.
    vectorAnchors_ = anchors_[0].groups.Assign(accepted_.front()) && anchors_[1].groups.Assign(accepted_.back());
}

std::size_t TextPattern::Find(std::string_view text) const {
    Walk walk;
    return FindFrom(text, 0, walk);
}

std::vector<std::size_t> TextPattern::FindAll(std::string_view text) const {
    std::vector<std::size_t> found;
    Walk walk;
    // Going on behind each match keeps matches from overlapping: "aa" in "aaaa" gives 0 and 2. The
    // shared Walk saves stepping through the text from its beginning again after each match.
    for (std::size_t at = FindFrom(text, 0, walk); at != npos; at = FindFrom(text, at + length_, walk))
        found.push_back(at);
    return found;
}

// Window starts are first sifted by the anchors, 16 at a time (the last 16 overlapping the
// ones before), and only the starts that pass are checked byte by byte. Texts with fewer than
// 16 starts left are sifted one start at a time.
std::size_t TextPattern::FindFrom(std::string_view text, std::size_t from, Walk& walk) const {
    // The size test comes before the subtraction, which would wrap around for a text shorter than
    // the needle.
    if (length_ == 0 || text.size() < length_ || from > text.size() - length_) return npos;
    const std::size_t lastStart = text.size() - length_;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t at = from;
    if (vectorAnchors_ && lastStart - from >= 15) {
        const auto sift = [&](std::size_t base, std::size_t firstStart) -> std::size_t {
            const ByteGroups::Lanes hits = anchors_[0].groups.Test(bytes + base + anchors_[0].offset) &
                                           anchors_[1].groups.Test(bytes + base + anchors_[1].offset);
            if (!ByteGroups::Any(hits)) return npos;
            for (std::size_t k = firstStart - base; k < 16; ++k)
                if (hits[k] && WindowMatches(text, base + k, walk)) return base + k;
            return npos;
        };
        for (; at + 15 <= lastStart; at += 16)
            if (const std::size_t found = sift(at, at); found != npos) return found;
        // The last block is moved back so that its 16 starts end at lastStart, and starts already
        // tried are skipped: with lastStart 20 and from 0, the first block covers 0 to 15, the
        // second has base 5 but begins at 16.
        return at <= lastStart ? sift(lastStart - 15, at) : npos;
    }
    for (; at <= lastStart; ++at)
        if (accepted_.front()[bytes[at]] && accepted_.back()[bytes[at + length_ - 1]] && WindowMatches(text, at, walk))
            return at;
    return npos;
}

bool TextPattern::WindowMatches(std::string_view text, std::size_t at, Walk& walk) const {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data()) + at;
    for (std::size_t i = 0; i < length_; ++i)
        if (!accepted_[i][bytes[i]]) return false;
    if (checkBoundaries_) {
        // Steps over whole characters until `at` is reached or passed. With a two-byte character
        // at 0 and `at` 1, the boundary goes from 0 to 2 and the window is refused.
        while (walk.boundary < at) {
            walk.previous = walk.boundary;
            walk.boundary += layout_->CharacterWidth(text, walk.boundary);
        }
        if (walk.boundary != at) return false;
    }
    if (checkCharacters_ && !CharactersMatch(text.data() + at)) return false;
    return !(wordStart_ || wordEnd_) || AtWordEdges(text, at, walk);
}

bool TextPattern::AtWordEdges(std::string_view text, std::size_t at, Walk& walk) const {
    // In a double-byte text the boundaries are walked to `at` already; in a single-byte one
    // every byte is a character.
    const std::size_t before = checkBoundaries_ ? walk.previous : at - 1;
    // At the start of the text `at - 1` has wrapped around, so `at > 0` must be tested before
    // `before` is used.
    if (wordStart_ && at > 0 && layout_->IsWordCharacterAt(text, before)) return false;
    const std::size_t after = at + length_;
    return !(wordEnd_ && after < text.size() && layout_->IsWordCharacterAt(text, after));
}

bool TextPattern::CharactersMatch(const char* at) const {
    return std::all_of(characters_.begin(), characters_.end(), [&](const Character& character) {
        return std::any_of(character.forms.begin(), character.forms.end(), [&](const std::string& form) {
            return std::memcmp(at + character.offset, form.data(), form.size()) == 0;
        });
    });
}

}  // namespace parlex
