/*
 * Scores how alike two source texts are, and refits a stored translation to a source whose
 * placeholders differ. Both jobs start from the token lists that MatchTokens cuts from the decoded
 * texts. The score averages two similarities, one from an edit distance over the tokens and one
 * over the characters made from those tokens. The refit walks the two lists in step to learn which
 * placeholder replaces which, then applies that mapping to the translation. No state is kept
 * between calls.
 */
#include "match_score.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <vector>

#include "case_fold.h"
#include "match_tokens.h"
#include "placeholder_scan.h"
#include "text_checks.h"

namespace parlex::memory {
namespace {

// Above this many cells an edit-distance table costs more than a row's suggestions may take:
// the tokens are then compared as two bags, and the characters not at all.
constexpr std::size_t kMostTableCells = 4'000'000;

std::u32string Folded(std::u32string_view text) {
    std::u32string folded(text);
    for (char32_t& c : folded) c = FoldCase(c);
    return folded;
}

// Weighted edit distance over two sequences; `cost(a, b)` is the price of a substitution,
// each insertion and deletion costs 1.
template <class Item, class Cost>
double EditDistance(const std::vector<Item>& a, const std::vector<Item>& b, Cost cost) {
    // Two rows stand in for the whole table: `row` holds the distances from the first i - 1 items
    // of `a` to each prefix of `b`, `next` those for i items. The swap makes the finished row
    // current, so the result is in `row`, also when `a` is empty and the loop never runs.
    std::vector<double> row(b.size() + 1), next(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = static_cast<double>(j);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        next[0] = static_cast<double>(i);
        for (std::size_t j = 1; j <= b.size(); ++j)
            next[j] = std::min({row[j] + 1, next[j - 1] + 1, row[j - 1] + cost(a[i - 1], b[j - 1])});
        std::swap(row, next);
    }
    return row[b.size()];
}

// Two empty lists count as equal, which also avoids dividing by zero.
double Similarity(double distance, std::size_t a, std::size_t b) {
    const std::size_t longer = std::max(a, b);
    return longer == 0 ? 1.0 : std::max(0.0, 1.0 - distance / static_cast<double>(longer));
}

// The order matters: identical tokens must cost nothing before the looser rules for placeholders
// and letter case are tried.
double TokenCost(const MatchToken& a, const MatchToken& b) {
    if (a.kind == b.kind && a.text == b.text) return 0;
    if (a.kind == TokenKind::Placeholder && b.kind == TokenKind::Placeholder) return 0.25;
    if (a.kind == b.kind && Folded(a.text) == Folded(b.text)) return 0.1;
    return 1;
}

// The text as characters to compare: letter case folded, each token that is not a word one
// character of its own kind (all placeholders alike), blanks gone.
std::vector<char32_t> CharactersOf(const std::vector<MatchToken>& tokens) {
    std::vector<char32_t> out;
    for (const MatchToken& token : tokens) {
        switch (token.kind) {
            case TokenKind::Placeholder: out.push_back(0xF0000); break;
            case TokenKind::Accelerator: out.push_back(0xF0001); break;
            // The last character keeps different escapes apart: one ending in 'n' (0x6E) becomes
            // 0xF0070. The text must not be empty here.
            case TokenKind::Escape: out.push_back(0xF0002 + token.text.back()); break;
            default:
                for (char32_t c : token.text) out.push_back(FoldCase(c));
        }
    }
    return out;
}

// The share of the longer list that the other holds too, in any order.
double BagSimilarity(const std::vector<MatchToken>& a, const std::vector<MatchToken>& b) {
    std::vector<std::u32string> x, y;
    for (const MatchToken& token : a) x.push_back(token.text);
    for (const MatchToken& token : b) y.push_back(token.text);
    // set_intersection needs both lists sorted. It counts a repeated token as often as both lists
    // hold it: {a, a, b} and {a, b, c, d} share 2, so the result is 1 - 2/4 = 0.5.
    std::sort(x.begin(), x.end());
    std::sort(y.begin(), y.end());
    std::vector<std::u32string> common;
    std::set_intersection(x.begin(), x.end(), y.begin(), y.end(), std::back_inserter(common));
    return Similarity(static_cast<double>(std::max(x.size(), y.size()) - common.size()), x.size(), y.size());
}

}  // namespace

int MatchScore(std::string_view a, std::string_view b) {
    if (a == b) return 100;
    const std::vector<MatchToken> ta = MatchTokens(DecodeUtf8(a)), tb = MatchTokens(DecodeUtf8(b));
    if (ta.size() * tb.size() > kMostTableCells) return std::min(99, static_cast<int>(100 * BagSimilarity(ta, tb)));
    const double words = Similarity(EditDistance(ta, tb, TokenCost), ta.size(), tb.size());
    const std::vector<char32_t> ca = CharactersOf(ta), cb = CharactersOf(tb);
    // Without a character table the token similarity stands in for both halves, so the mean below
    // is that value itself.
    const double characters = ca.size() * cb.size() > kMostTableCells
                                  ? words
                                  : Similarity(EditDistance(ca, cb, [](char32_t x, char32_t y) { return x == y ? 0.0 : 1.0; }),
                                               ca.size(), cb.size());
    // "Open file" against "Open files": one of 2 tokens differs (0.5) and one of 9 characters
    // (0.889), which gives 69. The cap matters for texts that differ only in blanks, where both
    // halves are 1.
    return std::min(99, static_cast<int>(100 * (words + characters) / 2));
}

std::optional<std::string> RenumberPlaceholders(std::string_view memorySource, std::string_view source,
                                                std::string_view translation) {
    const std::vector<MatchToken> from = MatchTokens(DecodeUtf8(memorySource)), to = MatchTokens(DecodeUtf8(source));
    if (from.size() != to.size()) return std::nullopt;
    // Two maps keep the pairing one to one. emplace leaves an earlier entry in place, so a
    // conflicting later pair shows in the comparison: `forward` catches "%1 %1" against "%2 %3",
    // `backward` catches "%1 %2" against "%3 %3".
    std::map<std::u32string, std::u32string> forward, backward;
    for (std::size_t i = 0; i < from.size(); ++i) {
        const bool placeholders = from[i].kind == TokenKind::Placeholder && to[i].kind == TokenKind::Placeholder;
        if (!placeholders) {
            if (from[i].kind != to[i].kind || from[i].text != to[i].text) return std::nullopt;
            continue;
        }
        const auto f = forward.emplace(from[i].text, to[i].text).first;
        const auto b = backward.emplace(to[i].text, from[i].text).first;
        if (f->second != to[i].text || b->second != from[i].text) return std::nullopt;
    }
    const std::u32string text = DecodeUtf8(translation);
    std::vector<Placeholder> found;
    ScanPlaceholders(text, found);
    std::u32string out;
    // `done` is the end of what has been copied from `text`. Building a separate string lets %1
    // and %2 trade places without one replacement being replaced again.
    std::size_t done = 0;
    for (const Placeholder& placeholder : found) {
        const auto mapped = forward.find(std::u32string(placeholder.text));
        if (mapped == forward.end()) return std::nullopt;
        // The offset comes from pointers, so `placeholder.text` must point into `text`, which has
        // to stay unchanged until the loop ends.
        const std::size_t at = static_cast<std::size_t>(placeholder.text.data() - text.data());
        out.append(text, done, at - done);
        out += mapped->second;
        done = at + placeholder.text.size();
    }
    out.append(text, done);
    return ToUtf8(out);
}

}  // namespace parlex::memory
