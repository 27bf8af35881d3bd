#pragma once
// The checks a check run adds to the engine's row checks, as its options ask: too-wide,
// accelerator-clash, inconsistent, same-translation and glossary, with the limits file beside
// DEST (check_limits.h), and the checks --skip switches off.

#include <memory>
#include <string>
#include <vector>

#include "arguments.h"
#include "check_limits.h"
#include "code_page.h"
#include "glossary.h"
#include "io_result.h"
#include "table_wide_check.h"
#include "translation_checks.h"
#include "translation_table.h"
#include "width_checks.h"

namespace parlex::cli {

class CheckSetup {
public:
    // Reads the limits file and the glossary and builds the checks over the whole of `table`,
    // which must stay as it is while the checks run. A limits file or glossary that cannot be
    // read, or a line of either that is not understood, fails the run.
    IoResult Prepare(const Request& request, const std::string& destinationPath, const TranslationTable& table,
                     const CodePage& sourcePage, const CodePage& destinationPage);
    // Gives `checker` the checks, each of its own, and the kinds to skip.
    void Equip(RowChecker& checker);
    bool Skips(CheckKind kind) const { return skipped_.Has(kind); }

private:
    IoResult ReadLimits(const std::string& destinationPath);

    CheckSet skipped_;
    CheckLimits limits_;
    Glossary glossary_;
    std::unique_ptr<WidthChecks> widths_;
    std::vector<std::unique_ptr<TableWideCheck>> tableWide_;
    std::vector<std::unique_ptr<RowCheck>> rowChecks_;  // those handed to the checkers
};

}  // namespace parlex::cli
