// Saves racing other programs and ending early: a file changed between the read and the
// replacement is left to the other program, a killed save leaves nothing behind, a target
// that is not a regular file is refused before anything waits on it, and running out of
// memory is a failure like any other.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "fault_fixture.h"
#include "language_writer.h"
#include "replace_file.h"

namespace parlex::faults {
namespace {

// Disturbs saves on a real file system at a chosen moment, then compares the reported failure, the
// target's bytes and the folder listing with what they must be. The race tests read the target
// first, let another writer in and only then replace, because the identity taken by that read is
// what the replacement is checked against. Saves that have to die, might hang or should run out of
// memory happen in a child process, so the parent survives to inspect the folder they leave.
constexpr std::string_view kOldFile = "[Quillon]\nTitle=Tally\nOpen=alt\n";
constexpr std::string_view kOtherWriter = "[Quillon]\nTitle=Tally\nOpen=theirs\n";
// Only the reason. reason() returns exactly this, while message() puts the line naming the target
// and a newline in front of it.
constexpr std::string_view kChanged = "it was changed by another program while it was being saved";

// Sorted, because a directory iterator gives no fixed order and the tests compare whole lists.
// Names starting with a dot are listed too, so a leftover temporary file shows up.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct Race {
    const char* name;
    // When false, the read finds no file and must still succeed. Its identity then stands for
    // "nothing there", and a file that appears later counts as a change.
    bool existsBefore;
    std::function<void(const std::string& path)> between;  // another program, after the read
    bool duringWrite;  // `between` runs while the new bytes are being written, not before
    std::string_view expected;
};

// Writes beside the target and renames over it, so the path suddenly leads to a different file.
// The rename also uses up the ".theirs" name, which keeps the later folder listing down to one
// entry.
void ReplaceByAnother(const std::string& path) {
    WriteAll(path + ".theirs", kOtherWriter);
    ASSERT_EQ(::rename((path + ".theirs").c_str(), path.c_str()), 0);
}

// Changes the file in place: the path still leads to the same file, only longer. Together with
// ReplaceByAnother this covers both ways a target can change, and a check that merely asked
// whether it is still the same file would miss this one.
void Append(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "Late=1\n", 7), 7);
    ::close(fd);
}

const Race kRaces[] = {
    {"replaced by another program after the read", true, ReplaceByAnother, false, kOtherWriter},
    {"replaced by another program during the write", true, ReplaceByAnother, true, kOtherWriter},
    {"lines appended during the write", true, Append, true, "[Quillon]\nTitle=Tally\nOpen=alt\nLate=1\n"},
    {"created by another program where there was none", false, [](const std::string& path) { WriteAll(path, kOtherWriter); },
     false, kOtherWriter},
};

TEST(SaveRace, AFileChangedSinceItWasReadIsNotReplaced) {
    for (const Race& race : kRaces) {
        SCOPED_TRACE(race.name);
        TempFolder dir;
        const std::string path = dir / "de.lang";
        if (race.existsBefore) WriteAll(path, kOldFile);
        TranslationTable table;
        FillWithEarlierRead(table);

        // The read has to come before `between` in both variants, since its identity must describe
        // the file as it was before the other program touched it.
        const FileRead read = ReadSaveTarget(path);
        ASSERT_TRUE(read.result.ok());
        if (!race.duringWrite) race.between(path);
        const ReplaceOutcome outcome = ReplaceFile(
            path, &read.identity,
            [&](SaveSink& sink) {
                // The new content is rendered from the bytes read earlier, not from the file as it
                // is now. With duringWrite the other program acts after these bytes went to the
                // sink, so a check made only before the writing starts would not notice it.
                sink.Append(RenderLanguageFile(read.bytes, table, DestinationColumn));
                if (race.duringWrite) race.between(path);
            },
            "nach " + path + " kann nicht geschrieben werden");

        EXPECT_EQ(outcome.result.code(), IoResult::kChangedMeanwhile);
        EXPECT_EQ(outcome.result.message(), "nach " + path + " kann nicht geschrieben werden\n" + std::string(kChanged));
        EXPECT_EQ(ReadAll(path), race.expected);
        // One name proves two things: the refused save removed its own new file, and the other
        // program's file is the one left under the target's name.
        EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"de.lang"});
    }
}

