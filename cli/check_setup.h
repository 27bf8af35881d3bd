#pragma once
// The checks a check run adds to the engine's row checks, as its options ask: too-wide,
// accelerator-clash, inconsistent, same-translation and glossary, with the limits file beside
// each DEST (check_limits.h), and the checks --skip switches off (spelling among them, which
// check_spelling.h runs).

#include <memory>
#include <string>
#include <vector>

#include "arguments.h"
#include "check_limits.h"
#include "checked_pair.h"
#include "glossary.h"
#include "io_result.h"
#include "table_wide_check.h"
#include "translation_checks.h"
#include "width_checks.h"

namespace parlex::cli {

// What every destination of a run shares: the checks switched off, the glossary, and the
// session too-wide measures in.
class CheckRun {
public:
    // On the run's main thread, before any destination is read. A glossary that cannot be
    // read, or a record of it that is not understood, fails the run.
    IoResult Start(const Request& request);
    const Request& Options() const { return *request_; }
    const CheckSet& Skipped() const { return skipped_; }
    const Glossary& Terms() const { return glossary_; }

private:
    const Request* request_ = nullptr;
    CheckSet skipped_;
    Glossary glossary_;
    std::unique_ptr<MeasuringSession> measuring_;
};

// The checks of one destination.
class CheckSetup {
public:
    // Reads the limits file beside `destinationPath` and builds the checks over the whole of
    // `pair`'s table, which must stay as it is while the checks run, as must `run`. A limits
    // file that cannot be read, or a line of it that is not understood, fails.
    IoResult Prepare(const CheckRun& run, const std::string& destinationPath, const CheckedPair& pair);
    // Gives `checker` the checks, each of its own, and the kinds to skip.
    void Equip(RowChecker& checker);
    bool Skips(CheckKind kind) const { return skipped_.Has(kind); }
    // The names of the checks run, in the order of CheckKind (CheckName): every kind but those
    // skipped and those the run cannot make (too-wide without Qt, glossary without one,
    // accelerator-clash without any group, spelling without --spelling).
    std::vector<std::string> CheckNames() const;

private:
    IoResult ReadLimits(const std::string& destinationPath);

    const Glossary* glossary_ = nullptr;
    CheckSet skipped_;
    CheckLimits limits_;
    std::unique_ptr<WidthChecks> widths_;
    std::vector<std::unique_ptr<TableWideCheck>> tableWide_;
    std::vector<std::unique_ptr<RowCheck>> rowChecks_;  // those handed to the checkers
};

}  // namespace parlex::cli
