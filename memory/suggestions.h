#pragma once
// What the memory offers for one source text: its best units, scored and ranked.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "io_result.h"
#include "memory_store.h"

namespace parlex::memory {

// Units that score below this are not offered: they would cost the translator more reading
// than they save.
inline constexpr int kLeastSuggestedScore = 50;

struct Suggestion {
    int score = 0;           // MatchScore of the unit's source and the text asked for
    bool sameKey = false;    // the unit was made for the same key
    MemoryUnit unit;
    std::string translation;  // the unit's, its placeholders renumbered where that is certain
};

struct SuggestionRequest {
    std::string_view source;  // UTF-8
    std::string_view key;     // of the entry asked for; may be empty
    std::string_view language;
    std::size_t most = 3;
};

// The best of `units` for `request`, best first: exact matches first (the same key and source
// text above the same text only), then by score, a newer unit before an older one of the
// same score. One suggestion for each translation, the best; none below kLeastSuggestedScore.
std::vector<Suggestion> RankSuggestions(const SuggestionRequest& request, std::vector<MemoryUnit> units);

// The exact matches and the candidates of `store`, ranked.
IoResult Suggest(MemoryStore& store, const SuggestionRequest& request, std::vector<Suggestion>& out);

}  // namespace parlex::memory
