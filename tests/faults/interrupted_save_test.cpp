// A save written in place and killed in the middle: the file is then half new, half old, and
// the backup of the old bytes is its only whole copy. The next read of the file, by any of
// parlex's readers, puts the old bytes back, removes the backup and says so; a backup whose
// save still runs is left alone.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "fault_fixture.h"
#include "language_file.h"
#include "replace_file.h"
#include "save_backup.h"

namespace parlex::faults {
namespace {

// Every line differs between the two, so any mix of them shows.
std::string Lines(const std::string& text, int count) {
    std::string bytes = "[Quillon]\n";
    for (int i = 0; i < count; ++i) bytes += "Key" + std::to_string(i) + "=" + text + "\n";
    return bytes;
}

std::vector<std::string> LeftFiles(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".parlex-") != std::string::npos)
            names.push_back(entry.path().filename().string());
    return names;
}

// A save of `bytes` over `path` in a child, handed over in pieces as the writer hands them.
// The child writes a byte to `ready` before it begins and, with `pauseAfter`, another one
// once that many bytes are handed over, and then waits to be killed.
// `asUserWithCache` first makes the child the unprivileged user with that cache folder.
pid_t StartSave(const std::string& path, const std::string& bytes, int ready, std::size_t pauseAfter = 0,
                const std::string& asUserWithCache = {}) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    if (!asUserWithCache.empty() &&
        (::setenv("XDG_CACHE_HOME", asUserWithCache.c_str(), 1) != 0 || ::setgroups(0, nullptr) != 0 ||
         ::setgid(kUnprivilegedId) != 0 || ::setuid(kUnprivilegedId) != 0))
        ::_exit(1);
    (void)!::write(ready, "b", 1);
    (void)ReplaceFile(path, nullptr, [&](SaveSink& sink) {
        constexpr std::size_t kPiece = 64 << 10;
        for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
            sink.Append(std::string_view(bytes).substr(at, kPiece));
            if (pauseAfter != 0 && at + kPiece >= pauseAfter) {
                (void)!::write(ready, "p", 1);
                ::pause();
            }
        }
    }, "save");
    ::_exit(0);
}

int WaitFor(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

void AwaitByte(int fd) {
    char byte = 0;
    ASSERT_EQ(::read(fd, &byte, 1), 1);
}

// A save in place (the file has a second hard link) killed at a random point of its run.
TEST(InterruptedSave, AWriteInPlaceKilledAnywhereIsMendedByTheNextRead) {
    TempFolder dir;
    const std::string path = dir / "de.lang", copy = dir / "copy.lang";
    const std::string oldBytes = Lines("old text", 20000), newBytes = Lines("the new text", 20000);
    WriteAll(path, oldBytes);
    fs::create_hard_link(path, copy);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);

    // How long a whole save takes here, from its start: the kills fall within it.
    const auto start = std::chrono::steady_clock::now();
    const pid_t timed = StartSave(path, newBytes, ready[1]);
    AwaitByte(ready[0]);
    ASSERT_EQ(WaitFor(timed), 0);
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    ASSERT_EQ(ReadAll(path), newBytes);

    // One save killed `delay` microseconds after its start; what the next read found.
    enum class Found { Old, New, Mended };
    const auto killedSave = [&](long delay) {
        WriteAll(path, oldBytes);
        const pid_t pid = StartSave(path, newBytes, ready[1]);
        AwaitByte(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        ::kill(pid, SIGKILL);
        WaitFor(pid);

        const FileRead read = ReadFileBytes(path);
        EXPECT_TRUE(read.result.ok()) << read.result.message();
        const std::vector<MendNotice> notices = TakeMendNotices();
        EXPECT_TRUE(read.bytes == oldBytes || read.bytes == newBytes) << "a torn file was read";
        EXPECT_EQ(ReadAll(copy), read.bytes);
        for (const MendNotice& notice : notices) {
            EXPECT_EQ(notice.error, 0);
            EXPECT_EQ(read.bytes, oldBytes);
        }
        // A backup of a killed save is gone; only an unfinished one's temporary file may stay.
        for (const std::string& name : LeftFiles(dir.path())) EXPECT_EQ(name.find("backup"), std::string::npos) << name;
        return !notices.empty() ? Found::Mended : read.bytes == oldBytes ? Found::Old : Found::New;
    };

    std::mt19937 random(20270103);
    const long whole = span.count() * 5 / 4;
    std::uniform_int_distribution<long> delay(0, whole);
    int mended = 0;
    long tooEarly = 0, tooLate = whole;  // the latest kill that found the old bytes, the earliest the new
    for (int run = 0; run < 60; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const long after = delay(random);
        const Found found = killedSave(after);
        if (::testing::Test::HasFatalFailure()) return;
        mended += found == Found::Mended ? 1 : 0;
        if (found == Found::Old) tooEarly = std::max(tooEarly, after);
        if (found == Found::New) tooLate = std::min(tooLate, after);
    }
    // A slow spell of the machine (a sanitizer build under load) can move every random kill
    // out of the writes; halving the span between the latest too early and the earliest too
    // late kill finds them again.
    for (int run = 0; mended == 0 && run < 40 && tooEarly < tooLate; ++run) {
        SCOPED_TRACE("search run " + std::to_string(run));
        const long after = tooEarly + (tooLate - tooEarly) / 2;
        const Found found = killedSave(after);
        mended += found == Found::Mended ? 1 : 0;
        if (found == Found::Old) tooEarly = after + 1;
        if (found == Found::New) tooLate = after;
    }
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_GT(mended, 0) << "no kill fell into a write";
    // The next save takes away what the killed ones left.
    ASSERT_TRUE(ReplaceFile(path, nullptr, [&](SaveSink& sink) { sink.Append(newBytes); }, "save").result.ok());
    EXPECT_EQ(LeftFiles(dir.path()), std::vector<std::string>{});
}

// Kills a save of `path` once its backup is made and part of the new bytes is written.
void KillInTheMiddle(const std::string& path, const std::string& newBytes, const std::string& asUserWithCache = {}) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = StartSave(path, newBytes, ready[1], 2 << 20, asUserWithCache);
    ::close(ready[1]);  // a child that ends early then ends the wait
    AwaitByte(ready[0]);
    AwaitByte(ready[0]);
    ::kill(pid, SIGKILL);
    WaitFor(pid);
    ::close(ready[0]);
}

