#pragma once
// Timing and memory measurement for the benchmark: best-of-N wall-clock times, the floor of
// reading and splitting files, and the memory peak of child processes.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

namespace parlex::bench {

// Runs `prepare` (untimed) and then `body` (timed) `repetitions` times; the best time in seconds.
template <class Prepare, class Body>
double BestSeconds(int repetitions, Prepare&& prepare, Body&& body) {
    double best = 0;
    for (int i = 0; i < repetitions; ++i) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        body();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (i == 0 || elapsed.count() < best) best = elapsed.count();
    }
    return best;
}

// The least work any reader must do: the file's bytes read into a fresh buffer and split at
// line feeds with memchr. Returns the number of lines so the work cannot be optimised away.
// Throws std::runtime_error when the file cannot be read.
std::size_t ReadAndSplitLines(const std::filesystem::path& path);

// Runs child processes and reports the peak of their resident set. The children are started
// by a small helper process forked at construction, because Linux counts into a child's
// ru_maxrss the peak of the memory it was started from, which for the benchmark itself grows
// to hundreds of megabytes. Construct it first, while this process is still small.
class ChildLauncher {
public:
    ChildLauncher();
    ChildLauncher(const ChildLauncher&) = delete;
    ChildLauncher& operator=(const ChildLauncher&) = delete;
    ~ChildLauncher();

    // Runs argv[0] (a path) with its arguments and waits for it; the peak of its resident set
    // in bytes. Throws std::runtime_error when it cannot start or does not exit with 0.
    std::size_t RunForPeakResidentBytes(const std::vector<std::string>& argv);

private:
    int requests_ = -1;
    int replies_ = -1;
    pid_t helper_ = -1;
};

}  // namespace parlex::bench
