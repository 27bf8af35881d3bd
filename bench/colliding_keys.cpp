#include "colliding_keys.h"

#include <cstring>
#include <functional>
#include <stdexcept>

namespace parlex::bench {
namespace {

// Inverse of an odd number modulo 2^64 (Newton's iteration, each round doubles the bits).
constexpr std::uint64_t InverseOf(std::uint64_t odd) {
    std::uint64_t x = odd;
    for (int i = 0; i < 5; ++i) x *= 2 - odd * x;
    return x;
}

// Inverse of h ^ (h >> 29).
constexpr std::uint64_t UndoShift29(std::uint64_t h) { return h ^ (h >> 29) ^ (h >> 58); }

// Inverse of h ^ (h >> 47), which is itself.
constexpr std::uint64_t UndoShift47(std::uint64_t h) { return h ^ (h >> 47); }

std::uint64_t Load(const char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// The former hash: a state per length, one step per 8-byte block, a final mix of the state.
namespace former {

constexpr std::uint64_t kStepMultiplier = 0x9fb21c651e98df25ULL;

std::uint64_t Start(std::size_t length) {
    return 0x9E3779B97F4A7C15ULL ^ (static_cast<std::uint64_t>(length) * 0xff51afd7ed558ccdULL);
}

std::uint64_t Step(std::uint64_t h, std::uint64_t block) {
    h = (h ^ block) * kStepMultiplier;
    return h ^ (h >> 29);
}

// The block that Step takes from `before` to `after`.
std::uint64_t BlockBetween(std::uint64_t before, std::uint64_t after) {
    return UndoShift29(after) * InverseOf(kStepMultiplier) ^ before;
}

std::uint64_t FinalMix(std::uint64_t h) {
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ULL;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebULL;
    return h ^ (h >> 31);
}

}  // namespace former

// libstdc++'s std::hash of a string on 64 bits: MurmurHash2's 64-bit form under the seed
// 0xc70f6907, whose final mix depends on the state alone.
namespace standard {

constexpr std::uint64_t kMultiplier = 0xc6a4a7935bd1e995ULL;
constexpr std::uint64_t kSeed = 0xc70f6907ULL;

std::uint64_t Start(std::size_t length) { return kSeed ^ (static_cast<std::uint64_t>(length) * kMultiplier); }

std::uint64_t Mixed(std::uint64_t block) {
    const std::uint64_t m = block * kMultiplier;
    return (m ^ (m >> 47)) * kMultiplier;
}

std::uint64_t Step(std::uint64_t h, std::uint64_t block) { return (h ^ Mixed(block)) * kMultiplier; }

std::uint64_t BlockBetween(std::uint64_t before, std::uint64_t after) {
    const std::uint64_t mixed = after * InverseOf(kMultiplier) ^ before;
    return UndoShift47(mixed * InverseOf(kMultiplier)) * InverseOf(kMultiplier);
}

// The state std::hash's final mix turns into `hash`.
std::uint64_t BeforeFinalMix(std::uint64_t hash) { return UndoShift47(UndoShift47(hash) * InverseOf(kMultiplier)); }

}  // namespace standard

bool FitsInAKey(std::uint64_t block) {
    for (int i = 0; i < 8; ++i, block >>= 8) {
        const auto byte = static_cast<unsigned char>(block);
        if (byte < 0x21 || byte == '=') return false;
    }
    return true;
}

// Keys of three blocks: one of the key's number, a free one and a last one that takes the
// state to one fixed value. About one free block in three makes a last block of key bytes.
template <class Start, class Step, class BlockBetween>
std::vector<std::string> KeysOfOneState(std::size_t count, Start start, Step step, BlockBetween blockBetween) {
    constexpr std::size_t kLength = 24;
    constexpr std::uint64_t kFinalState = 0x5EED'C011'1DE5'0000ULL;
    std::vector<std::string> keys;
    keys.reserve(count);
    std::string key;
    for (std::size_t i = 0; i < count; ++i) {
        key.clear();
        AppendBlock(i, key);
        const std::uint64_t afterFirst = step(start(kLength), Load(key.data()));
        for (std::uint64_t free = 0;; ++free) {
            key.resize(8);
            AppendBlock(free, key);
            const std::uint64_t last = blockBetween(step(afterFirst, Load(key.data() + 8)), kFinalState);
            if (!FitsInAKey(last)) continue;
            key.append(reinterpret_cast<const char*>(&last), 8);
            break;
        }
        keys.push_back(key);
    }
    return keys;
}

void RequireOneValue(const std::vector<std::string>& keys, std::uint64_t (*hash)(std::string_view), const char* name) {
    if (keys.size() > 1 && hash(keys.front()) != hash(keys.back()))
        throw std::logic_error(std::string("the keys built to collide under ") + name + " do not");
}

}  // namespace

void AppendBlock(std::uint64_t number, std::string& out) {
    constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    for (int i = 0; i < 8; ++i, number /= kDigits.size()) out += kDigits[number % kDigits.size()];
}

std::uint64_t StdHashSecondBlock(std::string_view first, std::uint64_t hash) {
    return standard::BlockBetween(standard::Step(standard::Start(16), Load(first.data())), standard::BeforeFinalMix(hash));
}

std::uint64_t FormerKeyHash(std::string_view key) {
    const char* p = key.data();
    std::size_t n = key.size();
    std::uint64_t h = former::Start(n);
    for (; n >= 8; p += 8, n -= 8) h = former::Step(h, Load(p));
    if (n > 0) {
        std::uint64_t v = 0;
        std::memcpy(&v, p, n);
        h = (h ^ v) * former::kStepMultiplier;
    }
    return former::FinalMix(h);
}

std::vector<std::string> KeysCollidingUnderFormerHash(std::size_t count) {
    std::vector<std::string> keys = KeysOfOneState(count, former::Start, former::Step, former::BlockBetween);
    RequireOneValue(keys, FormerKeyHash, "the former hash");
    return keys;
}

std::vector<std::string> KeysCollidingUnderStdHash(std::size_t count) {
    std::vector<std::string> keys = KeysOfOneState(count, standard::Start, standard::Step, standard::BlockBetween);
    RequireOneValue(keys, [](std::string_view key) -> std::uint64_t { return std::hash<std::string_view>{}(key); },
                    "std::hash");
    return keys;
}

}  // namespace parlex::bench
