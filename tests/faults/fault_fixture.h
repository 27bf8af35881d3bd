#pragma once
// Real files and real system errors for the fault tests: a scratch folder, a child process
// that runs as an unprivileged user or under a file-size limit, and snapshots that show a
// failed operation changed nothing.

#include <sys/resource.h>
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "translation_table.h"

namespace parlex::faults {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const fs::path& path() const { return path_; }
    std::string operator/(std::string_view name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

void WriteFile(const std::string& path, std::string_view bytes);
std::string ReadFile(const std::string& path);

// Permission bits do not stop root; the child then runs as this user instead.
constexpr uid_t kUnprivilegedId = 65534;  // nobody
// Makes `path` belong to the user the unprivileged child runs as (nothing when not root).
void HandToChild(const std::string& path);

struct ChildLimits {
    bool unprivileged = false;            // as nobody when we are root
    std::optional<rlim_t> fileSizeLimit;  // RLIMIT_FSIZE, with SIGXFSZ ignored

    static ChildLimits None() { return {}; }
    static ChildLimits Unprivileged(bool unprivileged = true) { return {unprivileged, std::nullopt}; }
    // A full disk: writing past `bytes` fails with EFBIG.
    static ChildLimits FileSizeLimit(rlim_t bytes) { return {false, bytes}; }
};

struct ChildOutcome {
    std::string skipped;  // why the child could not take the limits; empty when it ran
    std::string output;   // what `body` returned
};

// Runs `body` in a forked child under `limits` and brings back what it returns. A crash or
// an exit of the child fails the calling test.
ChildOutcome RunInChild(const ChildLimits& limits, const std::function<std::string()>& body);

// Every entry below a folder: kind, permission bits, content or link target.
using FolderSnapshot = std::map<std::string, std::string>;
FolderSnapshot SnapshotFolder(const fs::path& folder);

// Row count and every stored cell, hidden rows included, as one comparable text.
std::string DescribeTable(const TranslationTable& table);

// A table as a file read earlier leaves it: entries, translations and hidden rows.
void FillWithEarlierRead(TranslationTable& table);

// "nach <path> kann nicht geschrieben werden" and the system's text for `error`.
std::string WriteFailure(const std::string& path, int error);
// "cannot read <path>" and the system's text for `error`.
std::string ReadFailure(const std::string& path, int error);

}  // namespace parlex::faults
