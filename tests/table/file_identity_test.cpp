/*
 * Tests of a content hash and of the file identities built on it: device, inode, size,
 * modification time and hash. The hash tests fix its values and show that splitting the input does
 * not alter them. The file tests follow one pattern: write a file, set its modification time, take
 * its identity, alter the file, then ask whether it changed or is still the same file. The time
 * has to be set after each write, since writing moves it. A change is decided by stat data first
 * and by content only where that differs.
 */
#include "file_identity.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <set>
#include <string>
#include <sys/stat.h>

#include "child_process.h"
#include "temp_folder.h"

namespace parlex {
namespace {

// Bytes that differ from one position to the next, so a misplaced word shows.
std::string Pattern(std::size_t size) {
    // Starts 7, 138, 18 (269 less 251); as 251 is prime, the sequence repeats only after 251
    // bytes.
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + 7) % 251);
    return bytes;
}

void Overwrite(const std::string& path, std::string_view bytes) {
    // Opening truncates the file in place, so it keeps its inode. The temporary stream closes at
    // the end of the statement, so a modification time set afterwards is not moved by a late
    // flush.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(ContentHasher, AnySplitGivesTheValueOfOneCall) {
    const std::string bytes = Pattern(150);  // several stripes and a tail
    const std::uint64_t whole = ContentHash(bytes);
    for (std::size_t i = 0; i <= bytes.size(); ++i) {
        // Starting at j = i makes the middle piece empty once for each i. With i = 3, j also
        // reaches 150 and leaves the last piece empty, so empty additions are covered in every
        // position.
        for (std::size_t j = i; j <= bytes.size(); j += 7) {
            ContentHasher hasher;
            hasher.Add(std::string_view(bytes).substr(0, i));
            hasher.Add(std::string_view(bytes).substr(i, j - i));
            hasher.Add(std::string_view(bytes).substr(j));
            ASSERT_EQ(hasher.Value(), whole) << i << " " << j;
            ASSERT_EQ(hasher.Size(), bytes.size());
        }
    }
    ContentHasher byteWise;
    for (char c : bytes) byteWise.Add(std::string_view(&c, 1));
    EXPECT_EQ(byteWise.Value(), whole);
    EXPECT_EQ(byteWise.Value(), whole);  // Value does not consume the state
}

// Journals store the value, so it must not change between builds or machines.
TEST(ContentHasher, ValuesAreFixed) {
    EXPECT_EQ(ContentHash(""), 0x4A1352C17CC50F24ULL);
    EXPECT_EQ(ContentHash("[Quillon]\r\nTitle=Tally\r\n"), 0x0194ED71D35A0D83ULL);
    EXPECT_EQ(ContentHash(Pattern(1000)), 0x3969964687A6CCBEULL);
}

TEST(ContentHasher, EveryByteAndTheLengthCount) {
    std::set<std::uint64_t> values;
    // Runs of zero bytes differ only in length; each must hash apart.
    for (std::size_t n = 0; n <= 100; ++n) values.insert(ContentHash(std::string(n, '\0')));
    // Lengths 0 to 100 are 101 inputs, so a smaller set means that two of them collided.
    EXPECT_EQ(values.size(), 101u);
    const std::string base = Pattern(100);
    values = {ContentHash(base)};
    for (std::size_t i = 0; i < base.size(); ++i) {
        // A fresh copy each time, so each input differs from the base in exactly one bit. The base
        // and its 100 variants make the 101 values expected below.
        std::string flipped = base;
        flipped[i] = static_cast<char>(flipped[i] ^ 0x01);
        values.insert(ContentHash(flipped));
    }
    EXPECT_EQ(values.size(), 101u);
    // Lanes swapped: the same words in another order of a stripe.
    EXPECT_NE(ContentHash(base.substr(8, 8) + base.substr(0, 8) + base.substr(16, 16)), ContentHash(base.substr(0, 32)));
}

