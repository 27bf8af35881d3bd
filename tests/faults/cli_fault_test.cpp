// parlex-cli under real system errors: one line on standard error, exit status 2, and the
// destination file exactly as before.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "fault_fixture.h"

namespace parlex::faults {
namespace {

// parlex-cli under the limits, with its standard output and error.
test::ProgramOutcome RunCli(const ChildLimits& limits, const std::vector<std::string>& args) {
    return test::RunProgram(PARLEX_CLI, args, limits);
}

constexpr std::string_view kSource = "[Quillon]\r\nTitle=Tally\r\nOpen=&Open\r\nQuit=E&xit\r\n";
constexpr std::string_view kDestination = "[Quillon]\r\nTitle=Tally\r\nOpen=\xD6&ffnen\r\n";

std::string Cli(const std::string& path, int error, bool writing) {
    return std::string("parlex-cli: ") + (writing ? "nach " + path + " kann nicht geschrieben werden: "
                                                  : "cannot read " + path + ": ") +
           std::strerror(error) + "\n";
}

TEST(CliFaults, SyncFailsWithOneLineAndLeavesTheDestination) {
    struct Case {
        const char* name;
        ChildLimits limits;
        mode_t destinationMode;
        int reason;
        bool writing;
        bool inPlace = false;  // the destination has a second hard link
    };
    // A file-size limit ends a program with SIGXFSZ unless it ignores the signal.
    const Case cases[] = {
        {"full disk", ChildLimits::FileSizeLimit(16), 0644, EFBIG, true},
        // The old bytes and their backup fit under the limit; the new ones do not.
        {"full disk, written in place", ChildLimits::FileSizeLimit(40), 0644, EFBIG, true, true},
        {"read-only destination", ChildLimits::Unprivileged(), 0444, EACCES, true},
        {"unreadable destination", ChildLimits::Unprivileged(), 0, EACCES, false},
    };
    std::string notRun;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        HandToChild(dir.path().string());
        WriteAll(dir / "en.lang", kSource);
        WriteAll(dir / "de.lang", kDestination);
        HandToChild(dir / "de.lang");
        ASSERT_EQ(::chmod((dir / "de.lang").c_str(), c.destinationMode), 0);
        if (c.inPlace) fs::create_hard_link(dir / "de.lang", dir / "copy.lang");
        const FolderSnapshot before = SnapshotFolder(dir.path());

        const test::ProgramOutcome outcome = RunCli(c.limits, {"sync", dir / "en.lang", dir / "de.lang", "--fill", "TODO"});
        if (!outcome.skipped.empty()) {
            notRun += std::string(c.name) + ": " + outcome.skipped + "; ";
            continue;
        }
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.err, Cli(dir / "de.lang", c.reason, c.writing));
        EXPECT_EQ(SnapshotFolder(dir.path()), before);
    }
    if (!notRun.empty()) GTEST_SKIP() << "not run: " << notRun;
}

}  // namespace
}  // namespace parlex::faults
