#pragma once
// The main window on a large pair, driven as a user drives it, on the offscreen platform:
// loading both files until the grid is painted, typing while the translation checks go
// through the load's rows in the background and the time they take, PageDown, Ctrl+End, typing in the in-place
// editor, typing in the find bar and a find through every row, the F12 fill of every empty
// destination text with its Ctrl+Z and Ctrl+Y, and edits committed with Enter while the crash
// journal records them, each timed until the window has painted its answer; beside them what
// the journal's write of one edit costs and what the fill's undo step keeps in memory; then
// each state filter chosen, before and after those changes, and the progress update's cost.

#include <cstddef>
#include <cstdio>
#include <string>

namespace parlex::bench {

// Loading both files and painting the grid within this many times the floor of the pair
// (FloorSeconds: what wc -l does).
inline constexpr double kWindowLoadToFloorTarget = 10.0;
// A key answered within this time.
inline constexpr double kWindowAnswerTargetSeconds = 0.050;
// The window's resident-set peak within this many times the bytes of its two files.
inline constexpr double kWindowPeakToInputTarget = 3.0;
// A find that reads every row (Enter in the find bar on a word no text holds) answered
// within this time.
inline constexpr double kFindEveryRowTargetSeconds = 0.100;
// Choosing a state filter from Edit > Show answered within this time.
inline constexpr double kChooseFilterTargetSeconds = 0.200;
// The translation progress brought up to date after a one-cell edit within this time.
inline constexpr double kProgressUpdateTargetSeconds = 0.001;
// Ctrl+Z of the fill of every empty destination text answered within this time.
inline constexpr double kUndoFillTargetSeconds = 0.100;
// The crash journal's write of a one-cell change within this time: what it adds to an edit.
inline constexpr double kJournalWriteTargetSeconds = 0.005;
// The entry pane showing another row, painted.
inline constexpr double kPaneRowTargetSeconds = 0.005;
// The fill's undo step keeps at most this many bytes.
inline constexpr double kFillHistoryTargetBytes = 24e6;

struct WindowRun {
    std::string source;
    std::string destination;
    std::size_t entries = 0;
    double syncSeconds = 0;   // parlex-cli sync of the same pair, shown beside the load
    double floorSeconds = 0;  // FloorSeconds of the pair: the yardstick of the load
    std::string memory;       // a translation memory of the pair's translations, made already
};

// Meant to run in a process of its own, so that its resident-set peak is the window's.
// The window keeps its crash journal in a data folder made for the run beside `source`
// (XDG_DATA_HOME), never the user's, and removed with everything in it at the end.
// Prints the figures to `out`; false when the window did not load both files or did not do
// what a figure drove it to do.
bool MeasureWindow(const WindowRun& run, std::FILE* out);

}  // namespace parlex::bench
