#include "former_message_hash.h"

#include "colliding_keys.h"

#include <functional>
#include <stdexcept>

namespace parlex::bench {
namespace {

constexpr std::uint64_t kContextMix = 0x9E3779B97F4A7C15ULL;

std::uint64_t StringHash(std::string_view bytes) { return std::hash<std::string_view>()(bytes); }

// NUL would end the msgid, and gettext takes EOT for the separator of a msgctxt.
bool FitsInAMsgid(std::uint64_t block) {
    for (int i = 0; i < 8; ++i, block >>= 8)
        if ((block & 0xFF) == 0 || (block & 0xFF) == 0x04) return false;
    return true;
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
            const std::uint64_t second = StdHashSecondBlock(msgid, wanted ^ contextPart);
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
