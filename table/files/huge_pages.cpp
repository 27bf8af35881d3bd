/*
 * Rounds a buffer inward to whole 2 MiB pages before advising the kernel. The copy reserves,
 * advises and only then appends, because appending touches the pages.
 */
#include "huge_pages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace parlex::detail {

void AdviseHugePages(const void* data, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
    // Memory from 1 to 7 MiB is advised from 2 to 6; from 1 to 3, begin equals end and no call is
    // made.
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + kHugePage - 1) & ~(kHugePage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(kHugePage - 1);
    if (end > begin) (void)::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

std::string AdvisedCopy(std::string_view bytes) {
    std::string copy;
    copy.reserve(bytes.size());
    AdviseHugePages(copy.data(), copy.capacity());
    copy.append(bytes);
    return copy;
}

}  // namespace parlex::detail
