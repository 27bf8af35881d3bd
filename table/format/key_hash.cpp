#include "key_hash.h"

#include <chrono>
#include <random>

namespace parlex::detail {

SipKey DrawSipKey() {
    SipKey key;
    try {
        std::random_device device;
        const auto draw64 = [&] { return (static_cast<std::uint64_t>(device()) << 32) ^ device(); };
        key.k0 = draw64();
        key.k1 = draw64();
    } catch (...) {
        // No random source: a key from the clock still differs from run to run.
        const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        key.k0 = now * 0x9E3779B97F4A7C15ULL;
        key.k1 = std::rotl(now, 29) ^ reinterpret_cast<std::uintptr_t>(&key);
    }
    return key;
}

}  // namespace parlex::detail
