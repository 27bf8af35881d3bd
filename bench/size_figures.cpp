#include "size_figures.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "language_file.h"
#include "language_writer.h"
#include "translation_table.h"

namespace parlex::bench {
namespace {

void Require(const IoResult& result) {
    if (!result.ok()) throw std::runtime_error(result.message());
}

}  // namespace

SizeFigures MeasureSize(const LanguagePairFiles& files, std::size_t entries, int repetitions,
                        ChildLauncher& launcher, const std::string& cliPath) {
    SizeFigures figures;
    figures.entries = entries;
    figures.inputBytes = files.sourceBytes + files.destinationBytes;
    const std::string source = files.source.string();
    const std::string destination = files.destination.string();
    const std::filesystem::path copy =
        files.destination.parent_path() / ("written-" + std::to_string(entries) + ".lang");
    const auto freshCopy = [&] {
        std::filesystem::copy_file(files.destination, copy,
                                   std::filesystem::copy_options::overwrite_existing);
    };

    // Keeps the line counts alive so the floor's loop is not optimised away.
    volatile std::size_t lines = 0;
    lines = ReadAndSplitLines(files.source) + ReadAndSplitLines(files.destination);  // warm cache
    figures.floor = BestSeconds(repetitions, [] {}, [&] {
        lines = ReadAndSplitLines(files.source) + ReadAndSplitLines(files.destination);
    });

    // Tables are built and destroyed outside the timed part.
    std::optional<TranslationTable> table;
    figures.readSource = BestSeconds(
        repetitions, [&] { table.emplace(); },
        [&] { Require(ReadSourceEntries(*table, source)); });

    figures.mergeDestination = BestSeconds(
        repetitions,
        [&] {
            table.emplace();
            Require(ReadSourceEntries(*table, source));
        },
        [&] { Require(MergeDestinationEntries(*table, destination)); });
    figures.tableFootprintBytes = table->MemoryFootprint();

    figures.writeDestination = BestSeconds(
        repetitions, freshCopy,
        [&] { Require(WriteLanguageFile(*table, DestinationColumn, copy.string())); });
    table.reset();

    figures.sync = BestSeconds(repetitions, freshCopy, [&] {
        const std::size_t peak =
            launcher.RunForPeakResidentBytes({cliPath, "sync", source, copy.string()});
        figures.syncPeakResidentBytes = std::max(figures.syncPeakResidentBytes, peak);
    });
    std::filesystem::remove(copy);
    return figures;
}

}  // namespace parlex::bench
