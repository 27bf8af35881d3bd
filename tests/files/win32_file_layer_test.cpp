// The file layer on Windows: what Windows does differently from POSIX (read-only attribute,
// sharing modes, drive letters, UTF-16 names, file indexes), through the engine's calls.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "file_identity.h"
#include "platform.h"
#include "replace_file.h"
#include "save_backup.h"

namespace parlex {
namespace {

std::string Utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::filesystem::path FromUtf8(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

class WindowsFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        folder_ = std::filesystem::temp_directory_path() / ("parlex-test-" + std::to_string(random()));
        std::filesystem::create_directory(folder_);
    }
    void TearDown() override {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_))
            ::SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        std::filesystem::remove_all(folder_);
    }
    // `name` in UTF-8, inside the test's folder, with Windows' own separator.
    std::string Path(const std::string& name) const { return Utf8(folder_) + "\\" + name; }
    static void Write(const std::string& path, const std::string& bytes) {
        std::ofstream(FromUtf8(path), std::ios::binary) << bytes;
    }
    static std::string Read(const std::string& path) {
        std::string bytes;
        EXPECT_EQ(detail::ReadWholeFile(path.c_str(), bytes), 0) << path;
        return bytes;
    }
    static ReplaceOutcome Save(const std::string& path, const FileIdentity* expected, const std::string& bytes) {
        return ReplaceFile(path, expected, [&](SaveSink& sink) { sink.Append(bytes); }, "cannot write " + path);
    }
    std::filesystem::path folder_;
};

TEST_F(WindowsFiles, IdentityIsTheFileIndexAndASaveIsNotTakenForAnotherProgramsChange) {
    const std::string path = Path("a.lang");
    Write(path, "[A]\r\nk=v\r\n");
    const FileRead first = ReadSaveTarget(path);
    ASSERT_TRUE(first.result.ok()) << first.result.message();
    EXPECT_NE(first.identity.inode, 0u);
    EXPECT_NE(first.identity.device, 0u);
    EXPECT_GT(first.identity.modifiedNs, 0);
    // Saved twice on what the last save wrote: each is the file the next one expects.
    ReplaceOutcome saved = Save(path, &first.identity, "[A]\r\nk=w\r\n");
    ASSERT_TRUE(saved.result.ok()) << saved.result.message();
    EXPECT_FALSE(FileChangedSince(path, saved.written));
    saved = Save(path, &saved.written, "[A]\n\nk=x\n");
    ASSERT_TRUE(saved.result.ok()) << saved.result.message();
    // The bytes as given: no line end turned into CR LF.
    EXPECT_EQ(Read(path), "[A]\n\nk=x\n");
    EXPECT_TRUE(IsSameFile(path, saved.written));
    // Another program's write is seen.
    Write(path, "[A]\r\nk=other\r\n");
    EXPECT_TRUE(FileChangedSince(path, saved.written));
    saved = Save(path, &saved.written, "[A]\r\nk=mine\r\n");
    EXPECT_EQ(saved.result.code(), IoResult::kChangedMeanwhile);
    EXPECT_EQ(Read(path), "[A]\r\nk=other\r\n");
}

