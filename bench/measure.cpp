#include "measure.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

extern char** environ;

namespace parlex::bench {

LineFeedCounter::LineFeedCounter() : buffer_(kFloorPieceBytes) {}

std::size_t LineFeedCounter::Count(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot open " + path.string());
    std::size_t lineFeeds = 0;
    for (;;) {
        const ssize_t got = ::read(fd, buffer_.data(), buffer_.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ::close(fd);
            throw std::runtime_error("cannot read " + path.string());
        }
        if (got == 0) break;
        // memchr, as wc -l does: std::count is not vectorised at -O2.
        const char* p = buffer_.data();
        const char* const end = p + got;
        while (const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
            ++lineFeeds;
            p = static_cast<const char*>(lf) + 1;
        }
    }
    ::close(fd);
    return lineFeeds;
}

namespace {

// What the helper sends back for one child.
struct ChildOutcome {
    std::int32_t spawnError = 0;  // errno of posix_spawn, 0 when it started
    std::int32_t exitStatus = -1;  // -1 when the child did not exit (a signal ended it)
    std::uint64_t peakKibibytes = 0;
};

bool WriteAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t done = ::write(fd, p, size);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        p += done;
        size -= static_cast<std::size_t>(done);
    }
    return true;
}

bool ReadAll(int fd, void* data, std::size_t size) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t done = ::read(fd, p, size);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        p += done;
        size -= static_cast<std::size_t>(done);
    }
    return true;
}

// The proportional set size of process `pid` in KiB (its private pages whole, pages shared
// with other processes divided among them), from smaps_rollup; its resident set where the
// kernel has no smaps_rollup; 0 when the process is gone.
std::uint64_t ProcessKibibytes(pid_t pid) {
    const std::string folder = "/proc/" + std::to_string(pid);
    if (std::ifstream rollup(folder + "/smaps_rollup"); rollup) {
        std::string field;
        std::uint64_t kibibytes = 0;
        while (rollup >> field) {
            if (field == "Pss:" && rollup >> kibibytes) return kibibytes;
            rollup.ignore(1 << 20, '\n');
        }
        return 0;
    }
    std::ifstream statm(folder + "/statm");
    std::uint64_t pages = 0, residentPages = 0;
    if (!(statm >> pages >> residentPages)) return 0;
    return residentPages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE)) / 1024;
}

// The sum of ProcessKibibytes over `pid` and its descendants alive at this moment. Proportional
// sizes, so that the pages a forked child still shares with its parent count once.
std::uint64_t TreeKibibytes(pid_t pid) {
    std::uint64_t sum = ProcessKibibytes(pid);
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream children(task.path() / "children");
        for (pid_t child = 0; children >> child;) sum += TreeKibibytes(child);
    }
    return sum;
}

// How often the process tree of a measured command is sampled.
constexpr int kSampleMilliseconds = 2;

// The peak of TreeKibibytes of `pid` until it ends, sampled every kSampleMilliseconds; the
// child is reaped into `status` and `usage`.
std::uint64_t WaitSamplingTree(pid_t pid, int& status, struct rusage& usage) {
    std::uint64_t peak = 0;
    // The pause between samples ends as soon as the child does; where the kernel has no
    // process descriptors it is a plain sleep.
    const int ending = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    for (;;) {
        const pid_t ended = ::wait4(pid, &status, WNOHANG, &usage);
        if (ended == pid) break;
        if (ended < 0 && errno != EINTR) break;
        peak = std::max(peak, TreeKibibytes(pid));
        if (ending >= 0) {
            pollfd end{ending, POLLIN, 0};
            ::poll(&end, 1, kSampleMilliseconds);
        } else {
            const timespec pause{0, kSampleMilliseconds * 1'000'000L};
            ::nanosleep(&pause, nullptr);
        }
    }
    if (ending >= 0) ::close(ending);
    return peak;
}

