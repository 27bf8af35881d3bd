#pragma once
// A folder of the benchmark's own for its generated files.

#include <filesystem>

namespace parlex::bench {

// Made inside `base` with a unique name, removed with everything in it when the run ends,
// however it ends. Throws std::runtime_error when it cannot be made.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::filesystem::path& base);
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace parlex::bench
