// The Windows side of replace_file.h and save_backup.h. The new bytes go to a new file beside
// the target, are flushed (FlushFileBuffers), and the new file, once closed, replaces the old
// one with ReplaceFileW, which keeps the old file's security descriptor, attributes and
// streams, or takes the target's name with MoveFileExW(MOVEFILE_WRITE_THROUGH) where there was
// none. A file with more than one hard link is written in place, after a complete backup
// beside it, from which the old bytes are put back on any failure.
#include "replace_file.h"

#include <windows.h>
#undef ReplaceFile  // as in replace_file.h: windows.h comes after it here

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <vector>

#include "platform.h"
#include "save_backup.h"
#include "win32_file.h"

namespace parlex {

using namespace detail;

namespace {

std::size_t LastSeparator(const std::string& path) { return path.find_last_of("/\\"); }

std::string FolderOf(const std::string& path) {
    const std::size_t at = LastSeparator(path);
    if (at == std::string::npos) return ".";
    return path.substr(0, at == 0 ? 1 : at);
}

std::string BaseNameOf(const std::string& path) {
    const std::size_t at = LastSeparator(path);
    return at == std::string::npos ? path : path.substr(at + 1);
}

// ".NAME.parlex-" beside the target, as on POSIX, then `kind` ("" for a new file, "backup-").
std::string NamePrefix(const std::string& target, const char* kind) {
    const std::size_t at = LastSeparator(target);
    return (at == std::string::npos ? std::string() : target.substr(0, at + 1)) + "." +
           BaseNameOf(target).substr(0, 200) + ".parlex-" + kind;
}

// `prefix` and 8 random letters or digits.
std::string RandomName(const std::string& prefix) {
    static const char kLetters[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    static thread_local std::uint64_t counter = 0;
    std::uint64_t bits = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                         (static_cast<std::uint64_t>(::GetCurrentProcessId()) << 40) ^ (++counter * 0x9E3779B97F4A7C15ULL);
    std::string name = prefix;
    for (int i = 0; i < 8; ++i, bits /= 36) name.push_back(kLetters[bits % 36]);
    return name;
}

bool IsRandomName(const std::string& name, const std::string& prefix) {
    return name.size() == prefix.size() + 8 && name.compare(0, prefix.size(), prefix) == 0 &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
}

// Creates a new file of a random name beside `target`. It is held as long as it is open: others
// may read it, but not write, rename or remove it, which is what tells a live save's file from
// what a killed one left.
int CreateBeside(const std::string& target, std::string& name, HANDLE* file) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = RandomName(NamePrefix(target, ""));
        const HANDLE created = ::CreateFileW(WidePath(name).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                                             FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (created != INVALID_HANDLE_VALUE) {
            *file = created;
            return 0;
        }
        if (::GetLastError() != ERROR_FILE_EXISTS) return LastErrno();
    }
    return EEXIST;
}

// The names of the files of `prefix` + 8 letters or digits in `prefix`'s folder.
std::vector<std::string> FilesNamed(const std::string& prefix) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileExW(WidePath(prefix + "*").c_str(), FindExInfoBasic, &found,
                                             FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) return names;
    const std::string folder = prefix.substr(0, LastSeparator(prefix) + 1);
    do {
        const std::wstring wide = found.cFileName;
        const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                               nullptr, nullptr);
        std::string name(static_cast<std::size_t>(size), '\0');
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), name.data(), size, nullptr, nullptr);
        if (IsRandomName(folder + name, prefix)) names.push_back(folder + name);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return names;
}

// Removes what killed saves of `target` left beside it: the new files no save holds (a live
// save's file refuses to be removed).
void RemoveStaleFiles(const std::string& target) {
    for (const std::string& name : FilesNamed(NamePrefix(target, ""))) (void)::DeleteFileW(WidePath(name).c_str());
}

// Removes the open `file` (opened with DELETE access) once it is closed: its name goes at once.
bool DeleteOpen(HANDLE file) {
    FILE_DISPOSITION_INFO info{};
    info.DeleteFile = TRUE;
    return ::SetFileInformationByHandle(file, FileDispositionInfo, &info, sizeof info);
}

// Gives the open `file` the name `name`, which must not exist.
int RenameOpen(HANDLE file, const std::string& name) {
    const std::wstring wide = WidePath(name);
    std::vector<char> buffer(sizeof(FILE_RENAME_INFO) + (wide.size() + 1) * sizeof(wchar_t));
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    info->ReplaceIfExists = FALSE;
    info->RootDirectory = nullptr;
    info->FileNameLength = static_cast<DWORD>(wide.size() * sizeof(wchar_t));
    std::copy(wide.begin(), wide.end(), info->FileName);
    info->FileName[wide.size()] = L'\0';
    if (!::SetFileInformationByHandle(file, FileRenameInfo, info, static_cast<DWORD>(buffer.size())))
        return LastErrno();
    return ::FlushFileBuffers(file) ? 0 : LastErrno();
}

