#pragma once
// The three-character pieces of a text by which the memory's index finds alike source texts.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace parlex::memory {

// Up to `most` distinct pieces of three characters of the UTF-8 `text`, taken evenly from its
// beginning to its end, each as UTF-8. A text of fewer than three characters has none.
std::vector<std::string> SpreadTrigrams(std::string_view text, std::size_t most);

// `piece` as one string of an FTS5 query: in double quotes, each of its own doubled, so that
// no character of it is taken as query syntax.
std::string QuotedForMatch(std::string_view piece);

}  // namespace parlex::memory
