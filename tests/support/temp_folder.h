#pragma once
// Test support: a fresh folder for files of a test, removed with everything in it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace parlex::test {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, open to every user (so that a child
// running as another user reaches what it is handed), removed with everything in it; folders
// a test locked are made enterable again first.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& path() const { return path_; }
    std::string operator/(std::string_view name) const { return (path_ / name).string(); }
    // Writes `bytes` as the file `name` of the folder; its path.
    std::string Write(std::string_view name, std::string_view bytes) const;

private:
    fs::path path_;
};

// A fixture with a TempFolder per test: dir_ is its path.
class TempFolderTest : public ::testing::Test {
protected:
    std::string Path(std::string_view name) const { return folder_ / name; }
    std::string Write(std::string_view name, std::string_view bytes) const { return folder_.Write(name, bytes); }

    TempFolder folder_;
    std::string dir_ = folder_.path().string();
};

}  // namespace parlex::test
