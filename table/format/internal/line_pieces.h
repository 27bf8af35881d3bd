#pragma once
// Internal to the engine: cutting a buffer into pieces of whole lines, for the readers of big
// files to work on at once (parallel.h).

#include <cstddef>
#include <string_view>
#include <vector>

namespace parlex::detail {

// `bytes` cut into at most `pieces` pieces (at least one), in order and covering every byte:
// each ends just after a line feed except the last, so a line never spans two pieces. Cuts
// are near equal shares; a share without a line feed after it joins the next.
std::vector<std::string_view> CutIntoLinePieces(std::string_view bytes, std::size_t pieces);

// Where share `share` of `count` items cut into `shares` consecutive near-equal shares begins;
// ShareBegin(count, shares, shares) is `count`.
inline std::size_t ShareBegin(std::size_t count, std::size_t share, std::size_t shares) {
    return count * share / shares;
}

}  // namespace parlex::detail