int WriteAt(HANDLE file, std::string_view bytes, std::uint64_t offset) {
    while (!bytes.empty()) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD written = 0;
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 30));
        if (!::WriteFile(file, bytes.data(), want, &written, &at)) return LastErrno();
        if (written == 0) return EIO;
        bytes.remove_prefix(written);
        offset += written;
    }
    return 0;
}

int ReadAt(HANDLE file, char* buffer, std::size_t size, std::uint64_t offset, std::size_t* got) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD n = 0;
    if (!::ReadFile(file, buffer, static_cast<DWORD>(size), &n, &at) && ::GetLastError() != ERROR_HANDLE_EOF)
        return LastErrno();
    *got = n;
    return 0;
}

// Copies the first `size` bytes of `from` to the start of `to` and cuts `to` there.
int CopyBytes(HANDLE from, HANDLE to, std::uint64_t size) {
    std::vector<char> piece(1 << 20);
    for (std::uint64_t offset = 0; offset < size;) {
        std::size_t got = 0;
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(size - offset, piece.size()));
        if (const int error = ReadAt(from, piece.data(), want, offset, &got)) return error;
        if (got == 0) return EIO;  // shorter than it was
        if (const int error = WriteAt(to, std::string_view(piece.data(), got), offset)) return error;
        offset += got;
    }
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(size);
    if (!::SetFilePointerEx(to, end, nullptr, FILE_BEGIN) || !::SetEndOfFile(to)) return LastErrno();
    return ::FlushFileBuffers(to) ? 0 : LastErrno();
}

