// What a save keeps of the file it saves over, with real files, real ACLs and attributes
// (the acl and attr tools), as root and as an unprivileged user: access nobody had before is
// given to no one, hard links stay one file, and a failure in the middle of a write in place
// puts the old bytes back.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "fault_fixture.h"
#include "language_writer.h"
#include "replace_file.h"

namespace parlex::faults {
namespace {

constexpr std::string_view kOldFile = "; by hand\n[Quillon]\nTitle=Tally\nOpen=alt\n";
constexpr std::string_view kNewFile = "; by hand\n[Quillon]\nTitle=Tally\nOpen=\xD6&ffnen\nINTL_FONT=Arial\n";

// Runs one of the acl or attr tools; the test fails when it is missing or fails.
std::string Tool(const std::string& name, const std::vector<std::string>& args) {
    const test::ProgramOutcome outcome = test::RunProgram("/usr/bin/" + name, args);
    EXPECT_EQ(outcome.status, 0) << name << ": " << outcome.err;
    return outcome.out;
}

std::string Acl(const std::string& path) { return Tool("getfacl", {"--omit-header", "--absolute-names", path}); }
std::string Attribute(const std::string& path, const std::string& name) {
    return Tool("getfattr", {"--only-values", "--absolute-names", "-n", name, path});
}

struct stat Stat(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st;
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Saves the table of FillWithEarlierRead into `path`, as the unprivileged user when asked:
// the writer's message ("" on success) and whether the save went in place.
std::string Save(const std::string& path, bool unprivileged, bool* inPlace = nullptr) {
    const ChildOutcome outcome = RunInChild(ChildLimits::Unprivileged(unprivileged), [&] {
        TranslationTable table;
        FillWithEarlierRead(table);
        const FileRead read = ReadSaveTarget(path);
        ReplaceOutcome replaced = ReplaceFile(
            path, &read.identity,
            [&](SaveSink& sink) { sink.Append(RenderLanguageFile(read.bytes, table, DestinationColumn)); }, "save");
        return std::string(replaced.inPlace ? "P" : "N") + replaced.result.message();
    });
    EXPECT_EQ(outcome.skipped, "");
    if (inPlace) *inPlace = outcome.output.starts_with("P");
    return outcome.output.substr(std::min<std::size_t>(1, outcome.output.size()));
}

// The ACL of the report: a named user may write, the owning group may do nothing, and the mask
// (which the mode's group bits show) allows reading and writing. A save that kept only the
// mode would give the group what the mask allows.
void GiveAclAndAttribute(const std::string& path) {
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    Tool("setfacl", {"-m", "user:nobody:rw-,group::---,mask::rw-", path});
    Tool("setfattr", {"-n", "user.origin", "-v", "made by hand", path});
}

TEST(KeepFile, AclAndAttributeAreKeptAndTheGroupIsNotWidened) {
    for (const bool unprivileged : {false, true}) {
        SCOPED_TRACE(unprivileged ? "as the file's unprivileged owner" : "as the user running the tests");
        TempFolder dir;
        const std::string path = dir.Write("de.lang", kOldFile);
        HandToChild(dir.path().string());
        HandToChild(path);
        GiveAclAndAttribute(path);
        const std::string acl = Acl(path);
        ASSERT_NE(acl.find("group::---"), std::string::npos) << acl;
        const struct stat before = Stat(path);

        bool inPlace = true;
        EXPECT_EQ(Save(path, unprivileged, &inPlace), "");

        EXPECT_FALSE(inPlace);  // replaced by a new file that was given all of it
        EXPECT_EQ(ReadAll(path), kNewFile);
        EXPECT_EQ(Acl(path), acl);
        EXPECT_EQ(Attribute(path, "user.origin"), "made by hand");
        const struct stat after = Stat(path);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"de.lang"});
    }
}

TEST(KeepFile, AFolderDefaultAclGivesTheSavedFileNothing) {
    TempFolder dir;
    const std::string path = dir.Write("de.lang", kOldFile);
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    Tool("setfacl", {"-d", "-m", "user:nobody:rwx", dir.path().string()});
    const std::string acl = Acl(path);

    EXPECT_EQ(Save(path, false), "");

    EXPECT_EQ(Acl(path), acl);
    EXPECT_EQ(Stat(path).st_mode & 07777, 0600u);
}

// Each case: the folder and file set up, and whether the save runs as the unprivileged user.
struct InPlaceCase {
    const char* name;
    bool unprivileged;
    std::function<std::string(const TempFolder&)> prepare;  // the path saved
};

const InPlaceCase kInPlaceCases[] = {
    {"a file with a second hard link", false,
     [](const TempFolder& dir) {
         const std::string path = dir.Write("de.lang", kOldFile);
         fs::create_hard_link(path, dir / "copy.lang");
         return path;
     }},
    // The saver may write the file but not give a new file the owner root.
    {"a file of another user that the saver may write", true,
     [](const TempFolder& dir) {
         HandToChild(dir.path().string());
         const std::string path = dir.Write("de.lang", kOldFile);
         EXPECT_EQ(::chmod(path.c_str(), 0666), 0);
         return path;
     }},
    {"a file another user owns, writable through its ACL", true,
     [](const TempFolder& dir) {
         HandToChild(dir.path().string());
         const std::string path = dir.Write("de.lang", kOldFile);
         GiveAclAndAttribute(path);
         return path;
     }},
    // Only the file's or the folder's owner may rename over a file in a sticky folder.
    {"a file of another user in a sticky folder", true,
     [](const TempFolder& dir) {
         fs::create_directory(dir / "shared");
         EXPECT_EQ(::chmod((dir / "shared").c_str(), 01777), 0);
         const std::string path = dir.Write("shared/de.lang", kOldFile);
         EXPECT_EQ(::chmod(path.c_str(), 0666), 0);
         return path;
     }},
};

TEST(KeepFile, WhereANewFileCannotBeTheOldOneTheSaveWritesInPlace) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the files to another user";
    for (const InPlaceCase& c : kInPlaceCases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const std::string path = c.prepare(dir);
        const fs::path folder = fs::path(path).parent_path();
        const std::vector<std::string> names = Names(folder);
        const struct stat before = Stat(path);
        const std::string acl = Acl(path);

        bool inPlace = false;
        EXPECT_EQ(Save(path, c.unprivileged, &inPlace), "");

        EXPECT_TRUE(inPlace);
        EXPECT_EQ(ReadAll(path), kNewFile);
        const struct stat after = Stat(path);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_nlink, before.st_nlink);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(Acl(path), acl);
        EXPECT_EQ(Names(folder), names);  // the backup is gone
        if (fs::exists(dir / "copy.lang")) {
            EXPECT_EQ(ReadAll(dir / "copy.lang"), kNewFile);
        }
    }
}

