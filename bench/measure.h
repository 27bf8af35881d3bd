#pragma once
// Timing and memory measurement for the benchmark: best-of-N wall-clock times, the floor of
// counting the lines of files, and the memory peak of child processes.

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

// The floor every figure is judged against: what `wc -l` does. Each file is read in pieces of
// kFloorPieceBytes into one buffer that is reused for every piece and every file, and its line
// feeds are counted. Reading into fresh memory is left out on purpose: that is a cost of the
// program measured, not of the floor. The count keeps the work from being optimised away.
// Throws std::runtime_error when a file cannot be read.
inline constexpr std::size_t kFloorPieceBytes = 64 * 1024;
class LineFeedCounter {
public:
    LineFeedCounter();
    std::size_t Count(const std::filesystem::path& path);

private:
    std::vector<char> buffer_;
};

// Runs child processes and reports the peak of their memory. The children are started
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
    // in bytes (the largest single process of its tree). Throws std::runtime_error when it cannot start or does not exit with 0.
    std::size_t RunForPeakResidentBytes(const std::vector<std::string>& argv);
    // The same with the child's standard output written to the file `stdoutPath` (created or
    // emptied first), for a command that prints its results (parlex-cli check), and
    // `exitStatus` the status it must exit with.
    std::size_t RunForPeakResidentBytes(const std::vector<std::string>& argv, const std::string& stdoutPath,
                                        int exitStatus);
    // Runs argv like RunForPeakResidentBytes; the peak of the memory of its process tree, the
    // child and every process it forks (PO import parses in forked children): their
    // proportional set sizes (smaps_rollup's Pss, so that pages a forked child still shares
    // with its parent count once) summed, sampled every 2 ms, and never less than the largest
    // single process's ru_maxrss, which the samples can miss. The sampling slows the command
    // by a good part of its time: time other runs.
    std::size_t RunForPeakTreeBytes(const std::vector<std::string>& argv);

    // The helper process; the children it starts take its CPU affinity.
    pid_t helper() const { return helper_; }

private:
    std::size_t Run(const std::vector<std::string>& argv, const std::string& stdoutPath, int exitStatus,
                    bool sampleTree);

    int requests_ = -1;
    int replies_ = -1;
    pid_t helper_ = -1;
};

}  // namespace parlex::bench
