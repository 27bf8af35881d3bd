/*
 * Splits both texts into word ranges, gives equal words the same number and compares the numbers.
 * Compare first trims the words common to both ends; the middles left over go through a
 * longest-common-subsequence table, or are marked whole when that table would be too large. Either
 * way the changed words pass through Mark, which joins neighbours into one range.
 */
#include "word_diff.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>

namespace parlex {
namespace {

bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == 0xA0 || c == 0x3000 ||
           (c >= 0x2000 && c <= 0x200A);
}

// The range from '[' to '`' takes in '_', so "max_size" splits into three words.
bool IsPunctuation(char32_t c) {
    return (c >= U'!' && c <= U'/') || (c >= U':' && c <= U'@') || (c >= U'[' && c <= U'`') ||
           (c >= U'{' && c <= U'~');
}

std::vector<TextRange> Words(std::u32string_view text) {
    std::vector<TextRange> words;
    for (std::size_t at = 0; at < text.size();) {
        if (IsBlank(text[at])) {
            ++at;
        } else if (IsPunctuation(text[at])) {
            words.push_back({at++, 1});
        } else {
            const std::size_t start = at;
            while (at < text.size() && !IsBlank(text[at]) && !IsPunctuation(text[at])) ++at;
            words.push_back({start, at - start});
        }
    }
    return words;
}

class WordLists {
public:
    // Each word is numbered by its text, so that the table compares numbers.
    WordLists(std::u32string_view earlier, std::u32string_view later) : a_(Words(earlier)), b_(Words(later)) {
        std::unordered_map<std::u32string_view, std::uint32_t> numbers;
        const auto number = [&](std::u32string_view text, const std::vector<TextRange>& words, std::vector<std::uint32_t>& out) {
            out.reserve(words.size());
            // A new word gets the map's size before its insertion, and both lists share the map:
            // "a b a" against "b" gives 0 1 0 and 1.
            for (const TextRange& word : words)
                out.push_back(numbers.try_emplace(text.substr(word.start, word.length), static_cast<std::uint32_t>(numbers.size()))
                                  .first->second);
        };
        number(earlier, a_, idsA_);
        number(later, b_, idsB_);
    }

    WordChanges Compare() {
        // The end loop stops at `first` so that no word is matched twice: "a a" against "a" leaves
        // the second "a" as removed.
        std::size_t first = 0, endA = a_.size(), endB = b_.size();
        while (first < endA && first < endB && Same(first, first)) ++first;
        while (endA > first && endB > first && Same(endA - 1, endB - 1)) --endA, --endB;
        const std::size_t n = endA - first, m = endB - first;
        if ((n + 1) * (m + 1) <= kMaxWordComparison) {
            MarkUnmatched(first, n, m);
        } else {
            for (std::size_t i = first; i < endA; ++i) Mark(changes_.removed, a_[i], i == first);
            for (std::size_t j = first; j < endB; ++j) Mark(changes_.added, b_[j], j == first);
        }
        // Moves the result out, so an object can be compared only once.
        return std::move(changes_);
    }

private:
    bool Same(std::size_t i, std::size_t j) const { return idsA_[i] == idsB_[j]; }

    // `word` into `ranges`, joined to the last range when the word before it was marked too.
    static void Mark(std::vector<TextRange>& ranges, const TextRange& word, bool startsRun) {
        if (!startsRun && !ranges.empty()) {
            // The range grows to the end of `word`, taking in the blanks between: {0, 3} and {4,
            // 2} become {0, 6}.
            ranges.back().length = word.start + word.length - ranges.back().start;
            return;
        }
        ranges.push_back(word);
    }

    // The words of a_[first..first+n) and b_[first..first+m) outside one longest common
    // subsequence, found from a table of the subsequences' lengths of every pair of suffixes.
    void MarkUnmatched(std::size_t first, std::size_t n, std::size_t m) {
        // The length never exceeds min(n, m), which the bound keeps under 1,000.
        std::vector<std::uint16_t> suffix((n + 1) * (m + 1), 0);
        // at(i, j) is the length for the words from i and from j on. Row n and column m stay 0, so
        // filling backwards finds the cells it reads ready.
        const auto at = [&](std::size_t i, std::size_t j) -> std::uint16_t& { return suffix[i * (m + 1) + j]; };
        for (std::size_t i = n; i-- > 0;)
            for (std::size_t j = m; j-- > 0;)
                at(i, j) = Same(first + i, first + j) ? static_cast<std::uint16_t>(at(i + 1, j + 1) + 1)
                                                       : std::max(at(i + 1, j), at(i, j + 1));
        std::size_t i = 0, j = 0;
        // Only a match clears these flags: a removal between two additions does not split the
        // added range, as those words are still neighbours in their own text.
        bool lastRemoved = false, lastAdded = false;
        while (i < n || j < m) {
            if (i < n && j < m && Same(first + i, first + j)) {
                ++i, ++j;
                lastRemoved = lastAdded = false;
            } else if (j == m || (i < n && at(i + 1, j) >= at(i, j + 1))) {
                // Dropping the earlier word loses nothing of the common subsequence here; on a tie
                // the removal goes first.
                Mark(changes_.removed, a_[first + i++], !lastRemoved);
                lastRemoved = true;
            } else {
                Mark(changes_.added, b_[first + j++], !lastAdded);
                lastAdded = true;
            }
        }
    }

    std::vector<TextRange> a_, b_;
    std::vector<std::uint32_t> idsA_, idsB_;
    WordChanges changes_;
};

}  // namespace

WordChanges CompareWords(std::u32string_view earlier, std::u32string_view later) {
    return WordLists(earlier, later).Compare();
}

}  // namespace parlex
