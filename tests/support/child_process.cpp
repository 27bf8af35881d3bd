/*
 * Runs a function or a program in a forked child and carries its results back through pipes. The
 * limits are taken after the fork, in the child alone, so the test process keeps its own rights.
 * The parent closes its write ends, reads the pipes to their end and only then waits for the
 * child, since a child blocked on a full pipe would not exit. A child that cannot take its limits
 * sends back the reason instead of running anything.
 */
#include "child_process.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "temp_folder.h"

namespace parlex::test {

void HandToChild(const std::string& path) {
    if (::geteuid() != 0) return;
    if (::lchown(path.c_str(), kUnprivilegedId, kUnprivilegedId) != 0)
        throw std::runtime_error("lchown " + path + ": " + std::strerror(errno));
}

namespace {

// In the child: takes the limits, or says why it cannot.
std::string TakeLimits(const ChildLimits& limits) {
    if (limits.fileSizeLimit) {
        std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
        // Soft and hard limit are equal, so a child that has given up root cannot raise it again.
        const rlimit limit{*limits.fileSizeLimit, *limits.fileSizeLimit};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("setrlimit: ") + std::strerror(errno);
    }
    if (limits.memoryLimit) {
        const rlimit limit{*limits.memoryLimit, *limits.memoryLimit};
        if (::setrlimit(RLIMIT_AS, &limit) != 0) return std::string("setrlimit: ") + std::strerror(errno);
    }
    // Set here because a forked child does not inherit its parent's alarm.
    if (limits.secondsLimit > 0) ::alarm(limits.secondsLimit);  // kept across exec
    if (limits.unprivileged && ::geteuid() == 0) {
        // Groups first, user last: after setuid the child is no longer root and could not change
        // its groups.
        if (::setgroups(0, nullptr) != 0 || ::setgid(kUnprivilegedId) != 0 || ::setuid(kUnprivilegedId) != 0)
            return std::string("cannot become nobody: ") + std::strerror(errno);
    }
    return {};
}

void WriteAllTo(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // A pipe may take only part of the bytes, so the loop offers the rest again.
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n <= 0) {
            if (n < 0 && errno == EINTR) continue;
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

// Reads every open descriptor of `fds` to its end, all at once, so no writer blocks.
void ReadToEnd(std::vector<std::pair<int, std::string*>> fds) {
    char buffer[65536];
    while (!fds.empty()) {
        std::vector<pollfd> polled;
        for (const auto& [fd, text] : fds) polled.push_back({fd, POLLIN, 0});
        if (::poll(polled.data(), polled.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        // Backwards, because erasing entry i shifts only those behind it, which this round has
        // already handled: with three pipes, dropping index 1 moves index 2 down to 1.
        for (std::size_t i = polled.size(); i-- > 0;) {
            // A closed write end shows as POLLHUP, which poll reports unasked; once the pipe is
            // empty, read returns 0 and the entry is dropped.
            if (polled[i].revents == 0) continue;
            const ssize_t n = ::read(fds[i].first, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n > 0) {
                fds[i].second->append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            ::close(fds[i].first);
            fds.erase(fds.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

int WaitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// Whether the unprivileged user may run the program at `path`.
bool ChildCanRun(const std::string& path) {
    const pid_t pid = ::fork();
    // Asked in a throwaway child, since a process that gives up root this way cannot take it back.
    // access judges by the real user, which setuid changes too when root calls it.
    if (pid == 0) ::_exit(TakeLimits(ChildLimits::Unprivileged()).empty() && ::access(path.c_str(), X_OK) == 0 ? 0 : 1);
    const int status = WaitFor(pid);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The program at `path`, or a copy the unprivileged user can run, made once per program.
std::string RunnableByChild(const std::string& path) {
    // Both last as long as the test process; the children here leave through _exit, which runs no
    // static destructors, so the folder outlives them.
    static std::map<std::string, std::string> copies;
    static std::unique_ptr<TempFolder> folder;
    if (::geteuid() != 0) return path;
    if (const auto found = copies.find(path); found != copies.end()) return found->second;
    std::string runnable = path;
    if (!ChildCanRun(path)) {
        if (!folder) folder = std::make_unique<TempFolder>();
        // The count keeps programs of the same file name apart: with two paths already remembered,
        // tool is copied as 2-tool.
        runnable = *folder / (std::to_string(copies.size()) + "-" + std::filesystem::path(path).filename().string());
        std::filesystem::copy_file(path, runnable);
        std::filesystem::permissions(runnable, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                                   std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                                   std::filesystem::perms::others_exec);
    }
    copies.emplace(path, runnable);
    return runnable;
}

}  // namespace

ChildOutcome RunInChild(const ChildLimits& limits, const std::function<std::string()>& body) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        ::close(pipeFds[0]);
        // First byte: 'S' skipped (reason follows) or 'R' ran (output follows).
        const std::string refused = TakeLimits(limits);
        // The letter goes out even before an empty result, which then arrives as a lone R.
        WriteAllTo(pipeFds[1], refused.empty() ? "R" + body() : "S" + refused);
        ::close(pipeFds[1]);
        ::_exit(0);  // no exit handlers: the child's copy of the test runner stays quiet
    }
    ::close(pipeFds[1]);
    std::string received;
    ReadToEnd({{pipeFds[0], &received}});
    const int status = WaitFor(pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "child ended with "
        << (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status)) : "status " + std::to_string(WEXITSTATUS(status)));
    ChildOutcome outcome;
    if (received.empty()) return outcome;
    (received[0] == 'S' ? outcome.skipped : outcome.output) = received.substr(1);
    return outcome;
}

ProgramOutcome RunProgram(const std::string& path, const std::vector<std::string>& args, const ChildLimits& limits,
                          int stdoutFd) {
    // Settled before the fork: the copy is made while still root, and the memory of it must stay
    // in this process.
    const std::string program = limits.unprivileged ? RunnableByChild(path) : path;
    int outPipe[2], errPipe[2], skipPipe[2];
    // A successful exec closes these, so `skipped` stays empty for a program that runs; the copies
    // dup2 makes do not carry the flag and survive.
    if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0 || ::pipe2(skipPipe, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        if (const std::string refused = TakeLimits(limits); !refused.empty()) {
            // The child then exits with 0, so the status alone does not show that the program was
            // not run.
            WriteAllTo(skipPipe[1], refused);
            ::_exit(0);
        }
        // A program gets SIGXFSZ as from a shell, to ignore it itself.
        std::signal(SIGXFSZ, SIG_DFL);
        ::dup2(stdoutFd >= 0 ? stdoutFd : outPipe[1], STDOUT_FILENO);
        ::dup2(errPipe[1], STDERR_FILENO);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    ::close(skipPipe[1]);
    ProgramOutcome outcome;
    ReadToEnd({{outPipe[0], &outcome.out}, {errPipe[0], &outcome.err}, {skipPipe[0], &outcome.skipped}});
    const int status = WaitFor(pid);
    // A program ended by SIGKILL, signal 9, gives 137; 127 may also mean that execv failed.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return outcome;
}

}  // namespace parlex::test
