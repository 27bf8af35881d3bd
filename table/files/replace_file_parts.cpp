#include "replace_file_parts.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <memory>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace parlex::detail {

namespace {

constexpr std::size_t kRandomLetters = 8;
constexpr const char kAclName[] = "system.posix_acl_access";

bool IsNameLetter(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); }

bool InOurGroups(gid_t group) {
    if (group == ::getegid()) return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int filled = ::getgroups(count, groups.data());
    return filled > 0 && std::find(groups.begin(), groups.begin() + filled, group) != groups.begin() + filled;
}

// The names of the extended attributes of `path` (not following a link), or an errno value.
int ListAttributes(const std::string& path, std::vector<std::string>& names) {
    names.clear();
    for (;;) {
        const ssize_t size = ::llistxattr(path.c_str(), nullptr, 0);
        if (size < 0) return errno == ENOTSUP ? 0 : errno;
        if (size == 0) return 0;
        std::string list(static_cast<std::size_t>(size), '\0');
        const ssize_t got = ::llistxattr(path.c_str(), list.data(), list.size());
        if (got < 0 && errno == ERANGE) continue;  // grew meanwhile
        if (got < 0) return errno;
        for (std::size_t pos = 0; pos < static_cast<std::size_t>(got);) {
            const std::size_t end = list.find('\0', pos);
            names.push_back(list.substr(pos, end - pos));
            pos = end == std::string::npos ? list.size() : end + 1;
        }
        return 0;
    }
}

int ReadAttribute(const std::string& path, const std::string& name, std::string& value) {
    for (;;) {
        const ssize_t size = ::lgetxattr(path.c_str(), name.c_str(), nullptr, 0);
        if (size < 0) return errno;
        value.assign(static_cast<std::size_t>(size), '\0');
        const ssize_t got = ::lgetxattr(path.c_str(), name.c_str(), value.data(), value.size());
        if (got < 0 && errno == ERANGE) continue;
        if (got < 0) return errno;
        value.resize(static_cast<std::size_t>(got));
        return 0;
    }
}

// The kernel's rule for links (fs.protected_symlinks), kept by a save that follows links itself:
// in a sticky folder everyone may write, a link is followed only when it belongs to the folder's
// owner or to us. Another user's link there may point anywhere.
bool MayFollowLink(const std::string& link, const struct stat& st) {
    struct stat folder {};
    if (::stat(FolderOf(link).c_str(), &folder) != 0) return true;  // the lstat of the link saw it
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || st.st_uid == folder.st_uid || st.st_uid == ::geteuid();
}

}  // namespace

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int ResolveLinks(const std::string& path, std::string& target) {
    target = path;
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(st.st_mode)) return 0;
        if (!MayFollowLink(target, st)) return EACCES;
        std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        for (;;) {
            const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
            if (n < 0) return errno;
            if (static_cast<std::size_t>(n) < link.size()) {
                link.resize(static_cast<std::size_t>(n));
                break;
            }
            link.resize(link.size() * 2);
        }
        if (link.empty()) return ENOENT;
        if (link.front() == '/') {
            target = link;
        } else {
            const std::size_t slash = target.rfind('/');
            target = slash == std::string::npos ? link : target.substr(0, slash + 1) + link;
        }
    }
    return ELOOP;
}

std::string TemporaryPrefix(const std::string& target) {
    std::string base = BaseNameOf(target);
    if (base.size() > 200) base.resize(200);  // keep within NAME_MAX with the suffix
    return FolderOf(target) + "/." + base + ".parlex-";
}

std::string BackupPrefix(const std::string& target) { return TemporaryPrefix(target) + "backup-"; }

std::string RandomName(const std::string& prefix) {
    static const char kLetters[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits)) {
        // No entropy yet (early boot): the clock and the process still make clashes rare,
        // and a clash is only a retry.
        static thread_local std::uint64_t counter = 0;
        bits = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
               (static_cast<std::uint64_t>(::getpid()) << 40) ^ (++counter * 0x9E3779B97F4A7C15ULL);
    }
    std::string name = prefix;
    for (std::size_t i = 0; i < kRandomLetters; ++i, bits /= 36) name.push_back(kLetters[bits % 36]);
    return name;
}