class FileIdentityFiles : public test::TempFolderTest {
protected:
    // The helpers are static so that the captureless lambdas in the table of changes can call them
    // without an object.
    static struct stat Stat(const std::string& path) {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
        return info;
    }
    static void SetModified(const std::string& path, std::int64_t ns) {
        // UTIME_OMIT leaves the access time alone. The nanoseconds are split for timespec:
        // 1'600'000'000'123'456'789 becomes 1'600'000'000 s and 123'456'789 ns. A negative value
        // would give a negative remainder, which utimensat refuses.
        const struct timespec times[2] = {{0, UTIME_OMIT}, {ns / 1'000'000'000, ns % 1'000'000'000}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }
    static FileIdentity Identify(const std::string& path) {
        const IdentityRead read = IdentifyFile(path);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and so works only in
        // void functions.
        EXPECT_TRUE(read.result.ok()) << read.result.message();
        return read.identity;
    }
};

TEST_F(FileIdentityFiles, IdentityOfAFile) {
    const std::string bytes = Pattern(3'000'000);  // more than one piece of the streaming read
    const std::string path = Write("f.lang", bytes);
    SetModified(path, 1'600'000'000'123'456'789);
    const struct stat info = Stat(path);
    const FileIdentity identity = Identify(path);
    EXPECT_TRUE(identity.exists);
    EXPECT_EQ(identity.device, static_cast<std::uint64_t>(info.st_dev));
    EXPECT_EQ(identity.inode, static_cast<std::uint64_t>(info.st_ino));
    EXPECT_EQ(identity.size, bytes.size());
    EXPECT_EQ(identity.modifiedNs, 1'600'000'000'123'456'789);
    EXPECT_EQ(identity.hash, ContentHash(bytes));
    FileStatus status;
    ASSERT_EQ(detail::StatusOf(path.c_str(), &status), 0);
    // An identity made from a status and bytes already in memory must equal the one got by reading
    // the file.
    EXPECT_EQ(identity, IdentityOf(status, bytes));
}

TEST_F(FileIdentityFiles, MissingFileAndReadFailures) {
    Write("f.lang", "x");
    const IdentityRead missing = IdentifyFile(Path("missing.lang"));
    // A missing file is a successful answer with the default identity, unlike the two paths below,
    // which fail with a message and also leave the identity at its default.
    ASSERT_TRUE(missing.result.ok());
    EXPECT_EQ(missing.identity, FileIdentity{});

    const IdentityRead folder = IdentifyFile(dir_);
    EXPECT_EQ(folder.result.message(), "cannot read " + dir_ + "\nIs a directory");
    EXPECT_EQ(folder.identity, FileIdentity{});
    const IdentityRead belowAFile = IdentifyFile(Path("f.lang/x"));
    EXPECT_EQ(belowAFile.result.message(), "cannot read " + Path("f.lang/x") + "\nNot a directory");
    EXPECT_EQ(belowAFile.identity, FileIdentity{});
}

TEST_F(FileIdentityFiles, ChangesSince) {
    const std::string content = "[Quillon]\r\na=1\r\n";
    // Static, so that the captureless lambdas below can use it; the local content string is out of
    // their reach, hence its repeated literal.
    static constexpr std::int64_t kLoaded = 1'600'000'000'000'000'000;
    struct Case {
        const char* name;
        void (*change)(const std::string& path);
        bool changed;
    };
    const Case cases[] = {
        {"nothing", [](const std::string&) {}, false},
        {"touched", [](const std::string& path) { SetModified(path, 1'700'000'000'000'000'000); }, false},
        {"replaced by a copy of equal bytes",
         [](const std::string& path) {
             // The copy brings another inode and time, so the stat data differs and only the equal
             // content can make this "unchanged".
             Overwrite(path + ".copy", "[Quillon]\r\na=1\r\n");
             ASSERT_EQ(std::rename((path + ".copy").c_str(), path.c_str()), 0);
         },
         false},
        {"same size, other bytes, later mtime",
         [](const std::string& path) {
             Overwrite(path, "[Quillon]\r\na=2\r\n");
             // One nanosecond is enough to count as a different time, so times must not be
             // compared in whole seconds.
             SetModified(path, kLoaded + 1);
         },
         true},
        {"other size, same mtime",
         [](const std::string& path) {
             Overwrite(path, "[Quillon]\r\na=10\r\n");
             // Puts the time back after the write, leaving the size, 17 bytes against 16, to give
             // the change away.
             SetModified(path, kLoaded);
         },
         true},
        {"vanished", [](const std::string& path) { std::filesystem::remove(path); }, true},
        {"now a folder",
         [](const std::string& path) {
             std::filesystem::remove(path);
             std::filesystem::create_directory(path);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case may have left a file, nothing or a folder; remove_all copes with all
        // three.
        std::filesystem::remove_all(Path("f.lang"));
        const std::string path = Write("f.lang", content);
        SetModified(path, kLoaded);
        const FileIdentity known = Identify(path);
        c.change(path);
        EXPECT_EQ(FileChangedSince(path, known), c.changed);
    }
}

TEST_F(FileIdentityFiles, AppearedAndStillMissing) {
    const FileIdentity none = Identify(Path("f.lang"));
    ASSERT_FALSE(none.exists);
    EXPECT_FALSE(FileChangedSince(Path("f.lang"), none));
    // Even an empty file counts as appeared: existence decides, not size or content.
    Write("f.lang", "");
    EXPECT_TRUE(FileChangedSince(Path("f.lang"), none));
}

TEST_F(FileIdentityFiles, TheSameFileUnderAnotherPathButNotAnotherFile) {
    const std::string path = Write("f.lang", "a=1\n");
    const FileIdentity known = Identify(path);
    std::filesystem::create_symlink(path, Path("link.lang"));
    // Same bytes as the first file but its own inode, so equal content must not make two files
    // one.
    Write("g.lang", "a=1\n");
    EXPECT_TRUE(IsSameFile(dir_ + "/./f.lang", known));
    EXPECT_TRUE(IsSameFile(Path("link.lang"), known));
    Overwrite(path, "a=2\n");  // changed bytes, the same file
    EXPECT_TRUE(IsSameFile(path, known));
    EXPECT_FALSE(IsSameFile(Path("g.lang"), known));
    EXPECT_FALSE(IsSameFile(Path("missing.lang"), known));
    // The identity of a missing file matches no existing file.
    EXPECT_FALSE(IsSameFile(path, FileIdentity{}));
}

// The promise that an unchanged file is not read: equal stat data is taken on trust.
TEST_F(FileIdentityFiles, EqualStatDataIsNotRead) {
    const std::string path = Write("f.lang", "a=1\n");
    SetModified(path, 1'600'000'000'000'000'000);
    const FileIdentity known = Identify(path);
    Write("f.lang", "a=2\n");  // rewritten in place: same inode and size
    // With the time put back no stat field tells the two apart, so the answer is "unchanged"
    // although the bytes differ.
    SetModified(path, 1'600'000'000'000'000'000);
    EXPECT_FALSE(FileChangedSince(path, known));
}

// Root reads files whatever their permissions: the check runs as an unprivileged user then.
TEST_F(FileIdentityFiles, UnreadableFileCountsAsChanged) {
    const std::string path = Write("f.lang", "a=1\n");
    const FileIdentity known = Identify(path);
    ::chmod(path.c_str(), 0);
    // Makes the stat data differ, so that the content has to be read and the missing permission
    // matters. With equal stat data the file would be reported unchanged without being opened.
    SetModified(path, 1'600'000'000'000'000'000);
    // The child hands its answer back as text, which is compared here in the parent.
    const test::ChildOutcome outcome = test::RunInChild(test::ChildLimits::Unprivileged(), [&] {
        return std::string(FileChangedSince(path, known) ? "changed" : "unchanged");
    });
    if (!outcome.skipped.empty()) GTEST_SKIP() << outcome.skipped;
    EXPECT_EQ(outcome.output, "changed");
}

}  // namespace
}  // namespace parlex
