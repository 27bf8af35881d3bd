/*
 * Cuts a text into the words worth spelling and decides which of them are wrong. MaskOf marks
 * escapes, placeholders and accelerator marks; WordsOf splits the text at spaces and blanked
 * characters, drops runs that are no prose and passes the others to AddWords. MisspeltWords then
 * removes from the translation's words those that are accepted, known to the checker or present in
 * the source. Positions are indexes into the decoded characters, for which the mask holds one
 * entry each.
 */
#include "spelling_words.h"

#include <algorithm>

#include "case_fold.h"
#include "placeholder_scan.h"
#include "spell_checker.h"
#include "text_checks.h"
#include "text_highlight.h"
#include "word_characters.h"

namespace parlex::spelling {
namespace {

// What each character of a text is to the word splitter.
enum class Mask : unsigned char { Kept, Blank, Dropped };

// Accelerator marks come last and change only characters still Kept, so one inside an escape or
// placeholder stays Blank. Blank ends a word, whereas Dropped is stepped over within it.
std::vector<Mask> MaskOf(std::u32string_view text) {
    std::vector<Mask> mask(text.size(), Mask::Kept);
    const auto blank = [&](std::size_t start, std::size_t length) {
        std::fill_n(mask.begin() + static_cast<std::ptrdiff_t>(start), length, Mask::Blank);
    };
    for (const std::size_t at : EscapeStarts(text)) blank(at, 2);
    std::vector<Placeholder> placeholders;
    ScanPlaceholders(text, placeholders);
    // Each placeholder views `text` itself, so the distance of the pointers is its index.
    for (const Placeholder& placeholder : placeholders)
        blank(static_cast<std::size_t>(placeholder.text.data() - text.data()), placeholder.text.size());
    for (const std::size_t at : AcceleratorMarks(text))
        if (mask[at] == Mask::Kept) mask[at] = Mask::Dropped;
    return mask;
}

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == 0x00A0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200B);
}

bool IsJoiner(char32_t c) { return c == '\'' || c == 0x2019 || c == '-'; }

bool IsDigit(char32_t c) { return (c >= '0' && c <= '9') || (c >= 0xFF10 && c <= 0xFF19); }

bool IsCapital(char32_t c) { return FoldCase(c) != c; }

bool IsSmall(char32_t c) { return IsWordCharacter(c) && !IsCapital(c) && !IsDigit(c) && c != '_'; }

// A run of non-blank characters that is no text of a language as a whole.
bool IsNoProse(std::u32string_view text, const std::vector<Mask>& mask, std::size_t start, std::size_t end) {
    // A leading hyphen makes the whole run an option, as in "-v" or "--help".
    if (text[start] == '-') return true;
    for (std::size_t at = start; at < end; ++at) {
        if (mask[at] != Mask::Kept) continue;
        const char32_t c = text[at];
        if (c == '/' || c == '\\' || c == '@' || c == '=' || c == '<' || c == '>' || c == '|') return true;
        // A dot between word characters marks a name like "readme.txt"; the one that ends a
        // sentence has no word character behind it in the run.
        if (c == '.' && at > start && at + 1 < end && IsWordCharacter(text[at - 1]) && IsWordCharacter(text[at + 1]))
            return true;
    }
    return false;
}

bool IsCheckedWord(std::u32string_view word) {
    if (word.size() < 2) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (IsDigit(word[i]) || word[i] == '_') return false;
        // A capital right after a small letter marks an identifier: "fileName" is skipped,
        // "Filename" and "FILE" are checked.
        if (i > 0 && IsCapital(word[i]) && IsSmall(word[i - 1])) return false;
    }
    return true;
}

