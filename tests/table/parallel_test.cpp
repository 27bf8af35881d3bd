// Work run at once: every call made, in order where asked, every exception brought back to
// the caller, and the worker count as the machine, --jobs and PARLEX_JOBS give it.
#include "parallel.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "worker_counts.h"

namespace parlex {
namespace {

TEST(Parallel, ParallelForRunsEveryCallAndRethrowsTheFirstFailure) {
    std::vector<std::atomic<int>> runs(6);
    ParallelFor(runs.size(), [&](std::size_t i) { ++runs[i]; });
    for (const auto& run : runs) EXPECT_EQ(run.load(), 1);
    ParallelFor(0, [](std::size_t) { FAIL() << "called for no item"; });

    std::atomic<int> ended{0};
    try {
        ParallelFor(5, [&](std::size_t i) {
            ++ended;
            if (i == 2 || i == 4) throw std::runtime_error("piece " + std::to_string(i));
        });
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "piece 2");
    }
    EXPECT_EQ(ended.load(), 5);
    EXPECT_THROW(ParallelFor(3, [](std::size_t i) { if (i == 1) throw std::bad_alloc(); }), std::bad_alloc);
    EXPECT_THROW(ParallelFor(3, [](std::size_t i) { if (i == 0) throw std::bad_alloc(); }), std::bad_alloc);
}

// Items come out in order, each taken after it was made and before its slot is made into
// again, whatever the number of workers and items.
TEST(Parallel, ProduceAndTakeInOrderTakesEveryItemInOrder) {
    for (const std::size_t workers : {1u, 2u, 3u, 8u}) {
        for (const std::size_t count : {0u, 1u, 4u, 5u, 23u}) {
            std::vector<std::size_t> slotItem(2 * workers, 999), taken;
            std::vector<std::atomic<int>> made(count);
            ProduceAndTakeInOrder(
                count, workers,
                [&](std::size_t item, std::size_t slot) {
                    ASSERT_LT(slot, 2 * workers);
                    slotItem[slot] = item;
                    ++made[item];
                },
                [&](std::size_t item, std::size_t slot) {
                    EXPECT_EQ(slotItem[slot], item) << "slot " << slot << " made into again before it was taken";
                    EXPECT_EQ(made[item].load(), 1);
                    taken.push_back(item);
                });
            std::vector<std::size_t> expected(count);
            for (std::size_t i = 0; i < count; ++i) expected[i] = i;
            EXPECT_EQ(taken, expected) << workers << " workers, " << count << " items";
        }
    }
}

TEST(Parallel, ProduceAndTakeInOrderBringsBackAFailureOfEitherSide) {
    for (const std::size_t workers : {1u, 3u}) {
        const auto none = [](std::size_t, std::size_t) {};
        const auto failAt7 = [](std::size_t item, std::size_t) {
            if (item == 7) throw std::bad_alloc();
        };
        EXPECT_THROW(ProduceAndTakeInOrder(10, workers, failAt7, none), std::bad_alloc) << workers;
        EXPECT_THROW(ProduceAndTakeInOrder(10, workers, none, failAt7), std::bad_alloc) << workers;
    }
}

TEST(Parallel, InBackgroundGivesItsResultOrItsFailureAtGet) {
    std::future<int> sum = InBackground([] { return 2 + 3; });
    EXPECT_EQ(sum.get(), 5);
    std::future<void> failed = InBackground([] { throw std::bad_alloc(); });
    EXPECT_THROW(failed.get(), std::bad_alloc);
}

TEST(Parallel, WorkerCountsAreDigitsFromOneToTheCap) {
    const std::string most = std::to_string(kMostWorkers);
    const std::vector<std::pair<std::string, std::size_t>> cases = {
        {"1", 1}, {"8", 8}, {"08", 8}, {most, kMostWorkers},  // counts
        {"0", 0}, {std::to_string(kMostWorkers + 1), 0}, {"", 0}, {"+2", 0}, {"-1", 0}, {" 2", 0},
        {"2 ", 0}, {"2x", 0}, {"two", 0}, {"99999999999999999999999", 0},  // none
    };
    for (const auto& [text, count] : cases) EXPECT_EQ(ParseWorkerCount(text).value_or(0), count) << text;
}

// With no count chosen a small input stays on one worker and no input takes more than the
// cap; a chosen count stands whatever the size, and 0 returns to the machine's.
TEST(Parallel, AChosenWorkerCountStandsForEverySize) {
    if (std::getenv("PARLEX_JOBS")) GTEST_SKIP() << "PARLEX_JOBS chooses the count";
    ASSERT_FALSE(WorkerCountChosen());
    EXPECT_EQ(WorkerCount(0), 1u);
    EXPECT_EQ(WorkerCount(kLeastWorkerBytes * 2 - 1, kLeastWorkerBytes), 1u);
    const std::size_t machine = WorkerCount(SIZE_MAX, 1);
    EXPECT_GE(machine, 1u);
    EXPECT_LE(machine, kMostWorkers);
    test::AtEveryWorkerCount([] {
        EXPECT_TRUE(WorkerCountChosen());
        const std::size_t chosen = WorkerCount(SIZE_MAX, 1);
        for (const std::size_t bytes : {std::size_t{0}, std::size_t{1}, kLeastWorkerBytes, std::size_t{SIZE_MAX}})
            EXPECT_EQ(WorkerCount(bytes), chosen) << bytes;
    });
    ChooseWorkerCount(3);
    EXPECT_EQ(WorkerCount(0), 3u);
    ChooseWorkerCount(0);
    EXPECT_FALSE(WorkerCountChosen());
    EXPECT_EQ(WorkerCount(0), 1u);
    EXPECT_EQ(WorkerCount(SIZE_MAX, 1), machine);
}

// The machine's count is the cores this thread may run on at the time of the job, so that a
// process whose affinity changes (taskset -p, the benchmark's passes) sees the change.
TEST(Parallel, TheMachinesCountFollowsAChangedAffinity) {
    cpu_set_t started;
    ASSERT_EQ(sched_getaffinity(0, sizeof started, &started), 0);
    const std::size_t all = WorkerCount(SIZE_MAX, 1);
    ASSERT_EQ(all, std::min<std::size_t>(CPU_COUNT(&started), kMostWorkers));
    std::vector<int> cores;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &started)) cores.push_back(cpu);
    for (const std::size_t count : {std::size_t{1}, std::min<std::size_t>(2, cores.size())}) {
        cpu_set_t some;
        CPU_ZERO(&some);
        for (std::size_t i = 0; i < count; ++i) CPU_SET(cores[i], &some);
        ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
        EXPECT_EQ(WorkerCount(SIZE_MAX, 1), count);
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof started, &started), 0);
    EXPECT_EQ(WorkerCount(SIZE_MAX, 1), all);
}

}  // namespace
}  // namespace parlex
