#pragma once
// parlex-cli check --html FILE: the findings as one self-contained web page (its style inline,
// no script, nothing fetched: its Content-Security-Policy forbids both), a summary of every
// destination first, then each destination's findings grouped by check, each with the key,
// both texts and the detail. A finding that names other keys of its file links to their
// findings. Every text from outside is escaped (report_text.h).

#include <string>

#include "check_report.h"

namespace parlex::cli {

std::string HtmlPage(const CheckReport& report);

}  // namespace parlex::cli
