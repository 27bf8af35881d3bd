#pragma once
// Real files in a temporary folder, parlex-cli and gettext's tools run on them.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace parlex::exchange::test {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "parlex-exchange-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(std::string_view name) const { return (dir_ / name).string(); }
    std::string File(std::string_view name, std::string_view bytes) const {
        std::ofstream(Path(name), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return Path(name);
    }

    // Runs `program` (a path) with `args`, standard output and error into strings.
    Outcome RunProgram(const std::string& program, const std::vector<std::string>& args) const {
        const fs::path outFile = dir_ / ".out", errFile = dir_ / ".err";
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDOUT_FILENO);
            ::dup2(::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDERR_FILENO);
            std::vector<char*> argv{const_cast<char*>(program.c_str())};
            for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        Outcome outcome;
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        outcome.out = ReadAll(outFile);
        outcome.err = ReadAll(errFile);
        fs::remove(outFile);
        fs::remove(errFile);
        return outcome;
    }
    Outcome Run(const std::vector<std::string>& args) const { return RunProgram(PARLEX_CLI, args); }

    // gettext's tool `name` with `args`; the test is skipped when it is not installed.
    Outcome Gettext(std::string_view name, const std::vector<std::string>& args) const {
        const std::string program = FindProgram(name);
        if (program.empty()) return Outcome{-2, "", std::string(name) + " is not installed"};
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

    fs::path dir_;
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
