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
    return std::max<std::size_t>(1, std::min({threads, kMostPieces, bytes / kLeastPieceBytes}));
}

std::vector<std::string_view> CutIntoLinePieces(std::string_view bytes, std::size_t pieces) {
    std::vector<std::string_view> cut;
    pieces = std::max<std::size_t>(1, pieces);
    std::size_t begin = 0;
    for (std::size_t i = 1; i < pieces && begin < bytes.size(); ++i) {
        const std::size_t share = bytes.size() / pieces * i;
        if (share < begin) continue;
        const void* lf = std::memchr(bytes.data() + share, '\n', bytes.size() - share);
        if (!lf) break;
        const std::size_t end = static_cast<std::size_t>(static_cast<const char*>(lf) - bytes.data()) + 1;
        cut.push_back(bytes.substr(begin, end - begin));
        begin = end;
    }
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

}  // namespace parlex::detail
