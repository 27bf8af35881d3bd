#pragma once
// parlex-cli export and import (PO and XLIFF) on a generated pair, each against a parlex-cli
// sync of the same pair, and the memory peak of each one's process tree against the bytes it
// reads.

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "language_pair.h"
#include "measure.h"

namespace parlex::bench {

// Each export and import within this many times a sync of the same pair.
inline constexpr double kExchangeToSyncTarget = 3.0;
// The memory peak of each within this many times the bytes of the files it reads.
inline constexpr double kExchangePeakToInputTarget = 3.0;

// On this many cores or fewer the PO import is bound by libgettextpo, whose reader runs on
// one: there it is judged against that reader's time for the same file instead of the sync's.
inline constexpr std::size_t kPoLibraryBoundCores = 2;
// The PO import within this many times libgettextpo reading the file it imports.
inline constexpr double kPoImportToLibraryTarget = 1.25;

struct ExchangeRun {
    std::string name;            // e.g. "export PO"
    double seconds = 0;          // best wall-clock time of the whole process
    std::size_t peakTreeBytes = 0;  // ChildLauncher::RunForPeakTreeBytes, in a run of its own
    std::size_t inputBytes = 0;  // of the files the command reads
    bool readsPo = false;        // the PO import
};

struct ExchangeFigures {
    std::vector<ExchangeRun> runs;
    // Best wall-clock time of `poReaderPath FILE` on the exported PO file; 0 when not measured.
    double poLibrarySeconds = 0;
};

// export SOURCE DEST to a PO and to an XLIFF file beside the pair, then import of each into a
// fresh copy of the destination (--output onto that copy, so that it is written although
// the untouched pair changes no text), and of the XLIFF file into the destination emptied of
// its texts (every translation new, each encoded into the code page), `repetitions` times
// each; with a `poReaderPath` (parlex-po-read), also that program on the exported PO file.
// The files are removed at the end. Throws std::runtime_error when a program fails.
ExchangeFigures MeasureExchange(const LanguagePairFiles& files, int repetitions, ChildLauncher& launcher,
                                const std::string& cliPath, const std::string& poReaderPath);

// Verdicts from kTargetEntries entries on; the PO import's against the library where the
// pass ran on at most kPoLibraryBoundCores cores and the library's time was measured.
void PrintExchange(std::FILE* out, const ExchangeFigures& figures, std::size_t entries, std::size_t cores,
                   double syncSeconds);

}  // namespace parlex::bench
