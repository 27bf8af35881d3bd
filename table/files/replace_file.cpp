#include "replace_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "posix_file.h"
#include "replace_file_parts.h"
#include "save_backup.h"

namespace parlex {

using namespace detail;

namespace {

// The read-only rule on a file that exists: 0, or why a save must not write it.
int WriteRefusal(const std::string& target, const struct stat& st) {
    if ((st.st_mode & 0222) == 0) return EACCES;
    return ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

// Whether what stands at `target` now (`exists`, `st`) is the file `expected` describes.
bool IsExpected(const FileIdentity& expected, bool exists, const struct stat& st) {
    return exists ? StatusMatches(StatusFromStat(st), expected) : !expected.exists;
}

ReplaceOutcome Failed(IoResult result) {
    ReplaceOutcome outcome;
    outcome.result = std::move(result);
    return outcome;
}

bool CanNameUnnamedFiles() { return ::access("/proc/self/fd", X_OK) == 0; }

// Gives the unnamed file open at `fd` the name `name` (which must not exist).
int NameUnnamedFile(int fd, const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

}  // namespace

struct FileReplacement::State {
    std::string heading;
    std::string target;  // the path with symbolic links followed
    bool checkExpected = false;
    FileIdentity expected;
    bool existed = false;  // a file stood at `target` when the replacement began
    struct stat old {};    // its stat data
    bool inPlace = false;
    int fd = -1;            // the new file, or the old one when written in place
    std::string temporary;  // the new file's name; empty while it is unnamed
    std::string backup;     // in place: the copy of the old bytes
    int backupFd = -1;      // in place: the backup, held locked while the save runs
    std::string backupReason;  // in place: why no backup could be made, where errno says too little
    bool touched = false;   // in place: bytes of the old file have been overwritten
    struct stat seen {};    // in place: the file as our last write (or the backup) left it
    off_t offset = 0;
    off_t handedToDisk = 0;  // bytes below this offset are on their way to the disk
    ContentHasher hasher;
    bool hashed = true;  // the written bytes go through `hasher`
    int error = 0;  // the first failed write
    bool committed = false;

    IoResult Fail(int code) const { return IoResult::Failure(heading, code, SystemReason(code)); }
    IoResult Begin(const std::string& path, const FileIdentity* basedOn, std::string failureHeading);
    IoResult BeginNewFile();
    IoResult BeginInPlace();
    // Hashes `bytes` and writes them behind what was written; the first failure stops writing.
    void Write(std::string_view bytes);
    ReplaceOutcome CommitNewFile();
    ReplaceOutcome CommitInPlace();
    FileIdentity WrittenIdentity(const struct stat& written) const {
        FileIdentity identity = IdentityOf(StatusFromStat(written), hasher);
        if (!hashed) identity.size = static_cast<std::uint64_t>(offset);
        return identity;
    }
    // In place: whether the file is still as our last write left it; else another program
    // wrote it meanwhile.
    bool StillAsWeLeftIt() const;
    // In place: whether `target` still names the file we write.
    bool StillNamed() const;
    // In place, after the last write: whether the file holds exactly the bytes written.
    bool HoldsWhatWasWritten() const;
    // In place: the failure when another program changed the file after our last write.
    ReplaceOutcome LeftToTheOtherProgram();
    // In place: puts the old bytes back from the backup; 0 or an errno value.
    int Restore();
    // Undoes what was begun; the name of the backup when it had to be kept, else empty.
    std::string Discard();
};

FileRead ReadSaveTarget(const std::string& path) {
    FileRead read;
    std::string target;
    int error = path.empty() ? ENOENT : ResolveLinks(path, target);
    FileStatus info;
    if (error == 0) error = ReadWholeFile(target.c_str(), read.bytes, &info);
    if (error == ENOENT) return read;  // no file: empty, exists false
    if (error != 0) {
        read.result = ReadFailure(path, error);
        return read;
    }
    read.identity = IdentityOf(info, read.bytes);
    return read;
}

bool IsWriteProtected(const std::string& path) {
    std::string target;
    if (path.empty() || ResolveLinks(path, target) != 0) return true;
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) return !S_ISREG(st.st_mode) || WriteRefusal(target, st) != 0;
    if (errno != ENOENT) return true;
    return ::faccessat(AT_FDCWD, FolderOf(target).c_str(), W_OK | X_OK, AT_EACCESS) != 0;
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
    // Nothing of a failed beginning stays open: later appends go nowhere, Commit() fails.
    if (!begun.ok()) state_->Discard();
    else buffer_.reserve(kBufferSize);
    return begun;
}

IoResult FileReplacement::State::Begin(const std::string& path, const FileIdentity* basedOn, std::string failureHeading) {
    heading = std::move(failureHeading);
    checkExpected = basedOn != nullptr;
    if (basedOn) expected = *basedOn;
    if (path.empty()) return Fail(ENOENT);
    if (const int code = ResolveLinks(path, target)) return Fail(code);

    existed = ::stat(target.c_str(), &old) == 0;
    if (!existed && errno != ENOENT) return Fail(errno);
    if (existed) {
        if (S_ISDIR(old.st_mode)) return Fail(EISDIR);
        if (!S_ISREG(old.st_mode)) return Fail(IoResult::kNotRegularFile);
        if (const int code = WriteRefusal(target, old)) return Fail(code);
    }
    if (checkExpected && !IsExpected(expected, existed, old)) return Fail(IoResult::kChangedMeanwhile);

    struct stat folder {};
    if (existed && ::stat(FolderOf(target).c_str(), &folder) != 0) return Fail(errno);
    // A folder that takes no new file leaves writing in place, the backup elsewhere if need be.
    if (existed && (!NewFileCanBeTheOld(old, folder) ||
                    ::faccessat(AT_FDCWD, FolderOf(target).c_str(), W_OK | X_OK, AT_EACCESS) != 0))
        return BeginInPlace();
    return BeginNewFile();
}

IoResult FileReplacement::State::BeginNewFile() {
    const std::string folder = FolderOf(target);
    RemoveStaleFiles(TemporaryPrefix(target));
    // A new target gets 0666 less the umask, as any created file; a replacement is kept to
    // its owner until it has the old file's attributes.
    const mode_t mode = existed ? 0600 : 0666;
    if (CanNameUnnamedFiles()) {
        do {
            fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return Fail(errno);
        // Locked before it has a name, so a cleanup never takes it for a killed save's file.
        if (fd >= 0) (void)::flock(fd, LOCK_EX);
    }
    if (fd < 0) {
        if (const int code = CreateLockedFile(TemporaryPrefix(target), mode, temporary, &fd)) return Fail(code);
    }
    if (!existed) return {};
    int code = 0;
    switch (CarryOver(fd, target, old, &code)) {
        case Carried::Kept:
            return {};
        case Carried::Failed:
            return Fail(code);
        case Carried::CannotKeep:
            Discard();
            return BeginInPlace();
    }
    return {};
}

IoResult FileReplacement::State::BeginInPlace() {
    inPlace = true;
    do {
        fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return Fail(errno);
    struct stat now {};
    if (::fstat(fd, &now) != 0) return Fail(errno);
    if (!S_ISREG(now.st_mode)) return Fail(IoResult::kNotRegularFile);
    RemoveStaleFiles(TemporaryPrefix(target));
    if (const int code = MakeSaveBackup(target, fd, now, backup, &backupFd, backupReason)) {
        backup.clear();
        if (!backupReason.empty()) return IoResult::Failure(heading, code, backupReason);
        return Fail(code);
    }
    // The backup holds the very bytes the new ones are based on, or the save stops here.
    struct stat after {};
    if (::fstat(fd, &after) != 0) return Fail(errno);
    if (after.st_size != now.st_size || after.st_mtim.tv_sec != now.st_mtim.tv_sec ||
        after.st_mtim.tv_nsec != now.st_mtim.tv_nsec || (checkExpected && !StatusMatches(StatusFromStat(after), expected)))
        return Fail(IoResult::kChangedMeanwhile);
    old = after;
    seen = after;
    return {};
}

bool FileReplacement::State::StillAsWeLeftIt() const {
    struct stat now {};
    return ::fstat(fd, &now) == 0 && now.st_size == seen.st_size && now.st_mtim.tv_sec == seen.st_mtim.tv_sec &&
           now.st_mtim.tv_nsec == seen.st_mtim.tv_nsec;
}

bool FileReplacement::State::StillNamed() const {
    struct stat named {}, held {};
    return ::stat(target.c_str(), &named) == 0 && ::fstat(fd, &held) == 0 && named.st_ino == held.st_ino &&
           named.st_dev == held.st_dev;
}

bool FileReplacement::State::HoldsWhatWasWritten() const {
    struct stat held {};
    if (::fstat(fd, &held) != 0 || held.st_size != offset) return false;
    ContentHasher reread;
    std::string piece(std::min<off_t>(offset, 1 << 20), '\0');
    for (off_t at = 0; at < offset;) {
        const ssize_t n = ::pread(fd, piece.data(), std::min<off_t>(offset - at, static_cast<off_t>(piece.size())), at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        reread.Add(std::string_view(piece.data(), static_cast<std::size_t>(n)));
        at += n;
    }
    return reread.Value() == hasher.Value();
}

void FileReplacement::AppendBeyondBuffer(std::string_view bytes) {
    if (!state_) return;
    state_->Write(buffer_);
    buffer_.clear();
    if (bytes.size() >= kBufferSize) state_->Write(bytes);
    else buffer_.append(bytes);
}

void FileReplacement::State::Write(std::string_view bytes) {
    if (error != 0 || fd < 0 || bytes.empty()) return;
    // In place, another program's write since ours would be overwritten unseen.
    if (inPlace && !StillAsWeLeftIt()) {
        error = IoResult::kChangedMeanwhile;
        return;
    }
    // In place the bytes are always hashed: the file is read back against them at the end.
    if (hashed || inPlace) hasher.Add(bytes);
    touched = touched || inPlace;
    error = WriteAt(fd, bytes, offset);
    offset += static_cast<off_t>(bytes.size());
    if (inPlace && error == 0 && ::fstat(fd, &seen) != 0) error = errno;
    // The disk starts on what is written while the rest is still made, so the flush at the end
    // waits for little more than the last piece (parlex-bench's sync figure). Only a hint: its
    // failure changes nothing.
    constexpr off_t kHandOver = 4 << 20;
    if (error == 0 && offset - handedToDisk >= kHandOver) {
        ::sync_file_range(fd, handedToDisk, offset - handedToDisk, SYNC_FILE_RANGE_WRITE);
        handedToDisk = offset;
    }
}

ReplaceOutcome FileReplacement::Commit() {
    if (!state_ || state_->fd < 0 || state_->committed)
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
    s.committed = true;  // once only, failed or not
    outcome.inPlace = s.inPlace;
    return outcome;
}

ReplaceOutcome FileReplacement::State::CommitNewFile() {
    int failure = error;
    if (failure == 0 && ::fsync(fd) != 0) failure = errno;
    struct stat written {};
    if (failure == 0 && ::fstat(fd, &written) != 0) failure = errno;
    if (failure != 0) return Failed(Fail(failure));

    // A new target is linked or renamed only where nothing stands, so that a file another
    // program created meanwhile is not overwritten unseen.
    const bool mustBeNew = checkExpected ? !expected.exists : !existed;
    struct stat now {};
    const bool exists = ::lstat(target.c_str(), &now) == 0;
    if (checkExpected ? !IsExpected(expected, exists, now) : (exists && mustBeNew)) return Failed(Fail(IoResult::kChangedMeanwhile));
    if (temporary.empty() && mustBeNew) {
        if (const int linked = NameUnnamedFile(fd, target))
            return Failed(Fail(linked == EEXIST ? IoResult::kChangedMeanwhile : linked));
    } else if (temporary.empty()) {
        int linked = EEXIST;
        for (int attempt = 0; attempt < 100 && linked == EEXIST; ++attempt) {
            temporary = RandomName(TemporaryPrefix(target));
            linked = NameUnnamedFile(fd, temporary);
        }
        if (linked != 0) {
            temporary.clear();
            return Failed(Fail(linked));
        }
    } else if (mustBeNew) {
        if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
            temporary.clear();
        } else if (errno == EEXIST) {
            return Failed(Fail(IoResult::kChangedMeanwhile));
        } else if (errno != EINVAL && errno != ENOSYS) {
            return Failed(Fail(errno));
        }
    }
    if (!temporary.empty()) {
        if (::rename(temporary.c_str(), target.c_str()) != 0) return Failed(Fail(errno));
        temporary.clear();
    }
    ::close(fd);
    fd = -1;
    SyncFolder(FolderOf(target));
    ReplaceOutcome outcome;
    outcome.written = WrittenIdentity(written);
    return outcome;
}

ReplaceOutcome FileReplacement::State::CommitInPlace() {
    int failure = error;
    // Renamed away or replaced meanwhile: our file is no longer the one at `target`, and gets
    // its old bytes back.
    if (failure == 0 && !StillNamed()) failure = IoResult::kChangedMeanwhile;
    if (failure != 0) return Failed(Fail(failure));
    // Changed after our last write: the other program's bytes came last, and stay.
    if (!StillAsWeLeftIt()) return LeftToTheOtherProgram();
    if (::ftruncate(fd, offset) != 0) failure = errno;
    if (failure == 0 && ::fsync(fd) != 0) failure = errno;
    struct stat written {};
    if (failure == 0 && ::fstat(fd, &written) != 0) failure = errno;
    if (failure != 0) return Failed(Fail(failure));
    if (!HoldsWhatWasWritten()) return LeftToTheOtherProgram();
    ::close(fd);
    fd = -1;
    ::unlink(backup.c_str());
    backup.clear();
    ::close(backupFd);
    backupFd = -1;
    SyncFolder(FolderOf(target));
    ReplaceOutcome outcome;
    outcome.written = WrittenIdentity(written);
    return outcome;
}

ReplaceOutcome FileReplacement::State::LeftToTheOtherProgram() {
    touched = false;  // the old bytes are not put back over theirs
    return Failed(Fail(IoResult::kChangedMeanwhile));
}

int FileReplacement::State::Restore() {
    const int copy = ::open(backup.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (copy < 0) return errno;
    int failure = CopyBytes(copy, fd, old.st_size);
    ::close(copy);
    if (failure == 0 && ::ftruncate(fd, old.st_size) != 0) failure = errno;
    if (failure == 0 && ::fsync(fd) != 0) failure = errno;
    return failure;
}

std::string FileReplacement::State::Discard() {
    // The backup stays where the old bytes could not be put back: it is then their only copy.
    const bool keepBackup = touched && Restore() != 0;
    touched = false;
    if (fd >= 0) ::close(fd);
    fd = -1;
    if (!temporary.empty()) ::unlink(temporary.c_str());
    temporary.clear();
    std::string kept;
    if (keepBackup) kept = backup;
    else if (!backup.empty()) ::unlink(backup.c_str());
    backup.clear();
    // Closed after the removal: until then the lock tells every read that this save runs.
    if (backupFd >= 0) ::close(backupFd);
    backupFd = -1;
    return kept;
}

ReplaceOutcome ReplaceFile(const std::string& path, const FileIdentity* expected,
                           const std::function<void(SaveSink&)>& write, std::string heading) {
    FileReplacement replacement;
    if (IoResult begun = replacement.Begin(path, expected, std::move(heading)); !begun.ok()) return Failed(std::move(begun));
    write(replacement);
    return replacement.Commit();
}

}  // namespace parlex
