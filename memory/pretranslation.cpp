/*
 * Walks the table once, asks the memory for the best match of each untranslated row, and collects
 * the encoded translations into one change without touching the table itself. A match that cannot
 * be stored is noted as refused and the walk goes on, so one run names all such rows; a store
 * failure ends it at once.
 */
#include "pretranslation.h"

#include <memory>

#include "code_page.h"
#include "suggestions.h"
#include "text_rules.h"

namespace parlex::memory {
namespace {

// The best unit for `source`: exact matches alone when only they may fill.
IoResult BestFor(MemoryStore& store, const SuggestionRequest& request, int leastScore, std::vector<Suggestion>& out) {
    // At 100 the exact lookup replaces the wider search; its matches still go through
    // RankSuggestions, as several units can share one source.
    if (leastScore < 100) return Suggest(store, request, out);
    std::vector<MemoryUnit> exact;
    if (IoResult found = store.Exact(request.source, request.language, exact); !found.ok()) return found;
    out = RankSuggestions(request, std::move(exact));
    return {};
}

}  // namespace

Pretranslation Pretranslate(const TranslationTable& table, const CodePage& sourcePage, const CodePage& destinationPage,
                            MemoryStore& store, std::string_view language, int leastScore) {
    Pretranslation result;
    std::vector<Suggestion> best;
    for (int row = 1; row < table.RowCount(); ++row) {
        const std::string_view source = table.Cell(SourceColumn, row);
        if (source.empty() || !table.Cell(DestinationColumn, row).empty() || table.IsIntlEntry(row)) continue;
        const std::string key(table.Cell(KeyColumn, row));
        const std::string decoded = sourcePage.DecodeToUtf8(source);
        const std::string decodedKey = sourcePage.DecodeToUtf8(key);
        if (IoResult found = BestFor(store, {decoded, decodedKey, language, 1}, leastScore, best); !found.ok()) {
            // Drops the fills gathered so far, so that an error comes back alone.
            result = {};
            result.error = found;
            return result;
        }
        if (best.empty() || best.front().score < leastScore) continue;
        const std::string& translation = best.front().translation;
        if (HoldsLineBreak(translation)) {
            result.refused.push_back({key, {}, true});
            continue;
        }
        EncodeResult encoded = destinationPage.EncodeFromUtf8(translation);
        if (!encoded.ok()) {
            result.refused.push_back({key, std::move(encoded.unencodable), false});
            continue;
        }
        result.change.AddCell(table, DestinationColumn, row, encoded.bytes);
        result.filled.push_back({row, key, best.front().score});
    }
    // filled keeps its rows although the change is emptied, so it does not show by itself that
    // there is something to apply.
    if (!result.refused.empty()) result.change = TableChange();
    return result;
}

}  // namespace parlex::memory
