#include "parallel.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <exception>
#include <thread>
#include <vector>

namespace parlex {
namespace {

// The cores this process may run on (taskset, cgroups' cpusets), not the machine's.
std::size_t UsableCores() {
#ifndef _WIN32
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 0)
        return static_cast<std::size_t>(CPU_COUNT(&cores));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

// Read at each job rather than once, since a process's affinity may change while it runs.
std::size_t MachineWorkers() { return std::min(UsableCores(), kMostWorkers); }

// A PARLEX_JOBS that is not a count is left aside, as if unset.
std::size_t EnvironmentWorkers() {
    static const std::size_t workers = [] {
        const char* text = std::getenv("PARLEX_JOBS");
        return text ? ParseWorkerCount(text).value_or(0) : 0;
    }();
    return workers;
}

std::atomic<std::size_t> chosenWorkers{0};

std::size_t ChosenWorkers() {
    const std::size_t chosen = chosenWorkers.load(std::memory_order_relaxed);
    return chosen ? chosen : EnvironmentWorkers();
}

}  // namespace

std::size_t WorkerCount(std::size_t bytes, std::size_t leastBytes) {
    if (const std::size_t chosen = ChosenWorkers()) return chosen;
    return std::clamp<std::size_t>(bytes / std::max<std::size_t>(1, leastBytes), 1, MachineWorkers());
}

bool WorkerCountChosen() { return ChosenWorkers() != 0; }

void ChooseWorkerCount(std::size_t workers) {
    chosenWorkers.store(std::min(workers, kMostWorkers), std::memory_order_relaxed);
}

std::optional<std::size_t> ParseWorkerCount(std::string_view text) {
    std::size_t workers = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), workers);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (workers < 1 || workers > kMostWorkers) return std::nullopt;
    return workers;
}

void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& work) {
    if (count == 0) return;
    std::vector<std::future<void>> others;
    std::exception_ptr failure;
    try {
        others.reserve(count - 1);
        for (std::size_t i = 1; i < count; ++i) others.push_back(InBackground([&work, i] { work(i); }));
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

void ProduceAndTakeInOrder(std::size_t count, std::size_t workers,
                           const std::function<void(std::size_t item, std::size_t slot)>& produce,
                           const std::function<void(std::size_t item, std::size_t slot)>& take) {
    if (workers <= 1) {
        for (std::size_t item = 0; item < count; ++item) {
            produce(item, 0);
            take(item, 0);
        }
        return;
    }
    // Two sets of `workers` slots: while one set is produced into, the other is taken.
    std::size_t produced = 0, waiting = 0, waitingFirst = 0, waitingSlots = 0;
    for (std::size_t slots = 0; produced < count || waiting > 0; slots = workers - slots) {
        const std::size_t round = std::min(workers, count - produced);
        ParallelFor(round + 1, [&](std::size_t i) {
            if (i > 0) return produce(produced + i - 1, slots + i - 1);
            for (std::size_t k = 0; k < waiting; ++k) take(waitingFirst + k, waitingSlots + k);
        });
        waitingFirst = produced;
        waiting = round;
        waitingSlots = slots;
        produced += round;
    }
}

}  // namespace parlex