TEST(SaveRace, WriteLanguageFileChecksTheFileAgainstItsOwnRead) {
    TempFolder dir;
    const std::string path = dir.Write("de.lang", kOldFile);
    // The change falls between this read and the save. The read is handed to WriteLanguageFile,
    // because a fresh read inside it would take the other program's file for the expected one and
    // overwrite it.
    const FileRead read = ReadSaveTarget(path);
    ReplaceByAnother(path);
    TranslationTable table;
    FillWithEarlierRead(table);

    const IoResult written = WriteLanguageFile(table, DestinationColumn, path, read);

    EXPECT_EQ(written.code(), IoResult::kChangedMeanwhile);
    EXPECT_EQ(written.reason(), kChanged);
    EXPECT_EQ(ReadAll(path), kOtherWriter);
}

// A save ended by a signal while it writes: before the new file has a name.
TEST(SaveRace, AKilledSaveLeavesNoFileBehind) {
    // SIGKILL cannot be caught, so the clean folder expected below cannot depend on a signal
    // handler or a destructor running in the child.
    for (const int signal : {SIGKILL, SIGTERM})
        for (const bool exists : {true, false}) {
            SCOPED_TRACE(std::string(strsignal(signal)) + (exists ? ", over a file" : ", a new file"));
            TempFolder dir;
            const std::string path = dir / "de.lang";
            if (exists) WriteAll(path, kOldFile);
            // The child sends a byte once its data has gone to the sink, then pauses. The parent
            // blocks on the pipe until that byte arrives, so the signal hits the save in the
            // middle of its write and not before or after it.
            int ready[2];
            ASSERT_EQ(::pipe(ready), 0);
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            // The child must leave through _exit: returning from here would run the rest of the
            // test twice and let the child's copy of TempFolder clean up the folder the parent
            // still inspects.
            if (pid == 0) {
                (void)ReplaceFile(path, nullptr, [&](SaveSink& sink) {
                    sink.Append(std::string(3 << 20, 'x'));  // past the buffer: on disk
                    (void)!::write(ready[1], "w", 1);
                    ::pause();
                }, "save");
                ::_exit(0);
            }
            char byte = 0;
            ASSERT_EQ(::read(ready[0], &byte, 1), 1);
            ::kill(pid, signal);
            int status = 0;
            ::waitpid(pid, &status, 0);
            ::close(ready[0]);
            ::close(ready[1]);
            // Makes sure the child died by the signal. Had ReplaceFile returned early, the child
            // would have exited with 0 and the checks below would prove nothing.
            ASSERT_TRUE(WIFSIGNALED(status));

            EXPECT_EQ(Names(dir.path()), exists ? std::vector<std::string>{"de.lang"} : std::vector<std::string>{});
            if (exists) {
                EXPECT_EQ(ReadAll(path), kOldFile);
            }
        }
}

// Where a new file must be named while it is written, a killed save leaves it; the next save
// of the same file removes such files that no save holds.
TEST(SaveRace, ASaveRemovesTheFilesKilledSavesOfItsTargetLeft) {
    TempFolder dir;
    const std::string path = dir.Write("de.lang", kOldFile);
    // Four neighbours that differ in one respect each: this one is abandoned, the next is locked,
    // the third has "backup-" in its name and the last belongs to en.lang. Only the first may go.
    const std::string stale = dir.Write(".de.lang.parlex-k1lled00", "half");
    const std::string held = dir.Write(".de.lang.parlex-live0000", "live");  // a live save's
    const std::string backup = dir.Write(".de.lang.parlex-backup-k1lled00", "the only copy");
    const std::string otherTarget = dir.Write(".en.lang.parlex-k1lled00", "not ours");
    const int holder = ::open(held.c_str(), O_RDONLY);
    ASSERT_GE(holder, 0);
    // A flock lock belongs to the open descriptor, so it stands in the way of the save even within
    // this process. It must be held until the save is over, which is why the holder is closed only
    // afterwards.
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    TranslationTable table;
    FillWithEarlierRead(table);

    ASSERT_TRUE(WriteLanguageFile(table, DestinationColumn, path).ok());
    ::close(holder);

    EXPECT_FALSE(fs::exists(stale));
    for (const std::string& kept : {held, backup, otherTarget}) EXPECT_TRUE(fs::exists(kept)) << kept;
}

