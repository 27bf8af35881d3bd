#pragma once
// The commands that exchange translations with other tools through PO and XLIFF files.

#include "arguments.h"
#include "commands.h"
#include "io_result.h"

namespace parlex::cli {

// export SOURCE DEST OUTPUT: the rows left out are told in `notices`.
IoResult RunExport(const Request& request, Notices& notices);

// import DEST INPUT: unknown keys and refused translations are told in `notices`; a refusal
// sets notices.refused and fails without writing.
IoResult RunImport(const Request& request, Notices& notices);

}  // namespace parlex::cli
