#pragma once
// Internal to the engine: the hash of the key indexes. SipHash-1-3 under a key drawn at random
// once per process, so that no choice of keys in a file can make them share index slots: the
// slots are the hash's low bits, and without the process's key nobody can tell which keys
// would collide. Keys are hashed byte for byte; the value differs from one run to the next.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace parlex::detail {

struct SipKey {
    std::uint64_t k0 = 0;
    std::uint64_t k1 = 0;
};

// A key from the system's random source.
SipKey DrawSipKey();

// The process's key, drawn on first use and the same for the rest of the process.
inline const SipKey& ProcessSipKey() {
    static const SipKey key = DrawSipKey();
    return key;
}

inline std::uint64_t LoadLittleEndian64(const char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
    return v;
}

// SipHash with `kCompression` rounds per 8-byte block and `kFinalization` rounds at the end,
// as its authors define it (their test vectors are for 2 and 4).
template <int kCompression, int kFinalization>
std::uint64_t SipHash(const SipKey& key, std::string_view bytes) {
    std::uint64_t v0 = key.k0 ^ 0x736f6d6570736575ULL;
    std::uint64_t v1 = key.k1 ^ 0x646f72616e646f6dULL;
    std::uint64_t v2 = key.k0 ^ 0x6c7967656e657261ULL;
    std::uint64_t v3 = key.k1 ^ 0x7465646279746573ULL;
    auto rounds = [&](int count) {
        for (int i = 0; i < count; ++i) {
            v0 += v1;
            v1 = std::rotl(v1, 13);
            v1 ^= v0;
            v0 = std::rotl(v0, 32);
            v2 += v3;
            v3 = std::rotl(v3, 16);
            v3 ^= v2;
            v0 += v3;
            v3 = std::rotl(v3, 21);
            v3 ^= v0;
            v2 += v1;
            v1 = std::rotl(v1, 17);
            v1 ^= v2;
            v2 = std::rotl(v2, 32);
        }
    };
    auto absorb = [&](std::uint64_t m) {
        v3 ^= m;
        rounds(kCompression);
        v0 ^= m;
    };
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    for (; left >= 8; p += 8, left -= 8) absorb(LoadLittleEndian64(p));
    std::uint64_t last = static_cast<std::uint64_t>(bytes.size()) << 56;
    for (std::size_t i = 0; i < left; ++i) last |= static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
    absorb(last);
    v2 ^= 0xff;
    rounds(kFinalization);
    return v0 ^ v1 ^ v2 ^ v3;
}

// The index hash of a key.
inline std::uint64_t HashBytes(std::string_view key) { return SipHash<1, 3>(ProcessSipKey(), key); }

// HashBytes for the standard unordered containers of keys or texts read from files, in place
// of std::hash, whose values anyone can compute and so make collide.
struct KeyedHash {
    using is_transparent = void;  // looks up std::string keys by std::string_view
    std::size_t operator()(std::string_view bytes) const { return static_cast<std::size_t>(HashBytes(bytes)); }
    std::size_t operator()(char32_t c) const {
        return (*this)(std::string_view(reinterpret_cast<const char*>(&c), sizeof c));
    }
};

}  // namespace parlex::detail
