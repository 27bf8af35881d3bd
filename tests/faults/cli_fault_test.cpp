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

// The destination lacks Quit, which gives sync a line to add and so a reason to write.
constexpr std::string_view kSource = "[Quillon]\r\nTitle=Tally\r\nOpen=&Open\r\nQuit=E&xit\r\n";
constexpr std::string_view kDestination = "[Quillon]\r\nTitle=Tally\r\nOpen=\xD6&ffnen\r\n";

// The wording differs by direction, German for a failed write and English for a failed read; the
// reason comes from strerror for the errno expected.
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

TEST(CliFaults, AnImportRunningOutOfMemoryOnAWorkerThreadIsExitStatus2) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#endif
    // Enough rows for the keys to be shared out among threads, and one translation of 64 MiB
    // for a key past the first thread's share: the file is read within the limit, and its
    // encoding into the destination's code page, on a worker, is not.
    TempFolder dir;
    std::string dest = "[Quillon]\r\nINTL_CHARSET=ANSI_CHARSET\r\n";
    for (int i = 0; i < 40000; ++i) dest += "K" + std::to_string(i) + "=\r\n";
    WriteAll(dir / "de.lang", dest);
    WriteAll(dir / "de.xlf", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<xliff version=\"1.2\" xmlns=\"urn:oasis:names:tc:xliff:document:1.2\">"
                             "<file original=\"en.lang\" source-language=\"en\" datatype=\"plaintext\"><body>\n"
                             "<trans-unit id=\"K1\"><source>a</source><target>b</target></trans-unit>\n"
                             "<trans-unit id=\"K30000\"><source>a</source><target>" +
                                 std::string(std::size_t{64} << 20, 'a') +
                                 "</target></trans-unit>\n</body></file></xliff>\n");

    const test::ProgramOutcome outcome =
        RunCli(ChildLimits::MemoryLimit(rlim_t{256} << 20), {"import", dir / "de.lang", dir / "de.xlf"});

    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "parlex-cli: out of memory\n");
    EXPECT_EQ(ReadAll(dir / "de.lang"), dest);
}

}  // namespace
}  // namespace parlex::faults
