/*
 * Splits large jobs among threads while keeping results in order. WorthwhilePieces picks a piece
 * count, CutIntoLinePieces makes views into the caller's buffer, which must outlive them, and
 * RunAtOnce makes one call per index and waits for them all. ProduceAndTakeInOrder runs each
 * threaded round through RunAtOnce, so a round has ended before its lanes are reused.
 */
#include "line_pieces.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <future>
#include <thread>

namespace parlex::detail {

std::size_t WorthwhilePieces(std::size_t bytes) {
    constexpr std::size_t kLeastPieceBytes = 4 << 20;
    constexpr std::size_t kMostPieces = 8;
    const std::size_t threads = std::max(1u, std::thread::hardware_concurrency());
    // The quotient is 0 below 4 MiB, hence the outer max; 20 MiB on 16 threads gives min(16, 8, 5)
    // = 5.
    return std::max<std::size_t>(1, std::min({threads, kMostPieces, bytes / kLeastPieceBytes}));
}

std::vector<std::string_view> CutIntoLinePieces(std::string_view bytes, std::size_t pieces) {
    std::vector<std::string_view> cut;
    pieces = std::max<std::size_t>(1, pieces);
    std::size_t begin = 0;
    for (std::size_t i = 1; i < pieces && begin < bytes.size(); ++i) {
        const std::size_t share = bytes.size() / pieces * i;
        // A long line can carry the last cut past this share: 10 bytes in 3 pieces aim at 3 and 6,
        // and a first cut at 8 skips the second.
        if (share < begin) continue;
        const void* lf = std::memchr(bytes.data() + share, '\n', bytes.size() - share);
        if (!lf) break;
        const std::size_t end = static_cast<std::size_t>(static_cast<const char*>(lf) - bytes.data()) + 1;
        cut.push_back(bytes.substr(begin, end - begin));
        begin = end;
    }
    // Empty input still yields one empty piece.
    if (begin < bytes.size() || cut.empty()) cut.push_back(bytes.substr(begin));
    return cut;
}

void RunAtOnce(std::size_t count, const std::function<void(std::size_t)>& work) {
    if (count == 0) return;
    std::vector<std::future<void>> others;
    others.reserve(count - 1);
    std::exception_ptr failure;
    try {
        // Deferred as well: where no thread can be made, get() runs the work here.
        for (std::size_t i = 1; i < count; ++i)
            others.push_back(std::async(std::launch::async | std::launch::deferred, [&work, i] { work(i); }));
        work(0);
    } catch (...) {
        // Kept until the others are collected; stored first, a failure of work(0) wins over
        // theirs.
        failure = std::current_exception();
    }
    // Every call ends before this returns, so none outlives what `work` refers to.
    for (std::future<void>& other : others) {
        try {
            other.get();
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
}

void ProduceAndTakeInOrder(std::size_t count, std::size_t threads,
                           const std::function<void(std::size_t item, std::size_t lane)>& produce,
                           const std::function<void(std::size_t item, std::size_t lane)>& take) {
    if (threads <= 1) {
        for (std::size_t item = 0; item < count; ++item) {
            produce(item, 0);
            take(item, 0);
        }
        return;
    }
    // Two sets of `threads` lanes: while one set is produced into, the other is taken.
    std::size_t produced = 0, waiting = 0, waitingFirst = 0, waitingLanes = 0;
    // With 5 items and 2 threads, rounds produce 2, 2, 1 and 0 items into lanes from 0, 2, 0 and
    // 2; the last round only takes.
    for (std::size_t lanes = 0; produced < count || waiting > 0; lanes = threads - lanes) {
        const std::size_t round = std::min(threads, count - produced);
        RunAtOnce(round + 1, [&](std::size_t i) {
            if (i > 0) return produce(produced + i - 1, lanes + i - 1);
            for (std::size_t k = 0; k < waiting; ++k) take(waitingFirst + k, waitingLanes + k);
        });
        // Changed only after RunAtOnce returns, because its calls read these variables by
        // reference.
        waitingFirst = produced;
        waiting = round;
        waitingLanes = lanes;
        produced += round;
    }
}

}  // namespace parlex::detail
