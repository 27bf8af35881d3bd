/*
 * Counts translated entries and source words for each destination against one source and prints
 * the figures. A single destination is counted and printed as plain lines. With several, each is
 * counted into a place of its own, then the results are looked through for a failure, and only
 * then does a table print the rows and their total. The figures and their names travel as two
 * arrays in the same order, which both kinds of output rely on.
 */
#include "stats_command.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "checked_pair.h"
#include "code_page_characters.h"
#include "destination_checks.h"
#include "translation_progress.h"
#include "word_progress.h"

namespace parlex::cli {
namespace {

// Only counts that can be summed are stored; the untranslated number and the percentage are
// derived when asked for, so those of a total are right too. Destinations with 1 of 1 and 0 of 3
// done add up to 1 of 4, which is 25 percent and not the mean of 100 and 0.
struct Figures {
    std::size_t entries = 0, translated = 0, missing = 0, wordsTranslated = 0, wordsUntranslated = 0;

    Figures& operator+=(const Figures& other) {
        entries += other.entries;
        translated += other.translated;
        missing += other.missing;
        wordsTranslated += other.wordsTranslated;
        wordsUntranslated += other.wordsUntranslated;
        return *this;
    }
    // Whole percent rounded down, as TranslationProgress gives it: 100 only when all is done.
    std::size_t Percent() const { return entries == 0 ? 0 : translated * 100 / entries; }
    // In the order of the names below.
    std::array<std::size_t, 7> Values() const {
        return {entries, translated, entries - translated, missing, Percent(), wordsTranslated, wordsUntranslated};
    }
};

constexpr std::array<const char*, 7> kNames{"entries",  "translated",       "untranslated",      "missing",
                                            "percent", "words-translated", "words-untranslated"};

IoResult Count(const std::string& source, const std::string& dest, Figures& figures) {
    CheckedPair pair;
    // On a failed read `figures` stays as it was.
    if (IoResult read = ReadCheckedPair(source, dest, pair, false); !read.ok()) return read;
    const TranslationProgress progress(pair.table);
    const WordProgress words = CountSourceWords(pair.table, *CodePageCharacters::Of(*pair.sourcePage));
    figures.entries = static_cast<std::size_t>(progress.Entries());
    figures.translated = static_cast<std::size_t>(progress.Translated());
    figures.missing = pair.merge.unmatched;
    figures.wordsTranslated = words.translated;
    figures.wordsUntranslated = words.untranslated;
    return {};
}

// Characters of a name as a terminal shows them: UTF-8 continuation bytes take no column.
std::size_t Columns(const std::string& text) {
    // In "für" the bytes are 66 C3 BC 72; BC masked with C0 gives 80 and is left out, so the
    // result is 3.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string Padded(const std::string& text, std::size_t width, bool right) {
    // The inner min keeps the unsigned subtraction from wrapping: a text wider than `width` gets
    // no blanks and is not cut.
    const std::string blanks(width - std::min(width, Columns(text)), ' ');
    return right ? blanks + text : text + blanks;
}

class StatsTable {
public:
    StatsTable(StdoutWriter& out, const std::vector<std::string>& files) : out_(out) {
        nameWidth_ = Columns("total");
        // Starts at 1 because files[0] is the source, which has no row.
        for (std::size_t i = 1; i < files.size(); ++i) nameWidth_ = std::max(nameWidth_, Columns(files[i]));
        std::string header = Padded("file", nameWidth_, false);
        for (const char* name : kNames) header += "  " + std::string(name);
        out_.Write(header + "\n");
    }
    void Row(const std::string& name, const Figures& figures) {
        std::string line = Padded(name, nameWidth_, false);
        const std::array<std::size_t, 7> values = figures.Values();
        // Each number is set right-aligned under its name: 66 below "percent" gets five blanks; a
        // number longer than the name pushes the rest of its line to the right.
        for (std::size_t i = 0; i < values.size(); ++i)
            line += "  " + Padded(std::to_string(values[i]), Columns(kNames[i]), true);
        out_.Write(line + "\n");
    }

private:
    StdoutWriter& out_;
    std::size_t nameWidth_ = 0;
};

IoResult PrintOne(const Request& request, StdoutWriter& out) {
    Figures figures;
    if (IoResult counted = Count(request.files[0], request.files[1], figures); !counted.ok()) return counted;
    const std::array<std::size_t, 7> values = figures.Values();
    for (std::size_t i = 0; i < values.size(); ++i) out.Write(std::string(kNames[i]) + " " + std::to_string(values[i]) + "\n");
    return out.Finish();
}

}  // namespace

IoResult RunStats(const Request& request, StdoutWriter& out) {
    if (request.files.size() == 2) return PrintOne(request, out);
    DestinationShare share;
    if (IoResult inputs = ShareDestinations(request, share); !inputs.ok()) return inputs;
    struct Counted {
        IoResult result;
        Figures figures;
    };
    // Nothing is printed before every destination is counted: a file that cannot be read fails
    // the run with no table. Each destination has its own place, so the counts need no turn.
    std::vector<Counted> counted(request.files.size() - 1);
    ForEachDestination(
        request, share,
        [&](std::size_t destination, std::size_t) {
            counted[destination].result =
                Count(request.files[0], request.files[destination + 1], counted[destination].figures);
        },
        [](std::size_t, std::size_t) {});
    // The failure returned is the first in the order given, whichever count ended first.
    for (const Counted& one : counted)
        if (!one.result.ok()) return one.result;
    StatsTable table(out, request.files);
    Figures total;
    for (std::size_t i = 0; i < counted.size(); ++i) {
        table.Row(request.files[i + 1], counted[i].figures);
        total += counted[i].figures;
    }
    table.Row("total", total);
    return out.Finish();
}

}  // namespace parlex::cli