TEST_F(WindowsFiles, DriveLettersBothSeparatorsAndNonAsciiNames) {
    const std::string names[] = {"\xD1\x80\xD1\x83\xD1\x81.lang",                  // рус.lang
                                 "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.lang",      // 日本語.lang
                                 "\xF0\x9F\x98\x80 emoji.lang", "plain.lang"};
    for (const std::string& name : names) {
        std::string path = Path(name);
        ASSERT_EQ(path.substr(1, 2), ":\\") << path;  // a drive letter
        const ReplaceOutcome created = Save(path, nullptr, "k=v\n");
        ASSERT_TRUE(created.result.ok()) << name << ": " << created.result.message();
        EXPECT_TRUE(std::filesystem::exists(FromUtf8(path))) << name;
        // The same file through '/' separators.
        for (char& c : path)
            if (c == '\\') c = '/';
        EXPECT_EQ(Read(path), "k=v\n") << name;
        EXPECT_TRUE(IsSameFile(path, created.written)) << name;
        const ReplaceOutcome replaced = Save(path, &created.written, "k=w\n");
        EXPECT_TRUE(replaced.result.ok()) << name << ": " << replaced.result.message();
    }
    // Nothing else was left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 4);
    // A name relative to the current folder, replaced and created.
    ASSERT_TRUE(::SetCurrentDirectoryW(folder_.c_str()));
    EXPECT_TRUE(Save("plain.lang", nullptr, "k=relative\n").result.ok());
    EXPECT_TRUE(Save("new.lang", nullptr, "k=new\n").result.ok());
    EXPECT_EQ(Read(Path("plain.lang")), "k=relative\n");
    EXPECT_EQ(Read(Path("new.lang")), "k=new\n");
    ::SetCurrentDirectoryW(std::filesystem::temp_directory_path().c_str());
}

