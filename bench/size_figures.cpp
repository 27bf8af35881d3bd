/*
 * Times the engine's read, merge and write steps in this process and the whole sync in a child
 * process, next to the floor for the same files. MeasureSize runs one round over one pair, and
 * KeepBest folds later rounds into the first. The steps share one table and depend on their order:
 * the merge leaves behind the table that is then sized and written out. Failed engine calls become
 * exceptions, so they never yield a figure.
 */
#include "size_figures.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "language_file.h"
#include "language_writer.h"
#include "translation_table.h"

namespace parlex::bench {

void Require(const IoResult& result) {
    if (!result.ok()) throw std::runtime_error(result.message());
}

// Only works out the path, for example "written-destination-1000.lang" beside
// "destination-1000.lang"; the file itself first appears with Refresh.
DestinationCopy::DestinationCopy(const LanguagePairFiles& files)
    : original_(files.destination),
      copy_(files.destination.parent_path() / ("written-" + files.destination.filename().string())) {}

DestinationCopy::~DestinationCopy() {
    std::error_code ignored;
    std::filesystem::remove(copy_, ignored);
}

void DestinationCopy::Refresh() const {
    std::filesystem::copy_file(original_, copy_, std::filesystem::copy_options::overwrite_existing);
}

double FloorSeconds(const LanguagePairFiles& files, int repetitions) {
    LineFeedCounter counter;
    // Keeps the counts alive so the loop is not optimised away.
    volatile std::size_t lineFeeds = counter.Count(files.source) + counter.Count(files.destination);  // warm cache
    return BestSeconds(repetitions, [] {}, [&] { lineFeeds = counter.Count(files.source) + counter.Count(files.destination); });
}

SyncFigures MeasureSync(const LanguagePairFiles& files, int repetitions, ChildLauncher& launcher,
                        const std::string& cliPath) {
    const DestinationCopy copy(files);
    SyncFigures figures;
    // The copy is renewed before the clock starts, so a repetition begins from the original
    // destination and not from what the previous sync left. The time covers the round trip to the
    // helper as well as the child's run.
    figures.seconds = BestSeconds(repetitions, [&] { copy.Refresh(); }, [&] {
        const std::size_t peak =
            launcher.RunForPeakResidentBytes({cliPath, "sync", files.source.string(), copy.path()});
        figures.peakResidentBytes = std::max(figures.peakResidentBytes, peak);
    });
    return figures;
}

SizeFigures MeasureSize(const LanguagePairFiles& files, std::size_t entries, ChildLauncher& launcher,
                        const std::string& cliPath) {
    // One repetition per call, because main repeats whole rounds over all sizes and merges them
    // with KeepBest.
    constexpr int kOnce = 1;
    SizeFigures figures;
    figures.entries = entries;
    figures.inputBytes = files.sourceBytes + files.destinationBytes;
    const std::string source = files.source.string();
    const std::string destination = files.destination.string();

    figures.floor = FloorSeconds(files, kOnce);

    // Tables are built and destroyed outside the timed part.
    std::optional<TranslationTable> table;
    figures.readSource = BestSeconds(
        kOnce, [&] { table.emplace(); },
        [&] { Require(ReadSourceEntries(*table, source).result); });

    // The source has to be read again into a new table, untimed, so that the merge starts from
    // source entries alone. The merged table outlives the timing and supplies the footprint and
    // the write below.
    figures.mergeDestination = BestSeconds(
        kOnce,
        [&] {
            table.emplace();
            Require(ReadSourceEntries(*table, source).result);
        },
        [&] { Require(MergeDestinationEntries(*table, destination).result); });
    figures.tableFootprintBytes = table->MemoryFootprint();

    {
        // The block ends this copy's life, and deletes its file, before MeasureSync creates its
        // own under the same name.
        const DestinationCopy copy(files);
        figures.writeDestination = BestSeconds(
            kOnce, [&] { copy.Refresh(); },
            [&] { Require(WriteLanguageFile(*table, DestinationColumn, copy.path())); });
    }
    // Frees the table before the sync child runs, so the two do not occupy memory together.
    table.reset();

    const SyncFigures sync = MeasureSync(files, kOnce, launcher, cliPath);
    figures.sync = sync.seconds;
    figures.syncPeakResidentBytes = sync.peakResidentBytes;
    return figures;
}

// Times keep their minimum but memory figures their maximum: rounds of 5 ms with 40 MB and 4 ms
// with 42 MB give 4 ms and 42 MB. A time missing from the list would stay at its first-round
// value.
void KeepBest(SizeFigures& best, const SizeFigures& round) {
    for (double SizeFigures::*time : {&SizeFigures::floor, &SizeFigures::readSource, &SizeFigures::mergeDestination,
                                      &SizeFigures::writeDestination, &SizeFigures::sync})
        best.*time = std::min(best.*time, round.*time);
    best.syncPeakResidentBytes = std::max(best.syncPeakResidentBytes, round.syncPeakResidentBytes);
    best.tableFootprintBytes = std::max(best.tableFootprintBytes, round.tableFootprintBytes);
}

}  // namespace parlex::bench
