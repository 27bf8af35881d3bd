#pragma once
// Internal to the engine: cutting a buffer into pieces of whole lines and working on the
// pieces at once, for the readers of big files.

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace parlex::detail {

// How many pieces a buffer of `bytes` is worth cutting into here: one per hardware thread,
// at most 8, and none smaller than 4 MiB (below that a thread costs more than it saves).
std::size_t WorthwhilePieces(std::size_t bytes);

// `bytes` cut into at most `pieces` pieces (at least one), in order and covering every byte:
// each ends just after a line feed except the last, so a line never spans two pieces. Cuts
// are near equal shares; a share without a line feed after it joins the next.
std::vector<std::string_view> CutIntoLinePieces(std::string_view bytes, std::size_t pieces);

// Where share `share` of `count` items cut into `shares` consecutive near-equal shares begins;
// ShareBegin(count, shares, shares) is `count`.
inline std::size_t ShareBegin(std::size_t count, std::size_t share, std::size_t shares) {
    return count * share / shares;
}

// Runs work(i) for each i below `count`, at once: on further threads and on this one. Where
// no thread can be made, that work runs on this thread. Returns when every call has ended;
// the first exception thrown by a call (in order of i) is then thrown again.
void RunAtOnce(std::size_t count, const std::function<void(std::size_t)>& work);

// Items 0..count-1 made on up to `threads` further threads and taken in order on this one,
// for output that must come out in order: produce(item, lane) runs for a round of `threads`
// items at once while this thread runs take(item, lane) for the items of the round before,
// item after item. `lane` (below 2 * threads) names the item's slot for what it made: its
// take comes after its produce and before that lane is produced into again. With one thread,
// each item is produced and taken on this thread in turn. Exceptions as RunAtOnce's.
void ProduceAndTakeInOrder(std::size_t count, std::size_t threads,
                           const std::function<void(std::size_t item, std::size_t lane)>& produce,
                           const std::function<void(std::size_t item, std::size_t lane)>& take);

}  // namespace parlex::detail
