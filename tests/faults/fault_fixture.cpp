#include "fault_fixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace parlex::faults {

ScratchFolder::ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "parlex-faults-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp: " + std::string(std::strerror(errno)));
    path_ = pattern;
    // The unprivileged child must be able to reach what it is handed.
    fs::permissions(path_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    for (auto it = fs::recursive_directory_iterator(path_, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored))
        if (it->is_directory(ignored) && !it->is_symlink(ignored)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) throw std::runtime_error("cannot write test file " + path);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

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
        const rlimit limit{*limits.fileSizeLimit, *limits.fileSizeLimit};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("setrlimit: ") + std::strerror(errno);
    }
    if (limits.unprivileged && ::geteuid() == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kUnprivilegedId) != 0 || ::setuid(kUnprivilegedId) != 0)
            return std::string("cannot become nobody: ") + std::strerror(errno);
    }
    return {};
}

void WriteAllTo(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n <= 0) {
            if (n < 0 && errno == EINTR) continue;
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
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
        WriteAllTo(pipeFds[1], refused.empty() ? "R" + body() : "S" + refused);
        ::close(pipeFds[1]);
        ::_exit(0);  // no exit handlers: the child's copy of the test runner stays quiet
    }
    ::close(pipeFds[1]);
    std::string received;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        received.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "child ended with " << (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status)) : "status " + std::to_string(WEXITSTATUS(status)));
    ChildOutcome outcome;
    if (received.empty()) return outcome;
    (received[0] == 'S' ? outcome.skipped : outcome.output) = received.substr(1);
    return outcome;
}

FolderSnapshot SnapshotFolder(const fs::path& folder) {
    FolderSnapshot snapshot;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        struct stat st {};
        const std::string path = entry.path().string();
        if (::lstat(path.c_str(), &st) != 0) continue;
        std::string description = std::to_string(st.st_mode);
        if (S_ISLNK(st.st_mode)) description += " -> " + fs::read_symlink(entry.path()).string();
        else if (S_ISREG(st.st_mode)) description += " " + ReadFile(path);
        snapshot[fs::relative(entry.path(), folder).string()] = description;
    }
    return snapshot;
}

std::string DescribeTable(const TranslationTable& table) {
    std::string text = "rows " + std::to_string(table.RowCount()) + "\n";
    for (int row = 0; row < table.StoredRowCount(); ++row)
        for (int column = 0; column < TranslationTable::kColumnCount; ++column)
            text.append(std::to_string(row)).append(",").append(std::to_string(column)).append("=")
                .append(table.Cell(column, row)).append("\n");
    return text;
}

void FillWithEarlierRead(TranslationTable& table) {
    const char* const rows[][3] = {{"Title", "Tally", "Tally"}, {"Open", "&Open", "\xD6&ffnen"},
                                   {"INTL_FONT", "Tahoma", "Arial"}, {"Hidden", "was row 4", "war Zeile 4"}};
    for (int row = 1; row <= 4; ++row)
        for (int column = 0; column < TranslationTable::kColumnCount; ++column)
            table.SetCell(column, row, rows[row - 1][column]);
    table.SetRowCount(4);
}

std::string WriteFailure(const std::string& path, int error) {
    return "nach " + path + " kann nicht geschrieben werden\n" + std::strerror(error);
}

std::string ReadFailure(const std::string& path, int error) {
    return "cannot read " + path + "\n" + std::strerror(error);
}

}  // namespace parlex::faults