TEST_F(WindowsFiles, TheReadOnlyAttributeProtectsAFile) {
    const std::string path = Path("locked.lang");
    Write(path, "k=v\n");
    EXPECT_FALSE(IsWriteProtected(path));
    ASSERT_TRUE(::SetFileAttributesW(FromUtf8(path).c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_TRUE(IsWriteProtected(path));
    const ReplaceOutcome saved = Save(path, nullptr, "k=w\n");
    EXPECT_EQ(saved.result.code(), EACCES);
    EXPECT_EQ(saved.result.message(), "cannot write " + path + "\nPermission denied");
    EXPECT_EQ(Read(path), "k=v\n");
    // A missing file in an existing folder may be made; in a missing folder not.
    EXPECT_FALSE(IsWriteProtected(Path("new.lang")));
    EXPECT_TRUE(IsWriteProtected(Path("no-such-folder\\new.lang")));
}

TEST_F(WindowsFiles, ATargetHeldOpenWithoutDeleteSharingKeepsItsBytesAndNoFileBeside) {
    const std::string path = Path("held.lang");
    Write(path, "k=v\n");
    // Held as an editor holds a file it has open: others may read, not rename or delete it.
    const HANDLE held = ::CreateFileW(FromUtf8(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const ReplaceOutcome saved = Save(path, nullptr, "k=w\n");
    ::CloseHandle(held);
    EXPECT_FALSE(saved.result.ok());
    EXPECT_EQ(Read(path), "k=v\n");
    EXPECT_EQ(saved.result.message(), "cannot write " + path + "\nit is in use by another program");
    // No file of ours beside it (Wine's ReplaceFileW leaves a temporary file of its own).
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
        EXPECT_EQ(Utf8(entry.path().filename()).find(".parlex-"), std::string::npos);
    // Once it is closed the save goes through.
    EXPECT_TRUE(Save(path, nullptr, "k=w\n").result.ok());
    EXPECT_EQ(Read(path), "k=w\n");
}

TEST_F(WindowsFiles, AFileWithHardLinksIsWrittenInPlaceForEveryName) {
    const std::string path = Path("linked.lang"), other = Path("other name.lang");
    Write(path, "k=v\nlonger=old text\n");
    ASSERT_TRUE(::CreateHardLinkW(FromUtf8(other).c_str(), FromUtf8(path).c_str(), nullptr));
    const FileRead read = ReadSaveTarget(path);
    const ReplaceOutcome saved = Save(path, &read.identity, "k=w\n");
    ASSERT_TRUE(saved.result.ok()) << saved.result.message();
    EXPECT_TRUE(saved.inPlace);
    EXPECT_EQ(Read(path), "k=w\n");
    EXPECT_EQ(Read(other), "k=w\n");
    EXPECT_EQ(saved.written.inode, read.identity.inode);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 2);  // the backup is gone
}

TEST_F(WindowsFiles, WhatAKilledSaveLeftIsMendedOrRemovedAndALiveSavesFilesAreNot) {
    const std::string path = Path("f.lang");
    const std::string backup = Path(".f.lang.parlex-backup-abcdefgh"), stale = Path(".f.lang.parlex-0123abcd");
    Write(path, "half new");
    Write(backup, "k=old\n");
    // A live save holds its backup: the read leaves both alone.
    HANDLE held = ::CreateFileW(FromUtf8(backup).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(Read(path), "half new");
    ::CloseHandle(held);
    EXPECT_TRUE(TakeMendNotices().empty());
    // Once no save holds it, the next read puts the old bytes back and tells of it.
    EXPECT_EQ(Read(path), "k=old\n");
    const std::vector<MendNotice> notices = TakeMendNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].backup, backup);
    EXPECT_EQ(notices[0].error, 0);
    EXPECT_FALSE(std::filesystem::exists(FromUtf8(backup)));

    // A new file a killed save left goes with the next save; a live save's file stays.
    Write(stale, "partial");
    const std::string live = Path(".f.lang.parlex-live0000");
    Write(live, "another save's");
    held = ::CreateFileW(FromUtf8(live).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_TRUE(Save(path, nullptr, "k=new\n").result.ok());
    EXPECT_TRUE(std::filesystem::exists(FromUtf8(live)));
    ::CloseHandle(held);
    EXPECT_FALSE(std::filesystem::exists(FromUtf8(stale)));
    EXPECT_EQ(Read(path), "k=new\n");
}

// The journal's appends: a part is created or emptied, appended to, cut back after a torn
// batch, flushed; a folder in its place is left alone.
TEST_F(WindowsFiles, AppendsCutsAndRefusals) {
    const std::string path = Path("\xD0\xB6.journal");  // non-ASCII
    Write(path, "an older part");
    detail::AppendHandle handle = detail::kNoFile;
    ASSERT_EQ(detail::CreateForAppending(path.c_str(), &handle), 0);
    EXPECT_EQ(detail::AppendAll(handle, "header\n"), 0);
    EXPECT_EQ(detail::AppendAll(handle, "torn batch"), 0);
    EXPECT_EQ(detail::CutTo(handle, 7), 0);
    EXPECT_EQ(detail::AppendAll(handle, "batch\n"), 0);
    EXPECT_EQ(detail::SyncAppended(handle), 0);
    EXPECT_EQ(detail::SyncFolderOf(path), 0);
    // Readable while open for appending, as a restore in another window reads it.
    EXPECT_EQ(Read(path), "header\nbatch\n");
    detail::CloseAppended(handle);
    detail::RemoveFile(path.c_str());
    EXPECT_FALSE(std::filesystem::exists(FromUtf8(path)));

    std::filesystem::create_directory(FromUtf8(Path("folder.journal")));
    EXPECT_EQ(detail::CreateForAppending(Path("folder.journal").c_str(), &handle), IoResult::kNotRegularFile);
    EXPECT_TRUE(std::filesystem::is_directory(FromUtf8(Path("folder.journal"))));
}

TEST_F(WindowsFiles, FoldersAndMissingFilesAreRefusedAsOnPosix) {
    std::string bytes;
    EXPECT_EQ(detail::ReadWholeFile(Utf8(folder_).c_str(), bytes), EISDIR);
    EXPECT_EQ(detail::ReadWholeFile(Path("missing.lang").c_str(), bytes), ENOENT);
    EXPECT_EQ(detail::ReadFailure(Path("missing.lang"), ENOENT).message(),
              "cannot read " + Path("missing.lang") + "\nNo such file or directory");
    const FileRead missing = ReadSaveTarget(Path("missing.lang"));
    EXPECT_TRUE(missing.result.ok());
    EXPECT_FALSE(missing.identity.exists);
    EXPECT_EQ(Save(Utf8(folder_), nullptr, "x").result.code(), EISDIR);
}

}  // namespace
}  // namespace parlex