// The words of text[start, end), a run of non-blank characters, into `words`.
void AddWords(std::u32string_view text, const std::vector<Mask>& mask, std::size_t start, std::size_t end,
              std::vector<WordSpan>& words) {
    std::size_t at = start;
    while (at < end) {
        if (mask[at] != Mask::Kept || !IsWordCharacter(text[at])) {
            ++at;
            continue;
        }
        // A word: word characters, with dropped marks anywhere and joiners between letters.
        WordSpan span{at, 0, {}};
        span.word.reserve(std::min<std::size_t>(end - at, 32));  // one allocation for most words
        // The span takes in a mark before the first letter: in "&Open" with the & dropped, start
        // is 0 and length 5, while the word is "Open".
        if (at > start && mask[at - 1] == Mask::Dropped) span.start = at - 1;
        std::size_t last = at;  // behind the last word character taken
        while (at < end) {
            if (mask[at] == Mask::Dropped) {
                ++at;
                continue;
            }
            if (mask[at] != Mask::Kept) break;
            const char32_t c = text[at];
            if (IsWordCharacter(c)) {
                span.word += c;
                last = ++at;
                continue;
            }
            // A joiner needs a kept word character behind it: "don't" is one word, while the
            // closing quote of "files'" is left out.
            if (IsJoiner(c) && at + 1 < end && mask[at + 1] == Mask::Kept && IsWordCharacter(text[at + 1]) &&
                !IsJoiner(span.word.back())) {
                span.word += c;
                ++at;
                continue;
            }
            break;
        }
        // Measured to the last letter, so dropped marks inside the word count and those behind it
        // do not.
        span.length = last - span.start;
        if (IsCheckedWord(span.word)) words.push_back(std::move(span));
        at = std::max(at, last);
    }
}

}  // namespace

std::vector<WordSpan> WordsOf(std::u32string_view text) {
    std::vector<WordSpan> words;
    const std::vector<Mask> mask = MaskOf(text);
    for (std::size_t at = 0; at < text.size();) {
        if (IsSpace(text[at]) || mask[at] == Mask::Blank) {
            ++at;
            continue;
        }
        const std::size_t start = at;
        while (at < text.size() && !IsSpace(text[at]) && mask[at] != Mask::Blank) ++at;
        if (!IsNoProse(text, mask, start, at)) AddWords(text, mask, start, at, words);
    }
    return words;
}

bool AcceptedWords::Holds(std::u32string_view word) const {
    if (words_.empty()) return false;
    if (words_.contains(std::u32string(word))) return true;
    std::u32string small(word);
    for (char32_t& c : small) c = FoldCase(c);
    // A word already small has had its exact lookup above; the empty word leaves here too, before
    // substr(1) could throw.
    if (small == word) return false;
    // Only a capital first letter or capitals throughout, as a sentence or a heading writes it.
    const bool firstOnly = std::u32string_view(small).substr(1) == word.substr(1);
    const bool allCapitals = std::none_of(word.begin(), word.end(), [](char32_t c) { return IsSmall(c); });
    // With "grep" accepted, "Grep" and "GREP" pass and "gRep" does not; an accepted "Grep" does
    // not cover "grep".
    return (firstOnly || allCapitals) && words_.contains(small);
}

std::vector<WordSpan> MisspeltWords(std::u32string_view translation, std::u32string_view source,
                                    SpellChecker& checker, const AcceptedWords& accepted) {
    std::vector<WordSpan> misspelt = WordsOf(translation);
    std::erase_if(misspelt, [&](const WordSpan& span) { return accepted.Holds(span.word) || checker.Knows(span.word); });
    // Most translations are spelt right: their sources are not read at all.
    if (misspelt.empty()) return misspelt;
    const std::vector<WordSpan> sourceWords = WordsOf(source);
    std::erase_if(misspelt, [&](const WordSpan& span) {
        // The comparison is exact: a name carried over unchanged is taken as right, but not in
        // another case or with an ending added.
        return std::any_of(sourceWords.begin(), sourceWords.end(), [&](const WordSpan& word) { return word.word == span.word; });
    });
    return misspelt;
}

std::string MisspeltList(const std::vector<WordSpan>& misspelt) {
    std::string list;
    std::vector<const std::u32string*> listed;
    for (const WordSpan& span : misspelt) {
        if (std::find_if(listed.begin(), listed.end(), [&](const std::u32string* w) { return *w == span.word; }) !=
            listed.end())
            continue;
        // The pointers lead into `misspelt`, which does not change during the loop, so no word is
        // copied.
        listed.push_back(&span.word);
        if (!list.empty()) list += ", ";
        list += ToUtf8(span.word);
    }
    return list;
}

}  // namespace parlex::spelling
