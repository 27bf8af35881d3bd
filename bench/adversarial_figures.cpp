/*
 * Times steps that hard inputs could make slow, at growing sizes, and prints whether the time
 * keeps pace with the size. MeasureAdversarial goes through three groups: language file pairs, a
 * PO import and undecodable texts. For a pair it puts the files on disk, and MeasurePair times the
 * library calls in this process and then whole runs of the command-line program. Each figure
 * collects one time per size in the order of the sizes, and PrintAdversarial relies on that to
 * match times with column heads and growth limits. Failures leave as exceptions.
 */
#include "adversarial_figures.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "adversarial_inputs.h"
#include "code_page.h"
#include "colliding_keys.h"
#include "file_entries.h"
#include "key_carry.h"
#include "language_file.h"
#include "language_writer.h"
#include "report.h"
#include "row_filter.h"
#include "size_figures.h"
#include "translation_table.h"

namespace parlex::bench {
namespace {

// The files of an input, removed when the measurement of its size is done.
class FilesOnDisk {
public:
    FilesOnDisk(const std::filesystem::path& folder, const std::string& stem, const AdversarialFiles& files)
        : pair_(WriteLanguagePairText(folder, stem, files.pair)), earlierSource_(folder / ("earlier-" + stem + ".lang")) {
        // Binary mode keeps the CR LF line ends of the generated text as they are on Windows too.
        std::ofstream out(earlierSource_, std::ios::binary);
        out.write(files.earlierSource.data(), static_cast<std::streamsize>(files.earlierSource.size()));
        // Flushing here brings a full disk to light while it can still be reported; the stream's
        // destructor would swallow the error.
        if (!out.flush()) throw std::runtime_error("cannot write " + earlierSource_.string());
    }
    // A copy would remove the files on its own destruction while the first object still needs
    // them.
    FilesOnDisk(const FilesOnDisk&) = delete;
    FilesOnDisk& operator=(const FilesOnDisk&) = delete;
    ~FilesOnDisk() {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        for (const std::filesystem::path& path : {pair_.source, pair_.destination, earlierSource_})
            std::filesystem::remove(path, ignored);
    }
    const LanguagePairFiles& pair() const { return pair_; }
    const std::filesystem::path& earlierSource() const { return earlierSource_; }

private:
    LanguagePairFiles pair_;
    std::filesystem::path earlierSource_;
};

// Best seconds of one input at one size; MeasureAdversarial deals them out to the six figures.
struct PairSteps {
    double readAndMerge = 0;
    double reload = 0;
    double write = 0;
    double sync = 0;
    double marks = 0;
    double changed = 0;
};

// The steps share one table and depend on their order: reading fills it, reloading changes it,
// then it is read afresh for the write and the marks, and it is dropped before the child processes
// start.
PairSteps MeasurePair(const FilesOnDisk& onDisk, int repetitions, ChildLauncher& launcher, const std::string& cliPath) {
    const LanguagePairFiles& files = onDisk.pair();
    const std::string source = files.source.string();
    const std::string destination = files.destination.string();
    const std::string earlierSource = onDisk.earlierSource().string();
    std::optional<TranslationTable> table;
    // Emplacing destroys the previous table first, so a second reading does not merge into the
    // entries of the first.
    auto readPair = [&] {
        table.emplace();
        Require(ReadSourceEntries(*table, source).result);
        Require(MergeDestinationEntries(*table, destination).result);
    };
    PairSteps steps;
    // The emptying of the table belongs to the preparation, apart from the reading and merging
    // that are being measured.
    steps.readAndMerge = BestSeconds(repetitions, [&] { table.emplace(); }, [&] {
        Require(ReadSourceEntries(*table, source).result);
        Require(MergeDestinationEntries(*table, destination).result);
    });

    FileRead sourceRead;
    std::vector<std::int32_t> marks;
    std::vector<KeptAsideTranslation> aside;
    // The work moves the bytes out of sourceRead and alters the table, so the preparation must
    // supply both anew for a repetition, with the two result vectors emptied as well.
    steps.reload = BestSeconds(repetitions, [&] {
        readPair();
        sourceRead = ReadFileBytes(source);
        Require(sourceRead.result);
        marks.clear();
        aside.clear();
    }, [&] { ReadSourceCarryingTranslations(*table, std::move(sourceRead.bytes), marks, aside); });

    // The last reload has left its traces in the table; the steps below are to work on the pair as
    // it stands on disk.
    readPair();
    const DestinationCopy copy(files);
    // Writing to a copy leaves the pair's own destination untouched for the sync and changed runs
    // further down.
    steps.write = BestSeconds(repetitions, [&] { copy.Refresh(); },
                              [&] { Require(WriteLanguageFile(*table, DestinationColumn, copy.path())); });

    FileRead earlierRead = ReadFileBytes(earlierSource);
    Require(earlierRead.result);
    // The earlier source is parsed once, outside the timed work, which is the comparison alone.
    const FileEntries earlier(std::move(earlierRead.bytes));
    SourceChangeMarks sourceChanges;
    steps.marks = BestSeconds(repetitions, [] {}, [&] {
        // The generated source texts all differ from the earlier ones, so an empty result means
        // that the comparison did not do the work being timed.
        if (sourceChanges.Compare(*table, earlier).empty()) throw std::runtime_error("no source text changed");
    });
    // Nothing below uses the table; its memory is given back before whole processes are measured.
    table.reset();
    steps.sync = MeasureSync(files, repetitions, launcher, cliPath).seconds;
    // Every key is printed, so the run exits with 1.
    const std::string printed = (onDisk.earlierSource().parent_path() / "changed-keys.txt").string();
    steps.changed = BestSeconds(repetitions, [] {}, [&] {
        launcher.RunForPeakResidentBytes({cliPath, "changed", earlierSource, source, destination}, printed, 1);
    });
    std::error_code ignored;
    std::filesystem::remove(printed, ignored);
    return steps;
}

// The name goes into the printed report and the stem into file names. The generator is a plain
// function pointer, so a lambda in the list below must not capture anything.
struct PairInput {
    const char* name;
    const char* stem;
    AdversarialFiles (*generate)(std::size_t entries);
};

// With the stem "colliding" and 1000 entries the files are made under "colliding-1000", and the
// earlier source becomes "earlier-colliding-1000.lang".
const PairInput kPairInputs[] = {
    {"keys colliding in the former hash", "colliding",
     [](std::size_t entries) { return CollidingKeysFiles(KeysCollidingUnderFormerHash(entries)); }},
    {"keys colliding in std::hash", "std-colliding",
     [](std::size_t entries) { return CollidingKeysFiles(KeysCollidingUnderStdHash(entries)); }},
    {"one key repeated", "repeated", RepeatedKeyFiles},
};

struct TextInput {
    const char* name;
    int charset;
};

// The PO import of CollidingMessagesImport: the whole process, its output beside the files.
double MeasureImport(const std::filesystem::path& folder, std::size_t entries, int repetitions,
                     ChildLauncher& launcher, const std::string& cliPath) {
    const ImportInput input = CollidingMessagesImport(entries);
    const std::string stem = "colliding-messages-" + std::to_string(entries);
    const std::filesystem::path po = folder / (stem + ".po");
    const std::filesystem::path destination = folder / (stem + ".lang");
    const std::filesystem::path output = folder / (stem + "-imported.lang");
    // Declared before the first file is written, so that the files also go when a write or a run
    // throws. Paths that do not exist yet do no harm to the removal.
    struct Removed {
        std::vector<std::filesystem::path> paths;
        ~Removed() {
            std::error_code ignored;
            for (const std::filesystem::path& path : paths) std::filesystem::remove(path, ignored);
        }
    } removed{{po, destination, output}};
    WriteFile(po, input.po);
    WriteFile(destination, input.destination);
    // The result goes to a third file, so a repetition finds the same destination without texts as
    // the first run did.
    const std::vector<std::string> argv = {cliPath, "import", destination.string(), po.string(), "--output", output.string()};
    return BestSeconds(repetitions, [] {}, [&] { launcher.RunForPeakResidentBytes(argv); });
}

constexpr TextInput kTextInputs[] = {
    {"undecodable bytes, CP932 column", 128},
    {"undecodable bytes, CP950 column", 136},
    {"undecodable bytes, JOHAB column", 130},
};

}  // namespace

// The figures of one input are added next to one another, which lets PrintAdversarial print the
// input's name once above them.
AdversarialRun MeasureAdversarial(const std::filesystem::path& folder, const std::vector<std::size_t>& sizes,
                                  int repetitions, ChildLauncher& launcher, const std::string& cliPath) {
    AdversarialRun run;
    run.sizes = sizes;
    for (const PairInput& input : kPairInputs) {
        AdversarialFigure readAndMerge{input.name, "read source + merge destination", {}};
        AdversarialFigure reload{input.name, "reload source carrying translations", {}};
        AdversarialFigure write{input.name, "WriteLanguageFile (destination)", {}};
        AdversarialFigure sync{input.name, "parlex-cli sync (whole process)", {}};
        AdversarialFigure marks{input.name, "source changed marks (the window's)", {}};
        AdversarialFigure changed{input.name, "parlex-cli changed (whole process)", {}};
        for (const std::size_t entries : sizes) {
            // The files live for one turn of the loop, so those of one size are removed before the
            // next size is generated.
            const FilesOnDisk files(folder, std::string(input.stem) + "-" + std::to_string(entries), input.generate(entries));
            const PairSteps steps = MeasurePair(files, repetitions, launcher, cliPath);
            readAndMerge.seconds.push_back(steps.readAndMerge);
            reload.seconds.push_back(steps.reload);
            write.seconds.push_back(steps.write);
            sync.seconds.push_back(steps.sync);
            marks.seconds.push_back(steps.marks);
            changed.seconds.push_back(steps.changed);
        }
        // The list holds pointers because an initializer list of figures would copy them, and its
        // elements, being const, could not be moved from.
        for (AdversarialFigure* figure : {&readAndMerge, &reload, &write, &sync, &marks, &changed})
            run.figures.push_back(std::move(*figure));
    }
    AdversarialFigure import{"msgids colliding in the former message hash", "parlex-cli import of the PO file", {}};
    for (const std::size_t entries : sizes)
        import.seconds.push_back(MeasureImport(folder, entries, repetitions, launcher, cliPath));
    run.figures.push_back(std::move(import));
    for (const TextInput& input : kTextInputs) {
        // Which bytes are undecodable depends on the code page, so the text is built from the same
        // object that then decodes it.
        const auto codePage = MakeCodePage(input.charset);
        AdversarialFigure decode{input.name, "decode the text", {}};
        AdversarialFigure encode{input.name, "encode it back (every character unencodable)", {}};
        for (const std::size_t bytes : sizes) {
            const std::string text = UndecodableText(*codePage, bytes);
            std::string decoded;
            decode.seconds.push_back(BestSeconds(repetitions, [] {}, [&] { decoded = codePage->DecodeToUtf8(text); }));
            // An undecodable byte becomes U+FFFD, three bytes in UTF-8: 1000 bytes must give 3000.
            // Another length means that some bytes formed characters, and the figure would measure
            // another case.
            if (decoded.size() != 3 * bytes) throw std::runtime_error("an undecodable text decoded to characters");
            encode.seconds.push_back(BestSeconds(repetitions, [] {}, [&] {
                // U+FFFD has no place in these code pages, so the encoder must list one failure
                // per original byte. Comparing the count adds next to nothing to the time.
                if (codePage->EncodeFromUtf8(decoded).unencodable.size() != bytes)
                    throw std::runtime_error("a replacement character was encoded");
            }));
        }
        run.figures.push_back(std::move(decode));
        run.figures.push_back(std::move(encode));
    }
    return run;
}

void PrintAdversarial(std::FILE* out, const AdversarialRun& run) {
    std::fprintf(out, "adversarial inputs: time at each size (pairs: entries; texts: bytes), then the growth\n"
                      "from each size to the next (target <= %.1f times the growth of the size)\n",
                 kGrowthSlack);
    std::fprintf(out, "  %-46s", "");
    for (const std::size_t size : run.sizes) std::fprintf(out, " %12zu", size);
    std::fputc('\n', out);
    // Points into run.figures, which stays unchanged here. The names are compared by content, so
    // equal names in separate figures share one heading.
    const std::string* input = nullptr;
    for (const AdversarialFigure& figure : run.figures) {
        if (!input || *input != figure.input) std::fprintf(out, "  %s\n", figure.input.c_str());
        input = &figure.input;
        std::fprintf(out, "    %-44s", figure.step.c_str());
        for (const double seconds : figure.seconds) std::fprintf(out, " %9.2f ms", seconds * 1e3);
        // Starts at the second size, so a run of one size prints no growth. From 1000 to 4000
        // entries the limit is 4 times kGrowthSlack.
        for (std::size_t i = 1; i < figure.seconds.size(); ++i) {
            const double growth = figure.seconds[i] / figure.seconds[i - 1];
            const double limit = kGrowthSlack * static_cast<double>(run.sizes[i]) / static_cast<double>(run.sizes[i - 1]);
            std::fprintf(out, "  x%-6.2f %s", growth, Verdict(growth <= limit));
        }
        std::fputc('\n', out);
    }
}

}  // namespace parlex::bench
