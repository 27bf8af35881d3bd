#pragma once
// The commands that judge a translation for scripts and CI: check SOURCE DEST... and
// changed OLD_SOURCE NEW_SOURCE DEST. Their exit status tells what they found.

#include "arguments.h"
#include "commands.h"
#include "io_result.h"
#include "stdout_writer.h"

namespace parlex::cli {

// check and changed, which RunCheckCommand runs.
bool IsCheckCommand(Command command);

// Runs check or changed (check of several destinations: RunDestinationChecks). A failure to
// read a file or to write standard output or a report file is the result (exit status 2),
// with nothing told in `notices`. Otherwise `found` tells whether what the
// run found fails it (exit status 1): for check, a finding other than untranslated and missing
// ones, or more of those than --max-untranslated allows; for changed, any key printed.
// check tells its summary in `notices`. `notices` starts empty.
IoResult RunCheckCommand(const Request& request, StdoutWriter& out, Notices& notices, bool& found);

}  // namespace parlex::cli
