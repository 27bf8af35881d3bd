// The benchmark's memory figures of child processes: the largest single process, and the sum
// over a process tree.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "measure.h"

namespace parlex::bench {
namespace {

constexpr std::size_t kHeldBytes = 60'000'000;

// A shell that starts `count` sorts at once, each holding kHeldBytes of input in memory while
// it waits a second for the end of it.
std::vector<std::string> ParallelHolders(int count) {
    const std::string holder =
        "(head -c " + std::to_string(kHeldBytes) + " /dev/zero; sleep 1) | sort > /dev/null & ";
    std::string script;
    for (int i = 0; i < count; ++i) script += holder;
    return {"/bin/sh", "-c", script + "wait"};
}

TEST(ChildLauncher, TheTreeFigureSumsTheProcessesThatTheSingleFigureTakesOneBy) {
    ChildLauncher launcher;
    const std::size_t single = launcher.RunForPeakResidentBytes(ParallelHolders(4));
    const std::size_t tree = launcher.RunForPeakTreeBytes(ParallelHolders(4));
    EXPECT_GE(single, kHeldBytes);
    EXPECT_LT(single, 2 * kHeldBytes);
    EXPECT_GE(tree, 4 * kHeldBytes);
    EXPECT_LT(tree, 6 * kHeldBytes);
}

TEST(ChildLauncher, ACommandThatFailsIsAnErrorInBothFigures) {
    ChildLauncher launcher;
    EXPECT_THROW(launcher.RunForPeakResidentBytes({"/bin/sh", "-c", "exit 3"}), std::runtime_error);
    EXPECT_THROW(launcher.RunForPeakTreeBytes({"/bin/sh", "-c", "exit 3"}), std::runtime_error);
    EXPECT_THROW(launcher.RunForPeakTreeBytes({"/nonexistent/program"}), std::runtime_error);
    EXPECT_GT(launcher.RunForPeakTreeBytes({"/bin/true"}), 0u);
}

}  // namespace
}  // namespace parlex::bench
