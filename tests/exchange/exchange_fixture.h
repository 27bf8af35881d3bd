#pragma once
// Real files in a temporary folder, parlex-cli and gettext's tools run on them.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "child_process.h"
#include "temp_folder.h"
#include "whole_file.h"

namespace parlex::exchange::test {

namespace fs = std::filesystem;

using Outcome = parlex::test::ProgramOutcome;
using parlex::test::ReadAll;

// A program found on PATH, or empty.
inline std::string FindProgram(std::string_view name) {
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "/usr/bin:/bin";
    while (!folders.empty()) {
        const std::size_t colon = folders.find(':');
        const fs::path candidate = fs::path(folders.substr(0, colon)) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        folders.remove_prefix(colon == std::string_view::npos ? folders.size() : colon + 1);
    }
    return {};
}

class ExchangeTest : public ::testing::Test {
protected:
    std::string Path(std::string_view name) const { return folder_ / name; }
    std::string File(std::string_view name, std::string_view bytes) const { return folder_.Write(name, bytes); }

    // Runs `program` (a path) with `args`, standard output and error into strings.
    Outcome RunProgram(const std::string& program, const std::vector<std::string>& args) const {
        return parlex::test::RunProgram(program, args);
    }
    Outcome Run(const std::vector<std::string>& args) const { return RunProgram(PARLEX_CLI, args); }

    // gettext's tool `name` with `args`; the test is skipped when it is not installed.
    Outcome Gettext(std::string_view name, const std::vector<std::string>& args) const {
        const std::string program = FindProgram(name);
        if (program.empty()) return Outcome{-2, "", std::string(name) + " is not installed", ""};
        return RunProgram(program, args);
    }

    // Every file of the folder with its content, to show that a failed run wrote nothing.
    std::vector<std::pair<std::string, std::string>> Snapshot() const {
        std::vector<std::pair<std::string, std::string>> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir_))
            files.emplace_back(entry.path().string(), entry.is_regular_file() ? ReadAll(entry.path()) : "");
        std::sort(files.begin(), files.end());
        return files;
    }

    parlex::test::TempFolder folder_;
    fs::path dir_ = folder_.path();
};

#define PARLEX_SKIP_WITHOUT(outcome) \
    if ((outcome).status == -2) GTEST_SKIP() << (outcome).err

// "[Quillon]" with CR LF line ends, INTL_CHARSET=`charset` first and then `entries`
// (key=text lines given without their line end).
inline std::string LangFile(std::string_view charset, std::initializer_list<std::string_view> entries) {
    std::string file = "[Quillon]\r\nINTL_CHARSET=" + std::string(charset) + "\r\n";
    for (std::string_view entry : entries) file += std::string(entry) + "\r\n";
    return file;
}

}  // namespace parlex::exchange::test
