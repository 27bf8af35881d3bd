#pragma once
// Inputs built to find any cost that grows faster than its input: keys that all collided in
// the former key index, one key repeated throughout both files, long texts of bytes the code
// page cannot decode, and PO messages that all collided in the PO reader's former check for
// a message read twice.

#include <cstddef>
#include <string>

#include "code_page.h"
#include "language_pair.h"

namespace parlex::bench {

// `entries` distinct keys that collide under FormerKeyHash, in the source in one order and in
// the destination in the reverse one, so that no shortcut for keys in the source's order
// spares an index lookup.
LanguagePairText CollidingKeysPair(std::size_t entries);

// One key `entries` times in the source and `entries` times in the destination, each time
// with another text.
LanguagePairText RepeatedKeyPair(std::size_t entries);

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
