#pragma once
// Work run at once. Every thread of the programs starts here, and WorkerCount alone decides
// how many workers a job takes: one per core this process may run on, or the count chosen
// with parlex-cli --jobs or the environment variable PARLEX_JOBS.

#include <cstddef>
#include <functional>
#include <future>
#include <optional>
#include <string_view>
#include <utility>

namespace parlex {

// No job takes more workers than this, chosen or not.
inline constexpr std::size_t kMostWorkers = 16;
// Below this much input per worker a worker costs more than it saves.
inline constexpr std::size_t kLeastWorkerBytes = 4 << 20;

// How many workers (at least one) a job over `bytes` of input takes: the chosen count where
// there is one, whatever the size, so that any input can take the parallel paths; else one
// per usable core, at most kMostWorkers and at most one per `leastBytes` of input.
std::size_t WorkerCount(std::size_t bytes, std::size_t leastBytes = kLeastWorkerBytes);

// Whether a count is chosen (ChooseWorkerCount, else PARLEX_JOBS): then a job does not stay
// whole for being small.
bool WorkerCountChosen();

// Chooses the count for the whole process (parlex-cli --jobs); it stands before PARLEX_JOBS.
// 0 returns to PARLEX_JOBS, or to the machine's count without it.
void ChooseWorkerCount(std::size_t workers);

// A count as --jobs and PARLEX_JOBS take it: digits only, 1 to kMostWorkers.
std::optional<std::size_t> ParseWorkerCount(std::string_view text);

// Where share `share` of `count` items cut into `shares` consecutive near-equal shares begins,
// a share being a worker's run of items; ShareBegin(count, shares, shares) is `count`.
inline std::size_t ShareBegin(std::size_t count, std::size_t share, std::size_t shares) {
    return count * share / shares;
}

// Runs work(i) for each i below `count`, at once: on further threads and on this one. Where
// no thread can be made, that work runs on this thread. Returns when every call has ended;
// the first exception thrown by a call (in order of i) is then thrown again.
void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& work);

// Items 0..count-1 made by up to `workers` further threads and taken in order on this one,
// for output that must come out in order: produce(item, slot) runs for a round of `workers`
// items at once while this thread runs take(item, slot) for the items of the round before,
// item after item. `slot` (below 2 * workers) names the item's place for what it made: its
// take comes after its produce and before that slot is produced into again. With one
// worker, each item is produced and taken on this thread in turn. Exceptions as
// ParallelFor's.
void ProduceAndTakeInOrder(std::size_t count, std::size_t workers,
                           const std::function<void(std::size_t item, std::size_t slot)>& produce,
                           const std::function<void(std::size_t item, std::size_t slot)>& take);

// Work that overlaps the caller's: run by a further thread, or by the calling one at get()
// where none can be made. get() gives its result or throws its exception.
template <class Work>
auto InBackground(Work&& work) {
    return std::async(std::launch::async | std::launch::deferred, std::forward<Work>(work));
}

}  // namespace parlex