int CreateLockedFile(const std::string& prefix, mode_t mode, std::string& name, int* fd) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = RandomName(prefix);
        int opened;
        do {
            opened = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        } while (opened < 0 && errno == EINTR);
        if (opened < 0 && errno == EEXIST) continue;
        if (opened < 0) return errno;
        int locked;
        do {
            locked = ::flock(opened, LOCK_EX);
        } while (locked != 0 && errno == EINTR);
        struct stat st {};
        // Between the creation and the lock, a save cleaning up may have taken the file for a
        // killed one's and removed it; then this one is not ours to use.
        if (locked == 0 && ::fstat(opened, &st) == 0 && st.st_nlink > 0) {
            *fd = opened;
            return 0;
        }
        ::close(opened);
    }
    return EEXIST;
}

bool IsRandomName(std::string_view name, std::string_view prefix) {
    return name.size() == prefix.size() + kRandomLetters && name.starts_with(prefix) &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(), IsNameLetter);
}

void RemoveStaleFiles(const std::string& prefix) {
    const std::string folder = FolderOf(prefix);
    const std::string namePrefix = BaseNameOf(prefix);
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return;
    DIR* dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsRandomName(entry->d_name, namePrefix)) continue;
        const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) continue;
        struct stat held {}, named {};
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == held.st_ino &&
            named.st_dev == held.st_dev)
            (void)::unlinkat(dirFd, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

bool NewFileCanBeTheOld(const struct stat& st, const struct stat& folder) {
    if (st.st_nlink > 1) return false;
    if (::geteuid() == 0) return true;
    // Only root may give a file to another user; its owner may give it a group of its own.
    if (st.st_uid != ::geteuid() || !InOurGroups(st.st_gid)) return false;
    // In a sticky folder only the file's or the folder's owner may rename over the file.
    return !(folder.st_mode & S_ISVTX) || st.st_uid == ::geteuid() || folder.st_uid == ::geteuid();
}

Carried CarryOver(int fd, const std::string& from, const struct stat& st, int* error) {
    if ((st.st_uid != ::geteuid() || st.st_gid != ::getegid()) && ::fchown(fd, st.st_uid, st.st_gid) != 0)
        return Carried::CannotKeep;
    std::vector<std::string> names;
    if (ListAttributes(from, names) != 0) return Carried::CannotKeep;
    std::string value;
    for (const std::string& name : names) {
        if (ReadAttribute(from, name, value) != 0) return Carried::CannotKeep;
        if (::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0) return Carried::CannotKeep;
    }
    // A default ACL of the folder gave the new file an ACL the old one did not have.
    if (std::find(names.begin(), names.end(), kAclName) == names.end() && ::fremovexattr(fd, kAclName) != 0 &&
        errno != ENODATA && errno != ENOTSUP)
        return Carried::CannotKeep;
    // After the ACL, whose mask entry the group bits of the mode then set: the old file's
    // group bits were its mask too.
    if (::fchmod(fd, st.st_mode & 07777) != 0) {
        *error = errno;
        return Carried::Failed;
    }
    return Carried::Kept;
}

int WriteAt(int fd, std::string_view bytes, off_t offset) {
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(n));
        offset += n;
    }
    return 0;
}

int CopyBytes(int from, int to, off_t size) {
    constexpr std::size_t kPieceSize = 1 << 20;
    const std::unique_ptr<char[]> piece(new char[kPieceSize]);
    for (off_t offset = 0; offset < size;) {
        const std::size_t want = static_cast<std::size_t>(std::min<off_t>(size - offset, kPieceSize));
        const ssize_t n = ::pread(from, piece.get(), want, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;  // shorter than it was
        if (const int error = WriteAt(to, std::string_view(piece.get(), static_cast<std::size_t>(n)), offset))
            return error;
        offset += n;
    }
    return 0;
}

void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

}  // namespace parlex::detail