bool IsReadOnly(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(WidePath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

ReplaceOutcome Failed(IoResult result) {
    ReplaceOutcome outcome;
    outcome.result = std::move(result);
    return outcome;
}

}  // namespace

struct FileReplacement::State {
    std::string heading;
    std::string target;
    bool checkExpected = false;
    FileIdentity expected;
    bool existed = false;
    FileStatus old;
    bool inPlace = false;
    HANDLE file = INVALID_HANDLE_VALUE;  // the new file, or the old one when written in place
    std::string temporary;               // the new file's name
    std::string backup;                  // in place: the copy of the old bytes
    HANDLE backupFile = INVALID_HANDLE_VALUE;  // in place: the backup, held while the save runs
    bool touched = false;                // in place: bytes of the old file have been overwritten
    std::uint64_t offset = 0;
    ContentHasher hasher;
    bool hashed = true;
    int error = 0;
    bool committed = false;

    IoResult Fail(int code) const { return IoResult::Failure(heading, code, SystemReason(code)); }
    bool IsExpected(bool exists, const FileStatus& now) const {
        return exists ? StatusMatches(now, expected) : !expected.exists;
    }
    IoResult Begin(const std::string& path, const FileIdentity* basedOn, std::string failureHeading);
    IoResult BeginInPlace();
    void Write(std::string_view bytes);
    ReplaceOutcome CommitNewFile();
    ReplaceOutcome CommitInPlace();
    ReplaceOutcome Succeeded();
    int Restore();
    std::string Discard();
};

FileRead ReadSaveTarget(const std::string& path) {
    FileRead read;
    FileStatus info;
    const int error = path.empty() ? ENOENT : ReadWholeFile(path.c_str(), read.bytes, &info);
    if (error == ENOENT) return read;
    if (error != 0) {
        read.result = ReadFailure(path, error);
        return read;
    }
    read.identity = IdentityOf(info, read.bytes);
    return read;
}

bool IsWriteProtected(const std::string& path) {
    if (path.empty()) return true;
    FileStatus status;
    if (const int error = StatusOf(path.c_str(), &status)) {
        if (error != ENOENT) return true;
        FileStatus folder;
        return StatusOf(FolderOf(path).c_str(), &folder) != 0 || folder.kind != FileStatus::Kind::Folder;
    }
    if (status.kind != FileStatus::Kind::Regular || IsReadOnly(path)) return true;
    // What the file's security descriptor allows us.
    const HANDLE file = ::CreateFileW(WidePath(path).c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return ::GetLastError() == ERROR_ACCESS_DENIED;
    ::CloseHandle(file);
    return false;
}

FileReplacement::FileReplacement() = default;

FileReplacement::~FileReplacement() {
    if (state_ && !state_->committed) state_->Discard();
}

IoResult FileReplacement::Begin(const std::string& path, const FileIdentity* expected, std::string heading,
                                WrittenHash hash) {
    state_ = std::make_unique<State>();
    state_->hashed = hash == WrittenHash::Kept;
    IoResult begun = state_->Begin(path, expected, std::move(heading));
    if (!begun.ok()) state_->Discard();
    else buffer_.reserve(kBufferSize);
    return begun;
}

IoResult FileReplacement::State::Begin(const std::string& path, const FileIdentity* basedOn, std::string failureHeading) {
    heading = std::move(failureHeading);
    checkExpected = basedOn != nullptr;
    if (basedOn) expected = *basedOn;
    if (path.empty()) return Fail(ENOENT);
    target = FullPath(path);
    const int statusError = StatusOf(target.c_str(), &old);
    existed = statusError == 0;
    if (!existed && statusError != ENOENT) return Fail(statusError);
    if (existed) {
        if (old.kind == FileStatus::Kind::Folder) return Fail(EISDIR);
        if (old.kind != FileStatus::Kind::Regular) return Fail(IoResult::kNotRegularFile);
        if (IsReadOnly(target)) return Fail(EACCES);
    }
    if (checkExpected && !IsExpected(existed, old)) return Fail(IoResult::kChangedMeanwhile);
    // A new file would leave the other names with the old bytes.
    RemoveStaleFiles(target);
    if (existed && old.links > 1) return BeginInPlace();
    if (const int code = CreateBeside(target, temporary, &file)) {
        temporary.clear();
        return Fail(code);
    }
    return {};
}

IoResult FileReplacement::State::BeginInPlace() {
    inPlace = true;
    file = ::CreateFileW(WidePath(target).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return Fail(LastErrno());
    FileStatus now;
    if (const int code = StatusOfOpen(file, &now)) return Fail(code);
    if (checkExpected && !StatusMatches(now, expected)) return Fail(IoResult::kChangedMeanwhile);
    // Others may read the old bytes meanwhile, but not write them: the backup is of these. It is
    // written under a new file's name and takes its backup name only once complete, so a read
    // never mends the file from part of a backup.
    std::string written;
    if (const int code = CreateBeside(target, written, &backupFile)) return Fail(code);
    int code = CopyBytes(file, backupFile, now.size);
    if (code == 0) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            backup = RandomName(NamePrefix(target, "backup-"));
            code = RenameOpen(backupFile, backup);
            if (code != EEXIST) break;
        }
    }
    if (code != 0) {
        backup.clear();
        (void)DeleteOpen(backupFile);
        ::CloseHandle(backupFile);
        backupFile = INVALID_HANDLE_VALUE;
        return Fail(code);
    }
    old = now;
    return {};
}

void FileReplacement::AppendBeyondBuffer(std::string_view bytes) {
    if (!state_) return;
    state_->Write(buffer_);
    buffer_.clear();
    if (bytes.size() >= kBufferSize) state_->Write(bytes);
    else buffer_.append(bytes);
}

void FileReplacement::State::Write(std::string_view bytes) {
    if (error != 0 || file == INVALID_HANDLE_VALUE || bytes.empty()) return;
    if (hashed || inPlace) hasher.Add(bytes);
    touched = touched || inPlace;
    error = WriteAt(file, bytes, offset);
    offset += bytes.size();
}

ReplaceOutcome FileReplacement::Commit() {
    if (!state_ || state_->file == INVALID_HANDLE_VALUE || state_->committed)
        return Failed(IoResult::Failure(state_ ? state_->heading : std::string(), EBADF, SystemReason(EBADF)));
    State& s = *state_;
    s.Write(buffer_);
    std::string().swap(buffer_);
    ReplaceOutcome outcome = s.inPlace ? s.CommitInPlace() : s.CommitNewFile();
    if (!outcome.result.ok()) {
        const std::string kept = s.Discard();
        if (!kept.empty())
            outcome.result = IoResult::Failure(s.heading, outcome.result.code(),
                                               outcome.result.reason() + "; the old content is kept in " + kept);
    }
    s.committed = true;
    outcome.inPlace = s.inPlace;
    return outcome;
}

ReplaceOutcome FileReplacement::State::Succeeded() {
    FileStatus written;
    if (const int code = StatusOf(target.c_str(), &written)) return Failed(Fail(code));
    ReplaceOutcome outcome;
    outcome.written = IdentityOf(written, hasher);
    if (!hashed) outcome.written.size = offset;
    return outcome;
}

ReplaceOutcome FileReplacement::State::CommitNewFile() {
    int failure = error;
    if (failure == 0 && !::FlushFileBuffers(file)) failure = LastErrno();
    // Closed before it is renamed: Windows renames no file still open without sharing.
    ::CloseHandle(file);
    file = INVALID_HANDLE_VALUE;
    if (failure != 0) return Failed(Fail(failure));

    FileStatus now;
    const int statusError = StatusOf(target.c_str(), &now);
    const bool exists = statusError == 0;
    const bool mustBeNew = checkExpected ? !expected.exists : !existed;
    if (checkExpected ? !IsExpected(exists, now) : (exists && mustBeNew))
        return Failed(Fail(IoResult::kChangedMeanwhile));
    const std::wstring wideTarget = WidePath(target), wideNew = WidePath(temporary);
    if (exists) {
        if (!::ReplaceFileW(wideTarget.c_str(), wideNew.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                            nullptr))
            return Failed(Fail(LastErrno()));
    } else if (!::MoveFileExW(wideNew.c_str(), wideTarget.c_str(), MOVEFILE_WRITE_THROUGH)) {
        const DWORD code = ::GetLastError();
        return Failed(Fail(code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS ? IoResult::kChangedMeanwhile
                                                                                     : ErrnoOf(code)));
    }
    temporary.clear();
    return Succeeded();
}

ReplaceOutcome FileReplacement::State::CommitInPlace() {
    int failure = error;
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(offset);
    if (failure == 0 && (!::SetFilePointerEx(file, end, nullptr, FILE_BEGIN) || !::SetEndOfFile(file)))
        failure = LastErrno();
    if (failure == 0 && !::FlushFileBuffers(file)) failure = LastErrno();
    if (failure != 0) return Failed(Fail(failure));
    ::CloseHandle(file);
    file = INVALID_HANDLE_VALUE;
    touched = false;
    (void)DeleteOpen(backupFile);
    backup.clear();
    ::CloseHandle(backupFile);  // the removal with it: until then it tells reads that a save runs
    backupFile = INVALID_HANDLE_VALUE;
    return Succeeded();
}

int FileReplacement::State::Restore() { return CopyBytes(backupFile, file, old.size); }

std::string FileReplacement::State::Discard() {
    // A backup whose bytes could not be put back is kept: it is then their only copy.
    const bool keepBackup = touched && file != INVALID_HANDLE_VALUE && backupFile != INVALID_HANDLE_VALUE && Restore() != 0;
    touched = false;
    if (file != INVALID_HANDLE_VALUE) ::CloseHandle(file);
    file = INVALID_HANDLE_VALUE;
    if (!temporary.empty()) (void)::DeleteFileW(WidePath(temporary).c_str());
    temporary.clear();
    std::string kept;
    if (keepBackup) kept = backup;
    else if (backupFile != INVALID_HANDLE_VALUE) (void)DeleteOpen(backupFile);
    backup.clear();
    if (backupFile != INVALID_HANDLE_VALUE) ::CloseHandle(backupFile);
    backupFile = INVALID_HANDLE_VALUE;
    return kept;
}

ReplaceOutcome ReplaceFile(const std::string& path, const FileIdentity* expected,
                           const std::function<void(SaveSink&)>& write, std::string heading) {
    FileReplacement replacement;
    if (IoResult begun = replacement.Begin(path, expected, std::move(heading)); !begun.ok()) return Failed(std::move(begun));
    write(replacement);
    return replacement.Commit();
}

namespace detail {

// A backup no save holds is what an in-place save killed while it wrote left: its bytes go
// back into the file before the file is read.
int MendInterruptedSave(const char* path) {
    const std::string target = FullPath(path);
    for (const std::string& backup : FilesNamed(NamePrefix(target, "backup-"))) {
        // A live save holds its backup for writing, which this exclusive open cannot share.
        const HANDLE copy = ::CreateFileW(WidePath(backup).c_str(), GENERIC_READ | DELETE, 0, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (copy == INVALID_HANDLE_VALUE) continue;
        FileStatus status;
        int error = StatusOfOpen(copy, &status);
        const HANDLE file = error == 0 ? ::CreateFileW(WidePath(target).c_str(), GENERIC_READ | GENERIC_WRITE,
                                                       FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                                       nullptr)
                                       : INVALID_HANDLE_VALUE;
        if (error == 0 && file == INVALID_HANDLE_VALUE) error = LastErrno();
        if (error == 0) error = CopyBytes(copy, file, status.size);
        if (file != INVALID_HANDLE_VALUE) ::CloseHandle(file);
        ::CloseHandle(copy);
        if (error == 0 && !::DeleteFileW(WidePath(backup).c_str())) error = LastErrno();
        TellMend({path, backup, error});
        if (error != 0) return error;
    }
    return 0;
}

}  // namespace detail
}  // namespace parlex
