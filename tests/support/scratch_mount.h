#pragma once
// Test support: a small tmpfs mounted over a folder for the length of a test, to meet a full
// disk or a read-only file system for real. Mounting takes privileges a test may lack; the
// caller skips then.

#include <cstddef>
#include <string>

namespace parlex::test {

class ScratchMount {
public:
    // Mounts a tmpfs of `bytes` (whole pages) over the folder `path`, which must exist.
    ScratchMount(const std::string& path, std::size_t bytes, bool readOnly = false);
    ~ScratchMount();
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    // Why the mount failed; empty once it stands.
    const std::string& failure() const { return failure_; }

private:
    std::string path_;
    std::string failure_;
};

// Writes a file `path` until the file system holding it is full; false when it never fills.
bool FillFileSystem(const std::string& path);

}  // namespace parlex::test