// A request is one byte ('t' to sample the child's process tree, 'p' not to), the path for the
// child's standard output (empty: the helper's own) and the arguments, each followed by a NUL,
// behind their total length.
ChildOutcome RunRequest(std::string& request) {
    const bool sampleTree = request.front() == 't';
    std::vector<char*> args;
    for (std::size_t at = 1; at < request.size(); at = request.find('\0', at) + 1)
        args.push_back(request.data() + at);
    args.push_back(nullptr);
    const char* const stdoutPath = args.front();

    ChildOutcome outcome;
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    if (*stdoutPath != '\0')
        ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, stdoutPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    outcome.spawnError = ::posix_spawn(&pid, args[1], &actions, nullptr, args.data() + 1, environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (outcome.spawnError != 0) return outcome;
    int status = 0;
    struct rusage usage {};
    std::uint64_t treePeak = 0;
    if (sampleTree) {
        treePeak = WaitSamplingTree(pid, status, usage);
    } else {
        while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
        }
    }
    outcome.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // The samples can miss a short peak between them; the largest single process's own peak
    // (Linux counts ru_maxrss in KiB) bounds the figure from below.
    outcome.peakKibibytes = std::max(treePeak, static_cast<std::uint64_t>(usage.ru_maxrss));
    return outcome;
}

[[noreturn]] void ServeRequests(int requests, int replies) {
    std::uint64_t size = 0;
    std::string request;
    while (ReadAll(requests, &size, sizeof size)) {
        request.resize(size);
        if (!ReadAll(requests, request.data(), size)) break;
        const ChildOutcome outcome = RunRequest(request);
        if (!WriteAll(replies, &outcome, sizeof outcome)) break;
    }
    ::_exit(0);  // no destructors or stdio flushes of the benchmark's state
}

}  // namespace

ChildLauncher::ChildLauncher() {
    int toHelper[2];
    int fromHelper[2];
    if (::pipe2(toHelper, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    if (::pipe2(fromHelper, O_CLOEXEC) != 0) {
        ::close(toHelper[0]);
        ::close(toHelper[1]);
        throw std::runtime_error("cannot make a pipe");
    }
    std::fflush(nullptr);
    helper_ = ::fork();
    if (helper_ == 0) {
        ::close(toHelper[1]);
        ::close(fromHelper[0]);
        ServeRequests(toHelper[0], fromHelper[1]);
    }
    ::close(toHelper[0]);
    ::close(fromHelper[1]);
    requests_ = toHelper[1];
    replies_ = fromHelper[0];
    if (helper_ < 0) {
        ::close(requests_);
        ::close(replies_);
        throw std::runtime_error("cannot start the helper process");
    }
}

ChildLauncher::~ChildLauncher() {
    ::close(requests_);  // the helper ends at the end of its requests
    ::close(replies_);
    while (::waitpid(helper_, nullptr, 0) < 0 && errno == EINTR) {
    }
}

std::size_t ChildLauncher::RunForPeakResidentBytes(const std::vector<std::string>& argv) {
    return Run(argv, "", 0, false);
}

std::size_t ChildLauncher::RunForPeakResidentBytes(const std::vector<std::string>& argv, const std::string& stdoutPath,
                                                   int exitStatus) {
    return Run(argv, stdoutPath, exitStatus, false);
}

std::size_t ChildLauncher::RunForPeakTreeBytes(const std::vector<std::string>& argv) { return Run(argv, "", 0, true); }

std::size_t ChildLauncher::Run(const std::vector<std::string>& argv, const std::string& stdoutPath, int exitStatus,
                               bool sampleTree) {
    std::string request(1, sampleTree ? 't' : 'p');
    request += stdoutPath;
    request += '\0';
    for (const std::string& arg : argv) {
        request += arg;
        request += '\0';
    }
    const std::uint64_t size = request.size();
    ChildOutcome outcome;
    if (!WriteAll(requests_, &size, sizeof size) || !WriteAll(requests_, request.data(), size) ||
        !ReadAll(replies_, &outcome, sizeof outcome))
        throw std::runtime_error("the helper process that starts children has gone");
    if (outcome.spawnError != 0)
        throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(outcome.spawnError));
    if (outcome.exitStatus != exitStatus)
        throw std::runtime_error(argv[0] + " ended with exit status " + std::to_string(outcome.exitStatus) + ", not " +
                                 std::to_string(exitStatus));
    return static_cast<std::size_t>(outcome.peakKibibytes) * 1024;
}

}  // namespace parlex::bench
