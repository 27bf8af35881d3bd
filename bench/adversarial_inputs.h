#pragma once
// Inputs built to find any cost that grows faster than its input: keys that all collide under
// a hash anyone can compute, one key repeated throughout the files, long texts of bytes the
// code page cannot decode, and PO messages that all collided in the PO reader's former check
// for a message read twice.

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

// A PO file of `entries` messages, each under a key of its own, whose msgids collide under
// FormerMessageHash in its low half, and a destination file with every key and no text.
struct ImportInput {
    std::string po;
    std::string destination;
};
ImportInput CollidingMessagesImport(std::size_t entries);

// `bytes` bytes of which no byte and no pair of neighbours is a character of `codePage`,
// learnt from its own decoding; the same arguments always give the same bytes. Throws
// std::runtime_error when the code page decodes every byte.
std::string UndecodableText(const CodePage& codePage, std::size_t bytes);

}  // namespace parlex::bench
