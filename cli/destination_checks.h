#pragma once
// check and stats over several destinations of one source: the destinations read and checked
// (or counted) at once through the engine's parallel module, their results told in the order
// given. Each destination is read with its source as a pair of its own, so any number of them
// takes the memory of the few at work at a time.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "arguments.h"
#include "check_setup.h"
#include "commands.h"
#include "io_result.h"
#include "stdout_writer.h"

namespace parlex::cli {

// How the workers of a run are shared out over its destinations.
struct DestinationShare {
    std::size_t atOnce = 1;        // destinations at work at a time
    std::size_t workersEach = 1;   // the workers of each
};

// Every file of the request (SOURCE first) checked as an input before any is read, so that a
// misspelt DEST fails the run before anything is printed; then the WorkerCount of all their
// bytes shared out: as many destinations at once as it holds of the WorkerCount of the
// largest pair, rounded up (a chosen count: as many as it holds, up to every destination),
// each with an equal part of it.
IoResult ShareDestinations(const Request& request, DestinationShare& share);

// produce(i, slot) for each destination i (files[i + 1]) at once, as ShareDestinations says,
// and take(i, slot) in order of i on this thread (ProduceAndTakeInOrder); slot is below
// 2 * share.atOnce.
void ForEachDestination(const Request& request, const DestinationShare& share,
                        const std::function<void(std::size_t destination, std::size_t slot)>& produce,
                        const std::function<void(std::size_t destination, std::size_t slot)>& take);

// check SOURCE DEST DEST...: each destination's findings prefixed by its name ("DEST\tKEY\t..."
// lines, or a "file" member in each JSON element, one array for all), one summary line per
// destination and one for all in `notices`. `found` when any destination fails the check
// (FailsCheck, --max-untranslated and --spelling-fails counted per destination). A file that
// cannot be read, or spelt with --spelling (no dictionary for its language), fails the run
// (exit status 2); so does a failed write of standard output or of a report, and a limits file
// beside a DEST that is not understood. `run` started from `request`.
IoResult RunDestinationChecks(const Request& request, const CheckRun& run, StdoutWriter& out, Notices& notices,
                              bool& found);

}  // namespace parlex::cli
