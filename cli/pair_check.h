#pragma once
// The checks of one read pair, as parlex-cli check runs them on each destination: the rows in
// rounds, each round's rows shared out among workers, then the obsolete keys.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "check_findings.h"
#include "check_report.h"
#include "check_setup.h"
#include "checked_pair.h"
#include "translation_checks.h"

namespace parlex::cli {

struct PairCheckOptions {
    bool json = false;        // the findings' text as JSON elements rather than lines
    std::string file;         // the name each finding is prefixed with; empty for none
    std::size_t workers = 1;  // checkers at once
    bool report = false;      // gather the findings for the report files too
    MoreRowChecks more;       // further checks of each row (the spelling), range i on worker i
};

// Gives the text of the findings to `print` piece by piece, in SOURCE's row order with the
// obsolete keys last, each piece printed (or taken) before the next is made, so that at most
// a round's text is held. With options.report, `report` receives every finding, in the same
// order, with both texts. `setup` (prepared for `pair`) gives each checker the checks beyond
// the engine's and the kinds left out. Returns the counts of all the findings.
FindingCounts CheckPair(const CheckedPair& pair, CheckSetup& setup, const PairCheckOptions& options,
                        const std::function<void(FindingText&)>& print, std::vector<ReportFinding>& report);

}  // namespace parlex::cli