struct stat Stat(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st;
}

TEST(InterruptedSave, EveryCommandMendsTheFileFirstAndSaysSo) {
    const std::string oldBytes = Lines("old text", 150000), newBytes = Lines("the new text", 150000);
    const std::vector<std::vector<std::string>> commands = {
        {"entries", "DEST"}, {"stats", "SRC", "DEST"}, {"check", "SRC", "DEST"},
        {"changed", "SRC", "SRC", "DEST"}, {"sync", "SRC", "DEST"}, {"export", "SRC", "DEST", "OUT.po"},
    };
    for (std::vector<std::string> args : commands) {
        SCOPED_TRACE(args[0]);
        TempFolder dir;
        const std::string path = dir / "de.lang", source = dir.Write("en.lang", oldBytes);
        WriteAll(path, oldBytes);
        fs::create_hard_link(path, dir / "copy.lang");
        KillInTheMiddle(path, newBytes);
        const std::vector<std::string> left = LeftFiles(dir.path());
        ASSERT_EQ(left.size(), 1u);
        ASSERT_NE(ReadAll(path), oldBytes);
        for (std::string& arg : args) {
            if (arg == "DEST") arg = path;
            if (arg == "SRC") arg = source;
            if (arg == "OUT.po") arg = dir / "out.po";
        }

        const test::ProgramOutcome outcome = test::RunProgram(PARLEX_CLI, args);

        EXPECT_TRUE(outcome.err.starts_with("parlex-cli: " + path +
                                            " was left half-written by an interrupted save; its previous contents "
                                            "were restored from " + (dir / left[0]) + "\n"))
            << outcome.err;
        EXPECT_EQ(ReadAll(path), oldBytes);
        EXPECT_EQ(ReadAll(dir / "copy.lang"), oldBytes);
        EXPECT_EQ(LeftFiles(dir.path()), std::vector<std::string>{});
    }
}