// A hang would end the child by SIGALRM, which fails the test.
constexpr unsigned kHangSeconds = 20;

TEST(SaveRace, TargetsThatAreNotRegularFilesAreRefusedAtOnce) {
    TempFolder dir;
    const std::string source = dir.Write("en.lang", "[Quillon]\nTitle=Tally\n");
    const std::string dest = dir.Write("de.lang", kOldFile);
    const std::string fifo = dir / "fifo.lang", fifoPo = dir / "out.po";
    // Nobody opens the other end of these pipes, so an ordinary open of one would block until the
    // alarm. The refusal therefore has to come before any such open.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    ASSERT_EQ(::mkfifo(fifoPo.c_str(), 0666), 0);
    auto writing = [](const std::string& path) { return "nach " + path + " kann nicht geschrieben werden"; };
    struct Case {
        std::vector<std::string> args;
        std::string failure;
    };
    // The wording depends on the role of the path: a pipe given as input yields "cannot read", one
    // given as output yields the write message of that command.
    const Case cases[] = {
        {{"sync", source, fifo}, "cannot read " + fifo},
        {{"stats", source, fifo}, "cannot read " + fifo},
        {{"export", source, fifo, dir / "out.xlf"}, "cannot read " + fifo},
        {{"sync", source, dest, "--output", fifo}, writing(fifo)},
        {{"sync", source, dest, "--output", "/dev/zero"}, writing("/dev/zero")},
        {{"export", source, dest, fifoPo}, "cannot write " + fifoPo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        const test::ProgramOutcome outcome = test::RunProgram(PARLEX_CLI, c.args, ChildLimits::SecondsLimit(kHangSeconds));
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.err, "parlex-cli: " + c.failure + ": Not a regular file\n");
        EXPECT_EQ(ReadAll(dest), kOldFile);
    }

    // The window's Save as goes through the same write.
    const ChildOutcome saved = RunInChild(ChildLimits::SecondsLimit(kHangSeconds), [&] {
        TranslationTable table;
        FillWithEarlierRead(table);
        // Returns both answers in one string, since the child hands back only text. The writer's
        // message has a newline before the reason, where the command line tool prints ": ".
        return WriteLanguageFile(table, DestinationColumn, fifo).message() + "|" + (IsWriteProtected(fifo) ? "protected" : "");
    });
    EXPECT_EQ(saved.output, writing(fifo) + "\nNot a regular file|protected");
    // The pipes are still there, out.xlf was never created by the failed export, and no temporary
    // file remains.
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"de.lang", "en.lang", "fifo.lang", "out.po"}));
}

TEST(SaveRace, RunningOutOfMemoryIsAFailureWithExitStatus2) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#endif
    TempFolder dir;
    // Sparse: a source of 512 MiB of NUL bytes that takes no disk space.
    const std::string source = dir / "en.lang";
    {
        const int fd = ::open(source.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        // Extending an empty file this way makes it read as NUL bytes. Its 512 MiB are twice the
        // 256 MiB the program is allowed below, so it cannot be held in memory whole.
        ASSERT_EQ(::ftruncate(fd, off_t{512} << 20), 0);
        ::close(fd);
    }
    const std::string dest = dir.Write("de.lang", kOldFile);

    const test::ProgramOutcome outcome =
        test::RunProgram(PARLEX_CLI, {"sync", source, dest}, ChildLimits::MemoryLimit(rlim_t{256} << 20));

    // An exit status shows the program handled the failed allocation itself; an uncaught exception
    // would have ended it by a signal.
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "parlex-cli: out of memory\n");
    EXPECT_EQ(ReadAll(dest), kOldFile);
}

}  // namespace
}  // namespace parlex::faults
