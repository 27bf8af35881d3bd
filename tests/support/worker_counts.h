#pragma once
// Test support: code run at the worker counts that show the faults of the parallel paths.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>

#include "parallel.h"

namespace parlex::test {

// Runs `check` with 1, 2, 3 and 8 workers chosen for the process, as --jobs chooses them (so
// that inputs of any size take the parallel paths), then returns to the machine's count.
inline void AtEveryWorkerCount(const std::function<void()>& check) {
    for (const std::size_t workers : {1u, 2u, 3u, 8u}) {
        SCOPED_TRACE(std::to_string(workers) + " workers");
        ChooseWorkerCount(workers);
        check();
    }
    ChooseWorkerCount(0);
}

}  // namespace parlex::test
