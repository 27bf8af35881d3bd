// parlex-cli under real system errors: one line on standard error, exit status 2, and the
// destination file exactly as before.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "fault_fixture.h"

namespace parlex::faults {
namespace {

struct CliOutcome {
    std::string skipped;  // why the child could not take its limits
    int status = -1;
    std::string err;
};

// Runs parlex-cli under the limits; its standard error comes back through a pipe.
CliOutcome RunCli(const ChildLimits& limits, std::vector<std::string> args) {
    const ChildOutcome outcome = RunInChild(limits, [&] {
        int errPipe[2];
        if (::pipe(errPipe) != 0) return std::string("pipe failed");
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(errPipe[1], STDERR_FILENO);
            ::close(errPipe[0]);
            std::vector<char*> argv{const_cast<char*>(PARLEX_CLI)};
            for (std::string& arg : args) argv.push_back(arg.data());
            argv.push_back(nullptr);
            ::execv(PARLEX_CLI, argv.data());
            ::_exit(127);
        }
        ::close(errPipe[1]);
        std::string err;
        char buffer[1024];
        for (ssize_t n; (n = ::read(errPipe[0], buffer, sizeof buffer)) > 0;) err.append(buffer, static_cast<std::size_t>(n));
        ::close(errPipe[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        return std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)) + " " + err;
    });
    CliOutcome result;
    result.skipped = outcome.skipped;
    const std::size_t blank = outcome.output.find(' ');
    if (blank == std::string::npos) return result;
    result.status = std::stoi(outcome.output.substr(0, blank));
    result.err = outcome.output.substr(blank + 1);
    return result;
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
    };
    const Case cases[] = {
        {"full disk", ChildLimits::FileSizeLimit(16), 0644, EFBIG, true},
        {"read-only destination", ChildLimits::Unprivileged(), 0444, EACCES, true},
        {"unreadable destination", ChildLimits::Unprivileged(), 0, EACCES, false},
    };
    std::string notRun;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder dir;
        HandToChild(dir.path().string());
        WriteFile(dir / "en.lang", kSource);
        WriteFile(dir / "de.lang", kDestination);
        HandToChild(dir / "de.lang");
        ASSERT_EQ(::chmod((dir / "de.lang").c_str(), c.destinationMode), 0);
        const FolderSnapshot before = SnapshotFolder(dir.path());

        const CliOutcome outcome = RunCli(c.limits, {"sync", dir / "en.lang", dir / "de.lang", "--fill", "TODO"});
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
