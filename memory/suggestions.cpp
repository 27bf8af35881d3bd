/*
 * Ranks the stored units that resemble one source text and turns them into a short list of
 * suggestions. Suggest gathers exact matches first, tops them up with index candidates when they
 * are too few, and hands them all to RankSuggestions, which scores, sorts and thins out the list.
 * A failed store call returns at once and leaves `out` as it was.
 */
#include "suggestions.h"

#include <algorithm>
#include <unordered_set>

#include "match_score.h"

namespace parlex::memory {
namespace {

// Candidates scored for each suggestion shown: the index ranks by shared pieces, the score
// by edit distance, and the two disagree now and then.
constexpr std::size_t kCandidatesPerSuggestion = 10;

// Key and age only break ties, in that order: a score of 90 without the key still beats 80 with
// it.
bool Better(const Suggestion& a, const Suggestion& b) {
    if (a.score != b.score) return a.score > b.score;
    if (a.sameKey != b.sameKey) return a.sameKey;
    return a.unit.made > b.unit.made;
}

}  // namespace

std::vector<Suggestion> RankSuggestions(const SuggestionRequest& request, std::vector<MemoryUnit> units) {
    std::vector<Suggestion> scored;
    scored.reserve(units.size());
    for (MemoryUnit& unit : units) {
        Suggestion s;
        s.score = MatchScore(unit.source, request.source);
        if (s.score < kLeastSuggestedScore) continue;
        s.sameKey = !request.key.empty() && unit.key == request.key;
        s.translation = RenumberPlaceholders(unit.source, request.source, unit.translation).value_or(unit.translation);
        // Moved last, since the lines above still read the unit's fields.
        s.unit = std::move(unit);
        scored.push_back(std::move(s));
    }
    std::stable_sort(scored.begin(), scored.end(), Better);
    std::vector<Suggestion> out;
    std::unordered_set<std::string> shown;
    for (Suggestion& s : scored) {
        if (out.size() == request.most) break;
        // The list is sorted by now, so the first holder of a translation is the best one.
        // Translations are compared after renumbering.
        if (s.translation.empty() || !shown.insert(s.translation).second) continue;
        out.push_back(std::move(s));
    }
    return out;
}

IoResult Suggest(MemoryStore& store, const SuggestionRequest& request, std::vector<Suggestion>& out) {
    std::vector<MemoryUnit> units;
    if (IoResult exact = store.Exact(request.source, request.language, units); !exact.ok()) return exact;
    if (units.size() < request.most) {
        const std::size_t exactCount = units.size();
        // With `most` at 3 this asks for up to 30 candidates.
        IoResult found = store.Candidates(request.source, request.language, request.most * kCandidatesPerSuggestion, units);
        if (!found.ok()) return found;
        // An exact match the index found again is already there.
        units.erase(std::remove_if(units.begin() + static_cast<std::ptrdiff_t>(exactCount), units.end(),
                                   [&](const MemoryUnit& u) { return u.source == request.source; }),
                    units.end());
    }
    out = RankSuggestions(request, std::move(units));
    return {};
}

}  // namespace parlex::memory
