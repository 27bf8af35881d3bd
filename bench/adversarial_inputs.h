#pragma once
// Inputs built to find any cost that grows faster than its input: keys that all collide under
// a hash anyone can compute, one key repeated throughout the files, and long texts of bytes
// the code page cannot decode.

#include <cstddef>
#include <string>
#include <vector>

#include "code_page.h"
#include "language_pair.h"

namespace parlex::bench {

// A pair with an earlier version of its source, in which every source text was another one:
// what `parlex-cli changed` compares, every key of the pair translated and so printed.
struct AdversarialFiles {
    LanguagePairText pair;
    std::string earlierSource;
};

// `keys` (distinct), in the source in one order and in the destination in the reverse one, so
// that no shortcut for keys in the source's order spares an index lookup.
AdversarialFiles CollidingKeysFiles(const std::vector<std::string>& keys);

// One key `entries` times in each file, each time with another text.
AdversarialFiles RepeatedKeyFiles(std::size_t entries);

// `bytes` bytes of which no byte and no pair of neighbours is a character of `codePage`,
// learnt from its own decoding; the same arguments always give the same bytes. Throws
// std::runtime_error when the code page decodes every byte.
std::string UndecodableText(const CodePage& codePage, std::size_t bytes);

}  // namespace parlex::bench
