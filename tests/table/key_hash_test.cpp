#include "key_hash.h"

#include <gtest/gtest.h>

#include <string>

namespace parlex::detail {
namespace {

// The authors' vectors for SipHash-2-4 under the key 00 01 .. 0F, message 00 01 .. (n-1):
// the index uses the same code with fewer rounds, so these pin down the block loading, the
// length byte of the last block and the finalisation.
TEST(KeyHash, SipHash24MatchesItsAuthorsVectors) {
    const SipKey key{0x0706050403020100ULL, 0x0F0E0D0C0B0A0908ULL};
    const struct {
        std::size_t length;
        std::uint64_t expected;
    } cases[] = {
        {0, 0x726fdb47dd0e0e31ULL},
        {1, 0x74f839c593dc67fdULL},
        {8, 0x93f5f5799a932462ULL},
        {15, 0xa129ca6149be45e5ULL},
    };
    for (const auto& c : cases) {
        std::string message;
        for (std::size_t i = 0; i < c.length; ++i) message += static_cast<char>(i);
        EXPECT_EQ((SipHash<2, 4>(key, message)), c.expected) << c.length << " bytes";
    }
}

TEST(KeyHash, ProcessKeyIsDrawnOnceAndIsNotZero) {
    const SipKey& key = ProcessSipKey();
    EXPECT_EQ(&key, &ProcessSipKey());
    EXPECT_TRUE(key.k0 != 0 || key.k1 != 0);
    EXPECT_EQ(HashBytes("Dialog.File.Label1"), HashBytes(std::string("Dialog.File.Label1")));
    // Two draws agreeing would mean the key does not come from a random source at all.
    const SipKey other = DrawSipKey();
    EXPECT_FALSE(other.k0 == key.k0 && other.k1 == key.k1);
}

// A NUL, a high byte and the length all count: keys that differ only there hash apart.
TEST(KeyHash, EveryByteAndTheLengthCount) {
    const std::string keys[] = {std::string("A"), std::string("A\0", 2), std::string("A\0\0\0\0\0\0\0", 8),
                                std::string("A\0\0\0\0\0\0\0\0", 9), std::string("\xC1"), std::string("B")};
    for (std::size_t i = 0; i < std::size(keys); ++i)
        for (std::size_t j = i + 1; j < std::size(keys); ++j) EXPECT_NE(HashBytes(keys[i]), HashBytes(keys[j])) << i << "," << j;
}

}  // namespace
}  // namespace parlex::detail