TEST(KeepFile, AFailureInTheMiddleOfAWriteInPlacePutsTheOldBytesBack) {
    TempFolder dir;
    const std::string path = dir.Write("de.lang", kOldFile);
    fs::create_hard_link(path, dir / "copy.lang");
    TranslationTable table;
    FillWithEarlierRead(table);
    table.SetRowCount(2000);
    for (int row = 4; row < 2000; ++row) {
        table.SetCell(KeyColumn, row, "Key" + std::to_string(row));
        table.SetCell(DestinationColumn, row, std::string(40, 'x'));
    }

    // The old bytes and their backup fit under the limit; the new ones do not.
    const ChildOutcome outcome = RunInChild(ChildLimits::FileSizeLimit(16 * 1024), [&] {
        return WriteLanguageFile(table, DestinationColumn, path).message();
    });

    EXPECT_EQ(outcome.output, WriteFailure(path, EFBIG));
    EXPECT_EQ(ReadAll(path), kOldFile);
    EXPECT_EQ(ReadAll(dir / "copy.lang"), kOldFile);
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"copy.lang", "de.lang"}));
}


// The one read-only rule the dialogs ask and every save keeps, as the files' unprivileged owner
// (root is asked the same of the file without any write bit).
TEST(KeepFile, TheReadOnlyRule) {
    TempFolder dir;
    HandToChild(dir.path().string());
    auto file = [&](const char* name, mode_t mode) {
        const std::string path = dir.Write(name, kOldFile);
        HandToChild(path);
        EXPECT_EQ(::chmod(path.c_str(), mode), 0);
        return path;
    };
    fs::create_directory(dir / "locked");
    HandToChild(dir / "locked");
    ASSERT_EQ(::chmod((dir / "locked").c_str(), 0555), 0);
    fs::create_symlink("readonly.lang", dir / "link.lang");
    const struct {
        std::string path;
        bool protectedForAll;  // also for root
        bool protectedForOwner;
    } cases[] = {
        {file("readonly.lang", 0444), true, true},
        {file("writable.lang", 0644), false, false},
        {file("groupwrite.lang", 0464), false, true},  // a write bit, but not the owner's
        {dir / "link.lang", true, true},               // the file it names decides
        {dir / "new.lang", false, false},
        {dir / "locked/new.lang", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        if (::geteuid() == 0) {
            EXPECT_EQ(IsWriteProtected(c.path), c.protectedForAll);
        }
        const ChildOutcome outcome = RunInChild(ChildLimits::Unprivileged(), [&] {
            return std::string(IsWriteProtected(c.path) ? "protected" : "writable");
        });
        EXPECT_EQ(outcome.output, c.protectedForOwner ? "protected" : "writable");
    }
    ::chmod((dir / "locked").c_str(), 0755);
}

}  // namespace
}  // namespace parlex::faults
