#pragma once
// The hash the PO reader's check for a message read in two pieces used before it was keyed:
// std::hash of the msgid, mixed with std::hash of the msgctxt. std::hash of a string is not
// seeded, and its steps can be undone, so messages that fill one run of the check's slots are
// cheap to make. The benchmark shows that such messages no longer cost more than any others.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace parlex::bench {

std::uint64_t FormerMessageHash(std::string_view context, std::string_view msgid);

// For each of `contexts`, a msgid of 16 bytes (none of them NUL or EOT) whose FormerMessageHash with
// its context has the same low 32 bits as every other's and high bits of its own. Throws
// std::logic_error when this library's std::hash is not the one undone here.
std::vector<std::string> MsgidsCollidingUnderFormerMessageHash(const std::vector<std::string>& contexts);

}  // namespace parlex::bench
