#pragma once
// Keys that all hash alike under a hash whose steps can be undone 8 bytes at a time, so that
// such keys are cheap to make: the hash the engine's key index used before it was keyed, and
// the standard library's std::hash of a string (libstdc++'s, unseeded), which an unordered
// container uses unless it is given another. The benchmark shows that such keys no longer cost
// more than any others.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace parlex::bench {

std::uint64_t FormerKeyHash(std::string_view key);

// Eight digits of base 64, lowest first: distinct numbers give distinct blocks.
void AppendBlock(std::uint64_t number, std::string& out);

// The last 8 bytes of a 16-byte string that begins with the 8 bytes `first` and whose
// std::hash<std::string_view> is `hash` (libstdc++'s hash, whose steps can be undone).
std::uint64_t StdHashSecondBlock(std::string_view first, std::uint64_t hash);

// `count` distinct keys of 24 bytes, all of one FormerKeyHash value. Their bytes are 0x21..0xFF
// except '=', so each reads back as a key, whole. The same count always gives the same keys.
std::vector<std::string> KeysCollidingUnderFormerHash(std::size_t count);

// The same for std::hash<std::string_view>: all of one value. Throws std::logic_error where
// the standard library's hash is another one than the keys are built for.
std::vector<std::string> KeysCollidingUnderStdHash(std::size_t count);

}  // namespace parlex::bench