TEST(InterruptedSave, TheBackupOfARunningSaveIsLeftAloneAndBelongsToTheFilesOwner) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to save another user's file";
    TempFolder top;
    ASSERT_EQ(::chmod(top.path().c_str(), 0755), 0);
    const fs::path dir = top.path() / "shared";
    fs::create_directory(dir);
    ASSERT_EQ(::chmod(dir.c_str(), 01777), 0);
    const std::string path = dir / "de.lang";
    const std::string oldBytes = Lines("old text", 150000), newBytes = Lines("the new text", 150000);
    WriteAll(path, oldBytes);
    fs::create_hard_link(path, dir / "copy.lang");
    HandToChild(path);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = StartSave(path, newBytes, ready[1], 2 << 20);
    ::close(ready[1]);
    AwaitByte(ready[0]);
    AwaitByte(ready[0]);

    const std::vector<std::string> left = LeftFiles(dir);
    ASSERT_EQ(left.size(), 1u);
    const struct stat backup = Stat(dir / left[0]);
    EXPECT_EQ(backup.st_uid, kUnprivilegedId);
    EXPECT_EQ(backup.st_gid, kUnprivilegedId);
    EXPECT_EQ(backup.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadAll(dir / left[0]), oldBytes);
    // A read while the save runs reads what stands and leaves the backup to its save.
    EXPECT_TRUE(ReadFileBytes(path).result.ok());
    EXPECT_EQ(TakeMendNotices().size(), 0u);
    EXPECT_EQ(LeftFiles(dir), left);

    ::kill(pid, SIGKILL);
    WaitFor(pid);
    ::close(ready[0]);
    // Its owner, not root, mends it.
    const ChildOutcome outcome = RunInChild(ChildLimits::Unprivileged(), [&] {
        const FileRead read = ReadFileBytes(path);
        std::string told;
        for (const MendNotice& notice : TakeMendNotices()) told += MendMessage(notice);
        return read.result.message() + "|" + told;
    });
    EXPECT_EQ(outcome.output, "|" + path + " was left half-written by an interrupted save; its previous contents "
                                           "were restored from " + (dir / left[0]).string());
    EXPECT_EQ(ReadAll(path), oldBytes);
    EXPECT_EQ(LeftFiles(dir), std::vector<std::string>{});
}

// A file in a folder that takes no new file has its backup in the user's cache folder, named
// after the file, where the next read of that file finds it.
TEST(InterruptedSave, ABackupInTheCacheFolderIsFoundByTheNextRead) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the save as a user who may not write the folder";
    TempFolder dir;
    HandToChild(dir.path().string());
    const std::string folder = dir / "locked", path = dir / "locked/de.lang", cache = dir / "cache";
    fs::create_directory(folder);
    const std::string oldBytes = Lines("old text", 150000);
    WriteAll(path, oldBytes);
    HandToChild(path);
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    KillInTheMiddle(path, Lines("the new text", 150000), cache);
    const std::string backups = cache + "/parlex/backups";
    ASSERT_EQ(std::distance(fs::directory_iterator(backups), fs::directory_iterator()), 1);
    const std::string backup = fs::directory_iterator(backups)->path().string();

    const ChildOutcome outcome = RunInChild(ChildLimits::Unprivileged(), [&] {
        ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
        const FileRead read = ReadFileBytes(path);
        std::string told;
        for (const MendNotice& notice : TakeMendNotices()) told += MendMessage(notice);
        return read.result.message() + "|" + told;
    });

    EXPECT_EQ(outcome.output, "|" + path + " was left half-written by an interrupted save; its previous contents "
                                           "were restored from " + backup);
    EXPECT_TRUE(ReadAll(path) == oldBytes);
    EXPECT_TRUE(fs::is_empty(backups));
    EXPECT_EQ(LeftFiles(folder), std::vector<std::string>{});
}

// A mend that cannot be made fails the read: a half-written file must not pass for a good one.
TEST(InterruptedSave, AFileThatCannotBeMendedIsNotRead) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a reader that may not write the file";
    TempFolder dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const std::string path = dir / "de.lang";
    WriteAll(path, Lines("old text", 150000));
    fs::create_hard_link(path, dir / "copy.lang");
    KillInTheMiddle(path, Lines("the new text", 150000));
    const std::vector<std::string> left = LeftFiles(dir.path());
    ASSERT_EQ(left.size(), 1u);
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);

    const ChildOutcome outcome = RunInChild(ChildLimits::Unprivileged(), [&] {
        const FileRead read = ReadFileBytes(path);
        std::string told;
        for (const MendNotice& notice : TakeMendNotices()) told += MendMessage(notice);
        return read.result.message() + "|" + told;
    });

    EXPECT_EQ(outcome.output, "cannot read " + path + "\nit was left half-written by an interrupted save|" + path +
                                  " was left half-written by an interrupted save; its previous contents are in " +
                                  (dir / left[0]) + ", which could not be restored: Permission denied");
    EXPECT_EQ(LeftFiles(dir.path()), left);
}

}  // namespace
}  // namespace parlex::faults
