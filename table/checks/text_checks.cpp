/*
 * Compares a source text with its translation, one comparison for each kind of finding, and words
 * the difference. Each comparison reduces both texts to something countable or classed
 * (placeholder identities, marks, escapes, blanks, the final punctuation), and where those agree
 * it returns nothing. Comparisons that can differ in several ways gather their parts in one
 * string, whose emptiness then means agreement. Nothing is kept between calls.
 */
#include "text_checks.h"

#include <algorithm>
#include <array>
#include <vector>

#include "accelerator_marks.h"
#include "metadata.h"
#include "text_highlight.h"
#include "utf8.h"

namespace parlex {
namespace {

std::string Counts(std::string_view what, std::size_t source, std::size_t translation) {
    return std::string(what) + ": " + std::to_string(source) + " in the source, " + std::to_string(translation) +
           " in the translation";
}

// An empty part leaves the detail as it is, so a caller can pass on a listing that may have found
// nothing.
void AppendPart(std::string& detail, const std::string& part) {
    if (part.empty()) return;
    if (!detail.empty()) detail += "; ";
    detail += part;
}

std::optional<std::string> Found(std::string detail) {
    if (detail.empty()) return std::nullopt;
    return detail;
}

// A letter's position here is its index in EscapeCounts. CompareEscapes narrows the letters to
// char for the detail, so they have to stay ASCII.
constexpr std::u32string_view kEscapeLetters = U"ntr";
using EscapeCounts = std::array<std::size_t, kEscapeLetters.size()>;  // in the order of kEscapeLetters

EscapeCounts CountEscapes(std::u32string_view text) {
    EscapeCounts found{};
    for (const std::size_t at : EscapeStarts(text)) {
        // The index at + 1 is in range, since EscapeStarts gives no start for a backslash that
        // ends the text.
        const std::size_t letter = kEscapeLetters.find(text[at + 1]);
        if (letter != std::u32string_view::npos) ++found[letter];
    }
    return found;
}

std::size_t LeadingBlanks(std::u32string_view text) {
    std::size_t n = 0;
    while (n < text.size() && IsBlank(text[n])) ++n;
    return n;
}

// In a text of blanks alone each one counts here and in LeadingBlanks too, so two blanks against
// one are reported for both ends.
std::size_t TrailingBlanks(std::u32string_view text) {
    std::size_t n = 0;
    while (n < text.size() && IsBlank(text[text.size() - 1 - n])) ++n;
    return n;
}

enum class Ending { None, FullStop, Colon, Exclamation, Question, Ellipsis };

// Characters that end a sentence only in the texts of one character set.
struct CharsetEnding {
    int charset;
    char32_t character;
    Ending ending;
};

// CP1253 has no Greek question mark (U+037E), so Greek texts in it write ';' for one.
constexpr CharsetEnding kCharsetEndings[] = {
    {kGreekCharset, ';', Ending::Question},
};

Ending ClassOf(char32_t c, int charset) {
    // The character set's own meanings go first: in the switch below, ';' would come out as None.
    for (const CharsetEnding& special : kCharsetEndings)
        if (special.charset == charset && special.character == c) return special.ending;
    switch (c) {
        case '.': case 0x3002: case 0xFF0E: case 0xFF61: return Ending::FullStop;
        case ':': case 0xFF1A: return Ending::Colon;
        case '!': case 0xFF01: return Ending::Exclamation;
        case '?': case 0xFF1F: case 0x037E: case 0x061F: return Ending::Question;
        case 0x2026: return Ending::Ellipsis;
        default: return Ending::None;
    }
}

// The text's final punctuation (before blanks at the end) and the characters that make it.
struct FinalMark {
    // None does not mean that `characters` is empty: a text ending in a letter has None and that
    // letter. Only a text with nothing but blanks, or nothing at all, leaves both at their
    // defaults.
    Ending ending = Ending::None;
    std::u32string_view characters;
};

// `charset`: the text's character set, for kCharsetEndings.
FinalMark FinalMarkOf(std::u32string_view text, int charset) {
    // Only this copy of the view shrinks; the mark returned still points into the caller's text,
    // which has to outlive it.
    text.remove_suffix(TrailingBlanks(text));
    if (text.empty()) return {};
    // Tested before the last character, which alone would make "Wait..." a full stop. "Wait.."
    // does fall through, and is a FullStop with the single character ".".
    if (text.ends_with(U"...")) return {Ending::Ellipsis, text.substr(text.size() - 3)};
    const std::u32string_view last = text.substr(text.size() - 1);
    return {ClassOf(last[0], charset), last};
}

std::string Quoted(std::u32string_view characters) { return "\"" + ToUtf8(characters) + "\""; }

}  // namespace

std::vector<std::size_t> AcceleratorMarks(std::u32string_view text) {
    std::vector<std::size_t> marks;
    // The search resumes after the '&' and the character it marks; that character is no '&', so no
    // mark is passed over.
    for (std::size_t at = NextAcceleratorMark(text); at != std::u32string_view::npos; at = NextAcceleratorMark(text, at + 2))
        marks.push_back(at);
    return marks;
}

std::string ToUtf8(std::u32string_view characters) {
    std::string utf8;
    utf8.reserve(characters.size());
    for (const char32_t c : characters) AppendUtf8(c, utf8);
    return utf8;
}

// Sorts pointers to both lists by identity and walks them together, so each placeholder pairs off
// with at most one of the same identity. With identities a, a, b in the source and a, c in the
// translation, one a and b are missing and c is added.
std::optional<std::string> ComparePlaceholders(std::span<const Placeholder> source,
                                               std::span<const Placeholder> translation) {
    if (source.empty() && translation.empty()) return std::nullopt;
    const auto sorted = [](std::span<const Placeholder> placeholders) {
        std::vector<const Placeholder*> order;
        for (const Placeholder& placeholder : placeholders) order.push_back(&placeholder);
        // Stable, so that of equal identities the earlier ones in the list pair off first and the
        // surplus reported is the later ones.
        std::stable_sort(order.begin(), order.end(),
                         [](const Placeholder* a, const Placeholder* b) { return a->identity < b->identity; });
        return order;
    };
    const std::vector<const Placeholder*> inSource = sorted(source), inTranslation = sorted(translation);
    std::vector<const Placeholder*> missing, added;
    std::size_t s = 0, t = 0;
    while (s < inSource.size() || t < inTranslation.size()) {
        // A list that is used up sends the rest of the other to missing or added; the size tests
        // have to come first, as they guard the indexing.
        if (t == inTranslation.size() || (s < inSource.size() && inSource[s]->identity < inTranslation[t]->identity)) {
            missing.push_back(inSource[s++]);
        } else if (s == inSource.size() || inTranslation[t]->identity < inSource[s]->identity) {
            added.push_back(inTranslation[t++]);
        } else {
            ++s;
            ++t;
        }
    }
    // Listed in the order the texts hold them.
    const auto listed = [](std::vector<const Placeholder*> placeholders, std::string_view what) {
        if (placeholders.empty()) return std::string();
        // Comparing addresses gives text order only because the placeholders of one list are views
        // into one text, which callers must ensure.
        std::sort(placeholders.begin(), placeholders.end(),
                  [](const Placeholder* a, const Placeholder* b) { return a->text.data() < b->text.data(); });
        std::string part;
        for (const Placeholder* placeholder : placeholders) {
            if (!part.empty()) part += ", ";
            part += ToUtf8(placeholder->text);
        }
        return part + " " + std::string(what);
    };
    std::string detail = listed(missing, "missing in the translation");
    AppendPart(detail, listed(added, "not in the source"));
    return Found(detail);
}

std::optional<std::string> CompareAccelerators(std::u32string_view source, std::u32string_view translation) {
    const std::size_t inSource = AcceleratorMarks(source).size(), inTranslation = AcceleratorMarks(translation).size();
    if (inSource == inTranslation) return std::nullopt;
    return Counts("& marks", inSource, inTranslation);
}

std::optional<std::string> CompareEscapes(std::u32string_view source, std::u32string_view translation) {
    const EscapeCounts inSource = CountEscapes(source), inTranslation = CountEscapes(translation);
    std::string detail;
    for (std::size_t i = 0; i < kEscapeLetters.size(); ++i) {
        // Each letter is compared by itself, so a "\n" replaced by a "\t" gives two parts although
        // the totals agree.
        if (inSource[i] == inTranslation[i]) continue;
        AppendPart(detail, Counts(std::string("\\") + static_cast<char>(kEscapeLetters[i]), inSource[i], inTranslation[i]));
    }
    return Found(detail);
}

std::optional<std::string> CompareBlanks(std::u32string_view source, std::u32string_view translation) {
    std::string detail;
    if (const std::size_t s = LeadingBlanks(source), t = LeadingBlanks(translation); s != t)
        AppendPart(detail, Counts("leading blanks", s, t));
    if (const std::size_t s = TrailingBlanks(source), t = TrailingBlanks(translation); s != t)
        AppendPart(detail, Counts("trailing blanks", s, t));
    return Found(detail);
}

std::optional<std::string> ComparePunctuation(std::u32string_view source, std::u32string_view translation,
                                              int translationCharset) {
    // A source is read by the general rules alone: kCharsetEndings are a translation's.
    const FinalMark inSource = FinalMarkOf(source, kDefaultCharset);
    const FinalMark inTranslation = FinalMarkOf(translation, translationCharset);
    // Equal characters settle it even where the classes differ: a source and a Greek translation
    // that both end with ';' are None and Question, yet nothing is reported.
    if (inSource.ending == inTranslation.ending || inSource.characters == inTranslation.characters) return std::nullopt;
    // The classes differ from here on, so at most one of them is None and the last return has a
    // mark to quote on both sides.
    if (inTranslation.ending == Ending::None)
        return "ends with " + Quoted(inSource.characters) + " in the source, not in the translation";
    if (inSource.ending == Ending::None)
        return "ends with " + Quoted(inTranslation.characters) + " in the translation, not in the source";
    return "ends with " + Quoted(inSource.characters) + " in the source, " + Quoted(inTranslation.characters) +
           " in the translation";
}

}  // namespace parlex
