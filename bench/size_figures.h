#pragma once
// Every figure of the benchmark for one pair of files.

#include <cstddef>
#include <filesystem>
#include <string>

#include "io_result.h"
#include "language_pair.h"
#include "measure.h"

namespace parlex::bench {

struct SizeFigures {
    std::size_t entries = 0;
    std::size_t inputBytes = 0;  // source and destination file together
    // Best wall-clock seconds.
    double floor = 0;  // the line feeds of both files counted from the page cache (LineFeedCounter)
    double readSource = 0;
    double mergeDestination = 0;
    double writeDestination = 0;
    double sync = 0;  // the whole parlex-cli sync process
    std::size_t syncPeakResidentBytes = 0;
    std::size_t tableFootprintBytes = 0;  // after reading and merging, as the table counts it
};

struct SyncFigures {
    double seconds = 0;  // best wall-clock time of the whole process
    std::size_t peakResidentBytes = 0;
};

// Throws std::runtime_error with the result's message when it is a failure.
void Require(const IoResult& result);

// Where the writes go: a copy of the destination file beside it, fresh for each write, removed
// at the end.
class DestinationCopy {
public:
    explicit DestinationCopy(const LanguagePairFiles& files);
    DestinationCopy(const DestinationCopy&) = delete;
    DestinationCopy& operator=(const DestinationCopy&) = delete;
    ~DestinationCopy();

    void Refresh() const;
    std::string path() const { return copy_.string(); }

private:
    std::filesystem::path original_;
    std::filesystem::path copy_;
};

// The floor of the pair: both files' line feeds counted by one LineFeedCounter, best of
// `repetitions` after a first count that warms the page cache.
double FloorSeconds(const LanguagePairFiles& files, int repetitions);

// Runs `cliPath sync SOURCE COPY` `repetitions` times through `launcher`, COPY being a fresh
// copy of the destination file beside it each time, as a translator's sync rewrites the
// destination in place. Throws std::runtime_error when parlex-cli fails.
SyncFigures MeasureSync(const LanguagePairFiles& files, int repetitions, ChildLauncher& launcher,
                        const std::string& cliPath);

// Measures the pair in `files` once, a round of the caller's; KeepBest folds the rounds
// together. The writes go to fresh copies of the destination file as in MeasureSync.
// Throws std::runtime_error when a file cannot be read or written or parlex-cli fails.
SizeFigures MeasureSize(const LanguagePairFiles& files, std::size_t entries, ChildLauncher& launcher,
                        const std::string& cliPath);

// Folds a later round's figures of the same pair into `best`: the lower time of each, the
// higher peak memory.
void KeepBest(SizeFigures& best, const SizeFigures& round);

}  // namespace parlex::bench
