#pragma once
// A fixture for the engine tests on real files.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace parlex {

// A fresh folder for each test, removed with everything in it (made writable again first,
// should the test have locked it).
class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/parlex-table-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        dir_ = name;
    }
    void TearDown() override {
        ::chmod(dir_.c_str(), 0700);
        std::filesystem::remove_all(dir_);
    }
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    // Writes `bytes` as the file `name` of the folder; its path.
    std::string Write(const std::string& name, std::string_view bytes) const {
        std::ofstream(Path(name), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return Path(name);
    }
    std::string dir_;
};

}  // namespace parlex
