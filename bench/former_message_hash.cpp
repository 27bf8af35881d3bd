#include "former_message_hash.h"

#include <cstring>
#include <functional>
#include <stdexcept>

namespace parlex::bench {
namespace {

// libstdc++'s std::hash of a string on 64 bits: its multiplier and seed.
constexpr std::uint64_t kMultiplier = (std::uint64_t{0xc6a4a793} << 32) + 0x5bd1e995;
constexpr std::uint64_t kSeed = 0xc70f6907;
constexpr std::uint64_t kContextMix = 0x9E3779B97F4A7C15ULL;

std::uint64_t StringHash(std::string_view bytes) { return std::hash<std::string_view>()(bytes); }

// Its own inverse: the shift is more than half the bits.
std::uint64_t ShiftMix(std::uint64_t v) { return v ^ (v >> 47); }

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

// NUL would end the msgid, and gettext takes EOT for the separator of a msgctxt.
bool FitsInAMsgid(std::uint64_t block) {
    for (int i = 0; i < 8; ++i, block >>= 8)
        if ((block & 0xFF) == 0 || (block & 0xFF) == 0x04) return false;
    return true;
}

// The second block of a 16-byte string whose first block is `first` and whose hash is `hash`.
std::uint64_t SecondBlockFor(std::string_view first, std::uint64_t hash) {
    const std::uint64_t inverse = InverseOf(kMultiplier);
    const std::uint64_t afterFirst = ((kSeed ^ (16 * kMultiplier)) ^ (ShiftMix(Load(first.data()) * kMultiplier) * kMultiplier)) * kMultiplier;
    const std::uint64_t afterSecond = ShiftMix(ShiftMix(hash) * inverse);
    const std::uint64_t mixed = (afterSecond * inverse) ^ afterFirst;
    return ShiftMix(mixed * inverse) * inverse;
}

}  // namespace

std::uint64_t FormerMessageHash(std::string_view context, std::string_view msgid) {
    return StringHash(msgid) ^ (StringHash(context) * kContextMix + 1);
}

// Message i's hash is (i, try) in the high half and one fixed value in the low half; the try
// goes up until the block that gives it fits in a msgid.
std::vector<std::string> MsgidsCollidingUnderFormerMessageHash(const std::vector<std::string>& contexts) {
    constexpr std::uint64_t kLowHalf = 0x5EED'C011;
    std::vector<std::string> msgids;
    msgids.reserve(contexts.size());
    std::string msgid;
    for (std::size_t i = 0; i < contexts.size(); ++i) {
        const std::uint64_t contextPart = StringHash(contexts[i]) * kContextMix + 1;
        for (std::uint64_t attempt = 0;; ++attempt) {
            msgid.clear();
            AppendBlock(i, msgid);
            const std::uint64_t wanted = (((std::uint64_t{i} << 8) + attempt) << 32) | kLowHalf;
            const std::uint64_t second = SecondBlockFor(msgid, wanted ^ contextPart);
            if (!FitsInAMsgid(second)) continue;
            msgid.append(reinterpret_cast<const char*>(&second), 8);
            break;
        }
        msgids.push_back(msgid);
    }
    for (std::size_t i = 0; i < msgids.size(); i += msgids.size() / 16 + 1)
        if ((FormerMessageHash(contexts[i], msgids[i]) & 0xFFFF'FFFF) != kLowHalf)
            throw std::logic_error("the msgids built to collide under the former message hash do not");
    return msgids;
}

}  // namespace parlex::bench
