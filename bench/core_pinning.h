#pragma once
// The cores a pass of the benchmark runs on: the first N of the cores it started with, so that
// the engine's steps and every process it starts see N cores, as under taskset.

#include <sched.h>

#include <cstddef>
#include <vector>

#include "measure.h"

namespace parlex::bench {

class CorePinning {
public:
    // Takes the cores this thread may run on now. Throws std::runtime_error when they cannot
    // be read.
    CorePinning();

    // How many cores the benchmark started with ("all" of a run).
    std::size_t available() const { return cores_.size(); }

    // Pins this thread, and so the threads and processes it starts from now on, and the
    // launcher's helper, and so the children it starts, to the first `count` (1 to
    // available()) of the starting cores. Throws std::runtime_error when the kernel refuses.
    void PinTo(std::size_t count, ChildLauncher& launcher) const;

private:
    std::vector<int> cores_;  // CPU numbers, ascending
};

}  // namespace parlex::bench
