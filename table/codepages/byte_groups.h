#pragma once
// A small set of bytes tested at 16 bytes at once, with the compiler's vector types (SSE2 on
// x86-64, NEON on ARM; GCC and Clang). The set is kept as up to four groups, each one byte or
// two bytes that differ in a single bit, as the cases of a letter do in ASCII and in most
// single-byte code pages: testing a group is one OR and one compare.

#include <bitset>
#include <cstdint>
#include <cstring>

namespace parlex {

class ByteGroups {
public:
    using Lanes = unsigned char __attribute__((vector_size(16)));
    static constexpr int kMaxGroups = 4;

    // False (and the groups left empty) when `bytes` needs more than kMaxGroups groups.
    bool Assign(const std::bitset<256>& bytes) {
        count_ = 0;
        std::bitset<256> left = bytes;
        for (int b = 0; b < 256; ++b) {
            if (!left[static_cast<std::size_t>(b)]) continue;
            left.reset(static_cast<std::size_t>(b));
            int bit = 0;
            for (int candidate = 1; candidate < 256; candidate <<= 1)
                if ((b & candidate) == 0 && left[static_cast<std::size_t>(b | candidate)]) {
                    bit = candidate;
                    break;
                }
            left.reset(static_cast<std::size_t>(b | bit));
            if (count_ == kMaxGroups) {
                count_ = 0;
                return false;
            }
            masks_[count_] = Broadcast(static_cast<unsigned char>(bit));
            values_[count_] = Broadcast(static_cast<unsigned char>(b | bit));
            ++count_;
        }
        return true;
    }

    // Lane k is 0xFF where p[k] is in the set, 0 elsewhere. Reads p[0..15].
    Lanes Test(const unsigned char* p) const {
        Lanes bytes;
        std::memcpy(&bytes, p, sizeof bytes);
        Lanes in{};
        for (int g = 0; g < count_; ++g) in |= reinterpret_cast<Lanes>((bytes | masks_[g]) == values_[g]);
        return in;
    }

    static bool Any(Lanes lanes) {
        using Words = std::uint64_t __attribute__((vector_size(16)));
        const Words words = reinterpret_cast<Words>(lanes);
        return (words[0] | words[1]) != 0;
    }

private:
    static Lanes Broadcast(unsigned char b) {
        Lanes lanes;
        for (int k = 0; k < 16; ++k) lanes[k] = b;
        return lanes;
    }

    Lanes masks_[kMaxGroups];
    Lanes values_[kMaxGroups];
    int count_ = 0;
};

}  // namespace parlex
