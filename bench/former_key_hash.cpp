#include "former_key_hash.h"

#include <cstring>
#include <stdexcept>

namespace parlex::bench {
namespace {

constexpr std::uint64_t kStepMultiplier = 0x9fb21c651e98df25ULL;

std::uint64_t StartOf(std::size_t length) {
    return 0x9E3779B97F4A7C15ULL ^ (static_cast<std::uint64_t>(length) * 0xff51afd7ed558ccdULL);
}

std::uint64_t Step(std::uint64_t h, std::uint64_t block) {
    h = (h ^ block) * kStepMultiplier;
    return h ^ (h >> 29);
}

std::uint64_t FinalMix(std::uint64_t h) {
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ULL;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebULL;
    return h ^ (h >> 31);
}

// Inverse of h ^ (h >> 29).
std::uint64_t UndoShift29(std::uint64_t h) { return h ^ (h >> 29) ^ (h >> 58); }

// Inverse of an odd number modulo 2^64 (Newton's iteration, each round doubles the bits).
std::uint64_t InverseOf(std::uint64_t odd) {
    std::uint64_t x = odd;
    for (int i = 0; i < 5; ++i) x *= 2 - odd * x;
    return x;
}

std::uint64_t Load(const char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Eight digits of base 64, lowest first: distinct numbers give distinct blocks.
void AppendBlock(std::uint64_t number, std::string& out) {
    for (int i = 0; i < 8; ++i, number /= kDigits.size()) out += kDigits[number % kDigits.size()];
}

bool FitsInAKey(std::uint64_t block) {
    for (int i = 0; i < 8; ++i, block >>= 8) {
        const auto byte = static_cast<unsigned char>(block);
        if (byte < 0x21 || byte == '=') return false;
    }
    return true;
}

}  // namespace

std::uint64_t FormerKeyHash(std::string_view key) {
    const char* p = key.data();
    std::size_t n = key.size();
    std::uint64_t h = StartOf(n);
    for (; n >= 8; p += 8, n -= 8) h = Step(h, Load(p));
    if (n > 0) {
        std::uint64_t v = 0;
        std::memcpy(&v, p, n);
        h = (h ^ v) * kStepMultiplier;
    }
    return FinalMix(h);
}

// Each key is a block of its number, a free block and a last block that takes the state to
// one fixed value: the last step undone from that value gives what the state after the free
// block must be xored with. About one free block in three makes a last block of key bytes.
std::vector<std::string> KeysCollidingUnderFormerHash(std::size_t count) {
    constexpr std::size_t kLength = 24;
    constexpr std::uint64_t kFinalState = 0x5EED'C011'1DE5'0000ULL;
    const std::uint64_t beforeLastStep = UndoShift29(kFinalState) * InverseOf(kStepMultiplier);
    std::vector<std::string> keys;
    keys.reserve(count);
    std::string key;
    for (std::size_t i = 0; i < count; ++i) {
        key.clear();
        AppendBlock(i, key);
        const std::uint64_t afterFirst = Step(StartOf(kLength), Load(key.data()));
        for (std::uint64_t free = 0;; ++free) {
            key.resize(8);
            AppendBlock(free, key);
            const std::uint64_t last = beforeLastStep ^ Step(afterFirst, Load(key.data() + 8));
            if (!FitsInAKey(last)) continue;
            key.append(reinterpret_cast<const char*>(&last), 8);
            break;
        }
        keys.push_back(key);
    }
    if (!keys.empty() && FormerKeyHash(keys.front()) != FormerKeyHash(keys.back()))
        throw std::logic_error("the keys built to collide under the former hash do not");
    return keys;
}

}  // namespace parlex::bench
