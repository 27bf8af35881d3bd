/*
 * Cuts a text into three-character pieces and quotes such pieces for a full-text query. The two
 * functions share no state.
 */
#include "trigrams.h"

#include <algorithm>

#include "utf8.h"

namespace parlex::memory {

std::vector<std::string> SpreadTrigrams(std::string_view text, std::size_t most) {
    std::vector<std::size_t> starts;  // byte offsets of the characters, and the end
    for (std::size_t at = 0; at < text.size();) {
        starts.push_back(at);
        ReadCodePoint(text, at);
    }
    starts.push_back(text.size());
    std::vector<std::string> grams;
    // Three characters and the end make four offsets: "abcd" has five, so `count` is 2, for "abc"
    // and "bcd".
    if (starts.size() < 4 || most == 0) return grams;
    const std::size_t count = starts.size() - 3;  // pieces in the text
    const std::size_t step = std::max<std::size_t>(1, count / most);
    for (std::size_t i = 0; i < count && grams.size() < most; i += step) {
        std::string gram(text.substr(starts[i], starts[i + 3] - starts[i]));
        if (std::find(grams.begin(), grams.end(), gram) == grams.end()) grams.push_back(std::move(gram));
    }
    return grams;
}

std::string QuotedForMatch(std::string_view piece) {
    std::string quoted = "\"";
    // Going byte by byte is enough: no byte of a multi-byte UTF-8 character equals a quote.
    for (char c : piece) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

}  // namespace parlex::memory
