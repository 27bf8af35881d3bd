#include "save_backup.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <unistd.h>

#include "file_identity.h"
#include "posix_file.h"
#include "replace_file_parts.h"

namespace parlex {

namespace {

// Where backups go whose file's folder takes no new file: $XDG_CACHE_HOME/parlex/backups, or
// ~/.cache/parlex/backups; empty when neither variable names a folder.
std::string CacheBackupFolder() {
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && cache[0] == '/')
        return std::string(cache) + "/parlex/backups";
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return std::string(home) + "/.cache/parlex/backups";
    return {};
}

// The cache folder's backup of the file at `realPath` with stat data `st`: named by its
// device, inode and a hash of its path, so that the next read of that file finds it, and no
// other file that gets the inode later takes it for its own.
std::string CacheBackupName(const std::string& folder, const std::string& realPath, const struct stat& st) {
    char name[80];
    std::snprintf(name, sizeof name, "/%llx-%llx-%016llx", static_cast<unsigned long long>(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino), static_cast<unsigned long long>(ContentHash(realPath)));
    return folder + name;
}

std::string RealPath(const char* path) {
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path, nullptr), &std::free);
    return real ? std::string(real.get()) : std::string();
}

int MakeFolders(const std::string& folder) {
    if (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) return 0;
    if (errno != ENOENT) return errno;
    if (const int error = MakeFolders(detail::FolderOf(folder))) return error;
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST ? 0 : errno;
}

// Whether we may remove the entry of a file owned by `owner` from `folder`.
bool MayRemoveFrom(const std::string& folder, uid_t owner) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return false;
    const uid_t we = ::geteuid();
    return !(st.st_mode & S_ISVTX) || we == 0 || owner == we || st.st_uid == we;
}

// Puts the bytes of the backup `backup` back into `real` (stat `st`, read as `shown`) when no
// process holds the backup; 0 or an errno value.
int MendFrom(const std::string& backup, const std::string& real, const struct stat& st, const char* shown) {
    const int backupFd = ::open(backup.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (backupFd < 0) {
        if (errno == ENOENT) return 0;  // mended meanwhile by another read
        const int error = errno;
        detail::TellMend({shown, backup, error});
        return error;
    }
    struct stat held {}, named {};
    int error = 0;
    bool leave = false;
    if (::fstat(backupFd, &held) != 0 || !S_ISREG(held.st_mode)) leave = true;  // not a backup of ours
    else if (::flock(backupFd, LOCK_EX | LOCK_NB) != 0) leave = true;        // its save still runs
    else if (::stat(backup.c_str(), &named) != 0 || named.st_ino != held.st_ino || named.st_dev != held.st_dev)
        leave = true;  // mended and removed meanwhile
    if (leave) {
        ::close(backupFd);
        return 0;
    }
    // Removable first: a backup left after its bytes went back would later undo newer work.
    if (!MayRemoveFrom(detail::FolderOf(backup), held.st_uid)) error = EACCES;
    int fileFd = -1;
    if (error == 0) {
        fileFd = ::open(real.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        struct stat file {};
        if (fileFd < 0) error = errno;
        else if (::fstat(fileFd, &file) != 0) error = errno;
        else if (file.st_ino != st.st_ino || file.st_dev != st.st_dev) error = ESTALE;
    }
    if (error == 0) error = detail::CopyBytes(backupFd, fileFd, held.st_size);
    if (error == 0 && ::ftruncate(fileFd, held.st_size) != 0) error = errno;
    if (error == 0 && ::fsync(fileFd) != 0) error = errno;
    if (error == 0 && ::unlink(backup.c_str()) != 0) error = errno;
    if (fileFd >= 0) ::close(fileFd);
    ::close(backupFd);
    if (error == 0) detail::SyncFolder(detail::FolderOf(backup));
    detail::TellMend({shown, backup, error});
    return error;
}

}  // namespace

namespace detail {

int MendInterruptedSave(const char* path) {
    struct stat st {};
    if (::stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    const std::string real = RealPath(path);
    if (real.empty()) return 0;
    const std::string prefix = BaseNameOf(BackupPrefix(real));
    const std::string folder = FolderOf(real);
    int failed = 0;
    if (DIR* dir = ::opendir(folder.c_str())) {
        std::vector<std::string> backups;
        while (const dirent* entry = ::readdir(dir))
            if (IsRandomName(entry->d_name, prefix)) backups.push_back(folder + "/" + entry->d_name);
        ::closedir(dir);
        for (const std::string& backup : backups)
            if (const int error = MendFrom(backup, real, st, path)) failed = error;
    }
    if (const std::string cache = CacheBackupFolder(); !cache.empty()) {
        const std::string backup = CacheBackupName(cache, real, st);
        struct stat there {};
        if (::lstat(backup.c_str(), &there) == 0)
            if (const int error = MendFrom(backup, real, st, path)) failed = error;
    }
    return failed;
}

int MakeSaveBackup(const std::string& target, int fd, const struct stat& st, std::string& name, int* backupFd,
                   std::string& reason) {
    std::string temporary;
    int error = EACCES;
    const bool beside = ::faccessat(AT_FDCWD, FolderOf(target).c_str(), W_OK | X_OK, AT_EACCESS) == 0;
    if (beside) error = CreateLockedFile(TemporaryPrefix(target), 0600, temporary, backupFd);
    std::string cacheName;
    if (error == EACCES || error == EPERM || error == EROFS) {
        const std::string cache = CacheBackupFolder();
        if (cache.empty()) {
            reason = "its folder takes no new file, and there is no cache folder for its backup (HOME is not set)";
            return EACCES;
        }
        const std::string real = RealPath(target.c_str());
        error = real.empty() ? errno : MakeFolders(cache);
        if (error == 0) {
            cacheName = CacheBackupName(cache, real, st);
            RemoveStaleFiles(cache + "/.parlex-");
            error = CreateLockedFile(cache + "/.parlex-", 0600, temporary, backupFd);
        }
        if (error != 0) {
            reason = "its folder takes no new file, and its backup cannot be made in " + cache + ": " + SystemReason(error);
            return error;
        }
    } else if (error != 0) {
        return error;
    }
    error = CopyBytes(fd, *backupFd, st.st_size);
    // The backup is the file's as much as the file itself: who may read the one may read the other.
    if (error == 0 && (st.st_uid != ::geteuid() || st.st_gid != ::getegid()))
        (void)!::fchown(*backupFd, st.st_uid, st.st_gid);
    if (error == 0 && ::fchmod(*backupFd, st.st_mode & 0777) != 0) error = errno;
    if (error == 0 && ::fsync(*backupFd) != 0) error = errno;
    if (error == 0 && cacheName.empty()) {
        error = EEXIST;
        for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
            name = RandomName(BackupPrefix(target));
            error = ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
        }
    } else if (error == 0) {
        name = cacheName;
        if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) != 0) {
            error = errno;
            if (error == EEXIST) reason = "another save of it is under way (its backup " + name + " exists)";
        }
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        ::close(*backupFd);
        *backupFd = -1;
        name.clear();
        return error;
    }
    SyncFolder(FolderOf(name));
    return 0;
}

}  // namespace detail
}  // namespace parlex
