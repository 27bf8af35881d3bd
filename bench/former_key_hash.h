#pragma once
// The hash the engine's key index used before it was keyed, kept here to build the keys that
// defeated it: its steps can be undone 8 bytes at a time, so keys that all hash alike are cheap
// to make. The benchmark shows that such keys no longer cost more than any others.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace parlex::bench {

std::uint64_t FormerKeyHash(std::string_view key);

// `count` distinct keys of 24 bytes, all of one FormerKeyHash value. Their bytes are 0x21..0xFF
// except '=', so each reads back as a key, whole. The same count always gives the same keys.
std::vector<std::string> KeysCollidingUnderFormerHash(std::size_t count);

}  // namespace parlex::bench
