#pragma once
// A file of the fuzz input, for the readers that take a path: one per process (libFuzzer's
// workers are processes), in /dev/shm where there is one, removed when the process ends.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_check.h"

namespace parlex::fuzz {

class ScratchFile {
public:
    explicit ScratchFile(std::string_view extension) {
        const char* folder = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : std::getenv("TMPDIR");
        path_ = std::string(folder ? folder : "/tmp") + "/parlex-fuzz-" + std::to_string(::getpid()) + std::string(extension);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    ~ScratchFile() { std::remove(path_.c_str()); }

    // Replaces the file's bytes with `bytes`; its path.
    const std::string& Holding(std::string_view bytes) {
        std::FILE* file = std::fopen(path_.c_str(), "wb");
        Require(file != nullptr, "the scratch file cannot be created");
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
        Require(std::fclose(file) == 0 && written, "the scratch file cannot be written");
        return path_;
    }

private:
    std::string path_;
};

}  // namespace parlex::fuzz
