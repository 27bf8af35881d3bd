// Saving under real system errors: the user gets the writer's message with the system's
// reason, and the folder (the old file, its mode, any link) is exactly as before.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <string>

#include "fault_fixture.h"
#include "language_writer.h"

namespace parlex::faults {
namespace {

// CRLF endings, so a save that adds lines must add them with CRLF too. The '&' ends the \xD6
// escape; an 'f' directly behind it would be read as another hex digit.
constexpr std::string_view kOldFile = "; translated by hand\r\n[Quillon]\r\nTitle=Tally\r\nOpen=\xD6&ffnen\r\n";

// One way for a save to fail. prepare runs in the test process without the limits; only the save
// itself runs under them.
struct SaveFault {
    const char* name;
    ChildLimits limits;
    int reason;  // errno of the system's reason
    // Sets up the folder; returns the path the save is given.
    std::function<std::string(const TempFolder&)> prepare;
};

// ASSERT_EQ returns from this helper only: a failed chmod fails the test, but the caller goes on.
void Chmod(const std::string& path, mode_t mode) { ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path; }

// A folder the unprivileged child owns but may not write into, holding a file it may write.
std::string LockedFolderWithFile(const TempFolder& dir) {
    const std::string folder = dir / "locked";
    fs::create_directory(folder);
    WriteAll(folder + "/de.lang", kOldFile);
    HandToChild(folder + "/de.lang");
    HandToChild(folder);
    // Locked last, after the file is in it. 0555 still lets everyone search the folder, so the
    // file can be opened, but its owner can no longer create, rename or remove an entry there.
    Chmod(folder, 0555);
    return folder + "/de.lang";
}

const SaveFault kSaveFaults[] = {
    {"new file in a folder without write permission", ChildLimits::Unprivileged(), EACCES,
     [](const TempFolder& dir) {
         const std::string existing = LockedFolderWithFile(dir);
         // Cuts "/de.lang" off and names a file that does not exist yet: ".../locked/new.lang".
         // With no old file there is nothing to write in place, so the save has to fail.
         return existing.substr(0, existing.rfind('/')) + "/new.lang";
     }},
    {"read-only file", ChildLimits::Unprivileged(), EACCES,
     [](const TempFolder& dir) {
         HandToChild(dir.path().string());
         WriteAll(dir / "de.lang", kOldFile);
         HandToChild(dir / "de.lang");
         // The child owns the folder, so the system would let it rename a new file over this one.
         // The refusal has to come from the file's missing write bit.
         Chmod(dir / "de.lang", 0444);
         return dir / "de.lang";
     }},
    {"missing folder", ChildLimits::None(), ENOENT, [](const TempFolder& dir) { return dir / "missing/de.lang"; }},
    {"path that is a folder", ChildLimits::None(), EISDIR,
     [](const TempFolder& dir) {
         fs::create_directory(dir / "de.lang");
         // With a file inside, the snapshot also shows whether the folder's contents survive.
         WriteAll(dir / "de.lang/inside.lang", kOldFile);
         return dir / "de.lang";
     }},
    {"full disk", ChildLimits::FileSizeLimit(16 * 1024), EFBIG,
     [](const TempFolder& dir) {
         // The file-size limit plays the full disk, so the reason is EFBIG and not ENOSPC.
         WriteAll(dir / "de.lang", kOldFile);
         return dir / "de.lang";
     }},
};

// Large enough to pass the file-size limit of the full-disk case.
void FillTable(TranslationTable& table) {
    FillWithEarlierRead(table);
    table.SetRowCount(1000);
    // Rows below 4 keep what FillWithEarlierRead left. Rows 100 to 999 alone give 900 lines of at
    // least 48 bytes ("Key100=", 40 times 'x', a line end), 43200 bytes against the limit of
    // 16384.
    for (int row = 4; row < 1000; ++row) {
        table.SetCell(KeyColumn, row, "Key" + std::to_string(row));
        table.SetCell(DestinationColumn, row, std::string(40, 'x'));
    }
}

TEST(SaveFaults, FailLoudlyAndLeaveEverythingAsItWas) {
    std::string notRun;
    for (const SaveFault& fault : kSaveFaults) {
        SCOPED_TRACE(fault.name);
        TempFolder dir;
        const std::string path = fault.prepare(dir);
        // Taken after prepare and before the save, so that any difference later is the save's
        // doing.
        const FolderSnapshot before = SnapshotFolder(dir.path());
        TranslationTable table;
        FillTable(table);

        const ChildOutcome outcome = RunInChild(fault.limits, [&] {
            return WriteLanguageFile(table, DestinationColumn, path).message();
        });
        // A case that cannot run here is noted and passed over, so the others are still checked.
        if (!outcome.skipped.empty()) {
            notRun += std::string(fault.name) + ": " + outcome.skipped + "; ";
            continue;
        }
        EXPECT_EQ(outcome.output, WriteFailure(path, fault.reason));
        EXPECT_EQ(SnapshotFolder(dir.path()), before);
    }
    // Skipping only at the end keeps the checks of the cases that did run; a failure among them
    // still fails the test.
    if (!notRun.empty()) GTEST_SKIP() << "not run: " << notRun;
}

// A file we may write in a folder that takes no new file is written in place, its backup kept
// in the user's cache folder while the save runs; without one the save says why it cannot.
TEST(SaveFaults, AWritableFileInAFolderThatTakesNoNewFileIsWrittenInPlace) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the save as a user who may not write the folder";
    struct Case {
        const char* name;
        bool throughLink;
        bool cacheUsable;
    };
    const Case cases[] = {
        {"the file", false, true},
        {"a symbolic link to it", true, true},
        {"the file, without a usable cache folder", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const std::string target = LockedFolderWithFile(dir);
        // Lets the child create the cache folder beside "locked", which itself stays at 0555.
        HandToChild(dir.path().string());
        std::string path = target;
        if (c.throughLink) {
            // The link stands in a folder the child may write, its target in one it may not: the
            // target's folder has to decide how the save goes.
            fs::create_symlink("locked/de.lang", dir / "link.lang");
            path = dir / "link.lang";
        }
        // The unusable cache lies inside the locked folder, where the child cannot create it.
        const std::string cache = c.cacheUsable ? dir / "cache" : dir / "locked/cache";
        const FolderSnapshot before = SnapshotFolder(dir.path());
        TranslationTable table;
        FillTable(table);

        // The variable is set inside the child, so the test process and the next case keep their
        // own environment.
        const ChildOutcome outcome = RunInChild(ChildLimits::Unprivileged(), [&] {
            ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
            return WriteLanguageFile(table, DestinationColumn, path).message();
        });

        if (c.cacheUsable) {
            EXPECT_EQ(outcome.output, "");
            EXPECT_EQ(ReadAll(target), RenderLanguageFile(kOldFile, table, DestinationColumn));
            // is_empty throws when the folder is missing, so this also requires that the save
            // created it.
            EXPECT_TRUE(fs::is_empty(cache + "/parlex/backups"));
        } else {
            EXPECT_EQ(outcome.output, "nach " + path + " kann nicht geschrieben werden\nits folder takes no new file, and "
                                      "its backup cannot be made in " + cache + "/parlex/backups: Permission denied");
            EXPECT_EQ(SnapshotFolder(dir.path()), before);
        }
    }
}

// The kernel follows a link in a sticky folder everyone may write only when the link belongs
// to the folder's owner or to whoever follows it; root's saves keep that rule too.
TEST(SaveFaults, ALinkAnotherUserPutInASharedStickyFolderIsNotFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make links of another user";
    struct Case {
        const char* name;
        mode_t folderMode;
        bool folderOfTheOtherUser, linkOfTheOtherUser;
        // Follows from the other fields, with root following the link. With 01777, a link of the
        // other user in root's folder belongs to neither root nor the folder's owner and is
        // refused; with 01755 others may not write the folder, so the rule does not apply.
        bool followed;
    };
    const Case cases[] = {
        {"another user's link", 01777, false, true, false},
        {"our own link", 01777, false, false, true},
        {"the link of the folder's owner", 01777, true, true, true},
        {"another user's link in a sticky folder only its owner may write", 01755, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        // Quit is missing from kOldFile, which gives a sync that follows the link something to
        // add.
        const std::string source = dir.Write("en.lang", "[Quillon]\nTitle=Tally\nOpen=&Open\nQuit=E&xit\n");
        const std::string victim = dir.Write("victim.lang", kOldFile);
        const std::string shared = dir / "shared", link = dir / "shared/de.lang";
        fs::create_directory(shared);
        // The mode given at creation is cut by the umask and has no sticky bit, so it is set
        // separately.
        ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
        if (c.folderOfTheOtherUser) HandToChild(shared);
        fs::create_symlink(victim, link);
        if (c.linkOfTheOtherUser) HandToChild(link);

        const test::ProgramOutcome outcome = test::RunProgram(PARLEX_CLI, {"sync", source, link, "--fill", "x"});

        if (c.followed) {
            EXPECT_EQ(outcome.status, 0) << outcome.err;
            EXPECT_NE(ReadAll(victim), kOldFile);
        } else {
            EXPECT_EQ(outcome.status, 2);
            // The command already fails when it reads the destination, before it writes anything.
            EXPECT_EQ(outcome.err, "parlex-cli: cannot read " + link + ": Permission denied\n");
            EXPECT_EQ(ReadAll(victim), kOldFile);
        }
        EXPECT_TRUE(fs::is_symlink(link));
    }
}

TEST(SaveFaults, ThroughASymbolicLinkWritesItsTargetAndKeepsTheLink) {
    TempFolder dir;
    fs::create_directory(dir / "files");
    fs::create_directory(dir / "links");
    WriteAll(dir / "files/de.lang", kOldFile);
    // An unusual mode, so a new file left with a default one would be noticed.
    Chmod(dir / "files/de.lang", 0640);
    // Relative to "links", not to the working directory; the save has to resolve it from the
    // link's own folder.
    fs::create_symlink("../files/de.lang", dir / "links/de.lang");
    TranslationTable table;
    FillWithEarlierRead(table);

    ASSERT_TRUE(WriteLanguageFile(table, DestinationColumn, dir / "links/de.lang").ok());

    EXPECT_TRUE(fs::is_symlink(dir / "links/de.lang"));
    EXPECT_EQ(fs::read_symlink(dir / "links/de.lang"), "../files/de.lang");
    EXPECT_EQ(ReadAll(dir / "files/de.lang"),
              "; translated by hand\r\n[Quillon]\r\nTitle=Tally\r\nOpen=\xD6&ffnen\r\nINTL_FONT=Arial\r\n");
    struct stat st {};
    ASSERT_EQ(::stat((dir / "files/de.lang").c_str(), &st), 0);
    // The mask drops the file type and keeps the setuid, setgid and sticky bits, so none of them
    // may appear either.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // Nothing left behind in either folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "files"), fs::directory_iterator()), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "links"), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace parlex::faults
