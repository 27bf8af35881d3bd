#pragma once
// Work that overlaps other work of a command.

#include <future>
#include <utility>

namespace parlex::cli {

// Work handed to a second thread; run on the calling one (at get()) where none can be made.
template <class Work>
auto OnSecondThread(Work&& work) {
    return std::async(std::launch::async | std::launch::deferred, std::forward<Work>(work));
}

}  // namespace parlex::cli
