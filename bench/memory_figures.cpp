/*
 * Times a translation memory in one SQLite file that its steps share, so their order matters.
 * Child processes started through the launcher fill the file and later pretranslate from it, while
 * this process opens the same file to count units and time suggestions. Each step builds on what
 * the one before left: the add, the repeated add, the top-up, the suggestions, then the
 * pretranslate. Failures in the helpers become std::runtime_error and end the measurement; the
 * printing half only formats the finished figures.
 */
#include "memory_figures.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "language_file.h"
#include "memory_store.h"
#include "report.h"
#include "suggestions.h"

namespace parlex::bench {
namespace {

// One run only, with nothing to prepare: the body may change the memory, so a second run would
// time different work. An exception from the body passes through to the caller.
double Seconds(const std::function<void()>& body) { return BestSeconds(1, [] {}, body); }

std::unique_ptr<memory::MemoryStore> OpenMemory(const std::filesystem::path& path) {
    IoResult error;
    std::unique_ptr<memory::MemoryStore> store = memory::OpenSqliteMemory(path.string(), error);
    if (!store) throw std::runtime_error(error.message());
    return store;
}

// Adds up the units of every language in the memory. `fileBytes` may be null when only the count
// is wanted.
std::size_t UnitCount(memory::MemoryStore& store, std::size_t* fileBytes) {
    memory::MemoryStats stats;
    if (IoResult read = store.Stats(stats); !read.ok()) throw std::runtime_error(read.message());
    std::size_t units = 0;
    for (const memory::LanguageUnits& language : stats.languages) units += language.units;
    if (fileBytes) *fileBytes = stats.fileBytes;
    return units;
}

std::vector<std::string> SourceTexts(const std::filesystem::path& source) {
    const FileRead read = ReadFileBytes(source.string());
    if (!read.result.ok()) throw std::runtime_error(read.result.message());
    std::vector<std::string> texts;
    ForEachLanguageEntry(read.bytes, [&](const LanguageEntry& entry) {
        // Entries with an empty text are skipped, as there is nothing to look up. The texts are
        // copied because they outlive `read`, which holds the file's bytes.
        if (!entry.text.empty()) texts.emplace_back(entry.text);
    });
    return texts;
}

}  // namespace

MemoryFigures MeasureMemory(const LanguagePairFiles& pair, const std::filesystem::path& folder, ChildLauncher& launcher,
                            const std::string& cliPath) {
    const std::filesystem::path memoryPath = folder / "memory.sqlite";
    const std::string memoryFile = memoryPath.string();
    MemoryFigures figures;
    const std::vector<std::string> add = {cliPath, "memory", "add", pair.source.string(), pair.destination.string(),
                                          "--language", "ru", "--memory", memoryFile};
    figures.addSeconds = Seconds([&] { launcher.RunForPeakResidentBytes(add); });
    // The same command again, now against a memory that already holds the pair, so it must
    // directly follow the first add.
    figures.reAddSeconds = Seconds([&] { launcher.RunForPeakResidentBytes(add); });
    // Topped up with the units of pairs of the same kind under other names, as a memory of
    // several products' files would be.
    std::unique_ptr<memory::MemoryStore> store = OpenMemory(memoryPath);
    // Counts afresh each round, since the units are added by another process, and goes on until
    // the target is reached. A memory already large enough skips the loop.
    for (int extra = 1; UnitCount(*store, nullptr) < kMemoryUnits; ++extra) {
        const std::size_t missing = kMemoryUnits - UnitCount(*store, nullptr);
        // About a third of the generated destination texts are missing, so half as many entries
        // again are asked for: 600,000 missing units give 900,003 entries, some 600,000 of them
        // with a text. The 3 keeps a tiny remainder from asking for too few.
        const LanguagePairFiles more = WriteLanguagePairText(folder, "extra-" + std::to_string(extra),
                                                             GenerateLanguagePair(missing * 3 / 2 + 3));
        launcher.RunForPeakResidentBytes({cliPath, "memory", "add", more.source.string(), more.destination.string(),
                                          "--language", "ru", "--memory", memoryFile});
        std::filesystem::remove(more.source);
        std::filesystem::remove(more.destination);
    }
    figures.units = UnitCount(*store, &figures.fileBytes);

    const std::vector<std::string> texts = SourceTexts(pair.source);
    // A fixed seed picks the same rows for the same source file on every run, so figures can be
    // compared.
    std::mt19937 random(20270103);
    std::vector<double> times;
    // The empty check also guards the modulo below against division by zero.
    for (std::size_t i = 0; i < kSuggestedRows && !texts.empty(); ++i) {
        const std::string& text = texts[random() % texts.size()];
        std::vector<memory::Suggestion> suggestions;
        times.push_back(Seconds([&] {
            if (IoResult found = memory::Suggest(*store, {text, {}, "ru", 3}, suggestions); !found.ok())
                throw std::runtime_error(found.message());
        }));
        figures.rowsWithSuggestions += !suggestions.empty();
    }
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        // With 1000 times this is index 500, the upper of the two middle values.
        figures.suggestMedian = times[times.size() / 2];
        figures.suggestWorst = times.back();
    }
    // Closes this process's handle before the child opens the memory and before its files are
    // removed.
    store.reset();

    const std::filesystem::path output = folder / "pretranslated.lang";
    figures.pretranslateSeconds = Seconds([&] {
        launcher.RunForPeakResidentBytes({cliPath, "pretranslate", pair.source.string(), pair.destination.string(),
                                          "--language", "ru", "--memory", memoryFile, "--output", output.string()});
    });
    std::error_code ignored;
    // The database and the two side files SQLite may keep in write-ahead mode; one that does not
    // exist is no error.
    for (const std::string suffix : {"", "-wal", "-shm"}) std::filesystem::remove(memoryFile + suffix, ignored);
    std::filesystem::remove(output, ignored);
    return figures;
}

void PrintMemory(std::FILE* out, const MemoryFigures& figures, std::size_t entries) {
    // Smaller pairs get their times printed without target or verdict, as the targets are meant
    // for the large pair.
    const bool judged = entries >= kTargetEntries;
    auto line = [&](const char* what, double seconds, double target) {
        std::fprintf(out, "  %-44s %10.2f ms", what, seconds * 1e3);
        if (judged) std::fprintf(out, "   target <= %.0f ms  %s", target * 1e3, Verdict(seconds <= target));
        std::fputc('\n', out);
    };
    std::fprintf(out, "translation memory, the pair of %zu entries:\n", entries);
    line("memory add of the pair", figures.addSeconds, kMemoryAddTarget);
    line("memory add of the pair again, unchanged", figures.reAddSeconds, kMemoryReAddTarget);
    std::fprintf(out, "  %-44s %10zu units, %.1f MB\n", "memory", figures.units, static_cast<double>(figures.fileBytes) / 1e6);
    std::fprintf(out, "  suggestions for %zu random rows (%zu with any):\n", kSuggestedRows, figures.rowsWithSuggestions);
    line("  median", figures.suggestMedian, kSuggestMedianTarget);
    line("  worst", figures.suggestWorst, kSuggestWorstTarget);
    line("pretranslate of the pair", figures.pretranslateSeconds, kPretranslateTarget);
}

}  // namespace parlex::bench
