#pragma once
// The main window on a large pair, driven as a user drives it, on the offscreen platform:
// loading both files until the grid is painted, PageDown, Ctrl+End and typing in the
// in-place editor, each timed until the window has painted its answer.

#include <cstddef>
#include <cstdio>
#include <string>

namespace parlex::bench {

// Loading both files and painting the grid within this many times a parlex-cli sync.
inline constexpr double kWindowLoadToSyncTarget = 3.0;
// A key answered within this time.
inline constexpr double kWindowAnswerTargetSeconds = 0.050;
// The window's resident-set peak within this many times the bytes of its two files.
inline constexpr double kWindowPeakToInputTarget = 3.0;

struct WindowRun {
    std::string source;
    std::string destination;
    std::size_t entries = 0;
    double syncSeconds = 0;  // parlex-cli sync of the same pair: the yardstick of the load
};

// Meant to run in a process of its own, so that its resident-set peak is the window's.
// Prints the figures to `out`; false when the window did not load both files.
bool MeasureWindow(const WindowRun& run, std::FILE* out);

}  // namespace parlex::bench
