#pragma once
// What parlex-cli check found in each destination, as its report files (--junit, --html) show
// it. Every text is UTF-8: keys and texts converted from their file's code page.

#include <cstddef>
#include <string>
#include <vector>

namespace parlex::cli {

struct FindingCounts {
    std::size_t problems = 0;
    std::size_t untranslated = 0;
    std::size_t missing = 0;
    std::size_t spelling = 0;  // not among the problems: jargon fails a run only when asked to
    FindingCounts& operator+=(const FindingCounts& other) {
        problems += other.problems;
        untranslated += other.untranslated;
        missing += other.missing;
        spelling += other.spelling;
        return *this;
    }
};

struct ReportFinding {
    std::string key;
    std::string check;  // the check's name, as the lines print it
    std::string detail;
    std::string source;       // the source text; empty for a key the source lacks
    std::string translation;  // the destination text
    int row = 0;              // the entry's number in SOURCE; 0 for none
    std::vector<std::string> relatedKeys;  // other keys of the file the finding names
};

struct DestinationReport {
    std::string file;                   // as given on the command line
    std::vector<std::string> checks;    // the names of the checks run on it, in their order
    std::vector<ReportFinding> findings;  // in the order the lines print them
    FindingCounts counts;               // of the findings
    double seconds = 0;                 // reading and checking it
};

struct CheckReport {
    std::string source;     // SOURCE as given
    std::string timestamp;  // when the run began, UTC, "2027-01-03T19:47:54"
    std::vector<DestinationReport> destinations;  // in the order given
};

}  // namespace parlex::cli
