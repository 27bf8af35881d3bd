/*
 * Finds the stretches of a text to be shown apart from its words. Escapes and placeholders are
 * collected as two runs, merged by position, and then thinned so that no two spans overlap.
 * EscapeStarts decides what belongs to which backslash, for the spans here and for other callers.
 */
#include "text_highlight.h"

#include <algorithm>

#include "placeholder_scan.h"

namespace parlex {
namespace {

void AddEscapes(std::u32string_view text, std::vector<HighlightSpan>& spans) {
    for (const std::size_t at : EscapeStarts(text)) {
        const char32_t letter = text[at + 1];
        if (letter == U'n')
            spans.push_back({at, 2, HighlightKind::LineBreak});
        else if (letter == U't' || letter == U'r')
            spans.push_back({at, 2, HighlightKind::Escape});
    }
}

}  // namespace

std::vector<std::size_t> EscapeStarts(std::u32string_view text) {
    std::vector<std::size_t> starts;
    // Written as at + 1 < size() because size() - 1 would wrap round for an empty text.
    for (std::size_t at = 0; at + 1 < text.size(); ++at) {
        if (text[at] != U'\\') continue;
        starts.push_back(at);
        ++at;  // the character after a backslash is taken with it, "\\" included
    }
    return starts;
}

std::vector<HighlightSpan> HighlightSpans(std::u32string_view text) {
    std::vector<HighlightSpan> spans;
    AddEscapes(text, spans);
    std::vector<Placeholder> placeholders;
    ScanPlaceholders(text, placeholders);
    // Marks where the escapes end and the placeholders begin; the merge needs each of the two runs
    // ascending by start.
    const std::size_t escapes = spans.size();
    for (const Placeholder& placeholder : placeholders)
        spans.push_back({static_cast<std::size_t>(placeholder.text.data() - text.data()), placeholder.text.size(),
                         HighlightKind::Placeholder});
    std::inplace_merge(spans.begin(), spans.begin() + static_cast<std::ptrdiff_t>(escapes), spans.end(),
                       [](const HighlightSpan& a, const HighlightSpan& b) { return a.start < b.start; });
    std::vector<HighlightSpan> kept;
    kept.reserve(spans.size());
    for (const HighlightSpan& span : spans) {
        // With a placeholder at 0 of length 5 kept, an escape at 2 overlaps it (2 < 5) and
        // replaces it.
        if (!kept.empty() && span.start < kept.back().start + kept.back().length) {
            if (span.kind == HighlightKind::Placeholder) continue;
            kept.pop_back();  // the escape wins over the placeholder it overlaps
            if (!kept.empty() && span.start < kept.back().start + kept.back().length) continue;
        }
        kept.push_back(span);
    }
    return kept;
}

}  // namespace parlex
