#pragma once
// parlex-cli stats SOURCE DEST...: how much of each destination is translated.

#include "arguments.h"
#include "io_result.h"
#include "stdout_writer.h"

namespace parlex::cli {

// One destination: a line per figure, "entries N", "translated N", "untranslated N",
// "missing N", "percent P", "words-translated N", "words-untranslated N". Several: a table
// with a header line, a row of those figures per destination in the order given, and a row
// "total" of their sums (its percent that of the sums). Words are those of the source texts
// (CountSourceWords), in the code page of SOURCE's INTL_CHARSET.
IoResult RunStats(const Request& request, StdoutWriter& out);

}  // namespace parlex::cli
