#pragma once
// Test support: code and programs run in a child process, as another user or under limits.

#include <sys/resource.h>
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace parlex::test {

// Permission bits do not stop root; a child asked to be unprivileged runs as this user.
constexpr uid_t kUnprivilegedId = 65534;  // nobody
// Makes `path` belong to the user the unprivileged child runs as (nothing when not root).
void HandToChild(const std::string& path);

struct ChildLimits {
    bool unprivileged = false;            // as nobody when we are root
    // RLIMIT_FSIZE: a full disk. SIGXFSZ is ignored in a child running code; a program run
    // gets it as from a shell, where ulimit -f leaves it to end the program unless it is ignored.
    std::optional<rlim_t> fileSizeLimit;
    std::optional<rlim_t> memoryLimit;    // RLIMIT_AS: bytes of address space
    unsigned secondsLimit = 0;            // alarm(2): SIGALRM ends a child that hangs (0: none)

    static ChildLimits None() { return {}; }
    static ChildLimits Unprivileged(bool unprivileged = true) {
        ChildLimits limits;
        limits.unprivileged = unprivileged;
        return limits;
    }
    // A full disk: writing past `bytes` fails with EFBIG.
    static ChildLimits FileSizeLimit(rlim_t bytes) {
        ChildLimits limits;
        limits.fileSizeLimit = bytes;
        return limits;
    }
    static ChildLimits MemoryLimit(rlim_t bytes) {
        ChildLimits limits;
        limits.memoryLimit = bytes;
        return limits;
    }
    static ChildLimits SecondsLimit(unsigned seconds) {
        ChildLimits limits;
        limits.secondsLimit = seconds;
        return limits;
    }
};

struct ChildOutcome {
    std::string skipped;  // why the child could not take the limits; empty when it ran
    std::string output;   // what `body` returned
};

// Runs `body` in a forked child under `limits` and brings back what it returns. A crash or
// an exit of the child fails the calling test.
ChildOutcome RunInChild(const ChildLimits& limits, const std::function<std::string()>& body);

struct ProgramOutcome {
    int status = -1;  // the exit status, or 128 + the signal that ended it
    std::string out, err;
    std::string skipped;  // why the child could not take the limits; empty when it ran
};

// Runs the program at `path` with `args` under `limits`, its standard output and error
// collected (standard output goes to `stdoutFd` instead when one is given). When the
// unprivileged user cannot reach the program (a build folder inside a folder only root may
// enter), a copy of it in a folder everyone reaches is run instead.
ProgramOutcome RunProgram(const std::string& path, const std::vector<std::string>& args,
                          const ChildLimits& limits = ChildLimits::None(), int stdoutFd = -1);

}  // namespace parlex::test
