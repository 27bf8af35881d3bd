/*
 * Reads the calling thread's CPU affinity once, at construction, and keeps that list unchanged, so
 * that a later pass can widen to more cores again after an earlier one has narrowed them.
 */
#include "core_pinning.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace parlex::bench {

CorePinning::CorePinning() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) != 0)
        throw std::runtime_error(std::string("cannot read the CPU affinity: ") + std::strerror(errno));
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &set)) cores_.push_back(cpu);
    if (cores_.empty()) throw std::runtime_error("the CPU affinity names no core");
}

void CorePinning::PinTo(std::size_t count, ChildLauncher& launcher) const {
    if (count == 0 || count > cores_.size())
        throw std::runtime_error("cannot run on " + std::to_string(count) + " of " + std::to_string(cores_.size()) +
                                 " cores");
    cpu_set_t set;
    CPU_ZERO(&set);
    for (std::size_t i = 0; i < count; ++i) CPU_SET(cores_[i], &set);
    // Pid 0 means the calling thread. It is pinned first, so when the call fails for the helper,
    // this thread is already left on the new set.
    for (const pid_t process : {pid_t{0}, launcher.helper()}) {
        if (::sched_setaffinity(process, sizeof set, &set) != 0)
            throw std::runtime_error(std::string("cannot set the CPU affinity: ") + std::strerror(errno));
    }
}

}  // namespace parlex::bench
