// The POSIX side of platform.h, but for the reads (posix_file.cpp).
#include "platform.h"

#include <ctime>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "posix_file.h"
#include "replace_file_parts.h"

namespace parlex::detail {

FileStatus StatusFromStat(const struct stat& st) {
    FileStatus status;
    status.kind = S_ISREG(st.st_mode)   ? FileStatus::Kind::Regular
                  : S_ISDIR(st.st_mode) ? FileStatus::Kind::Folder
                                        : FileStatus::Kind::Other;
    status.device = static_cast<std::uint64_t>(st.st_dev);
    status.fileId = static_cast<std::uint64_t>(st.st_ino);
    status.size = static_cast<std::uint64_t>(st.st_size);
    // Seconds are widened to 64 bits before the multiplication; 1 s and 5 ns give 1000000005.
    status.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    status.links = static_cast<std::uint64_t>(st.st_nlink);
    return status;
}

int StatusOf(const char* path, FileStatus* status) {
    struct stat st {};
    if (::stat(path, &st) != 0) return errno;
    *status = StatusFromStat(st);
    return 0;
}

namespace {

// Serves calls that take only a descriptor and return 0 on success; an interrupted one is
// repeated, any other failure comes back as its errno value.
int RetryOnInterrupt(int (*call)(int), int fd) {
    int result;
    do {
        result = call(fd);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

}  // namespace

int CreateForAppending(const char* path, AppendHandle* handle) {
    int fd;
    do {
        // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link. The
        // mode given here applies only to a file this call creates, hence the check of st_mode
        // below.
        fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return errno;
    struct stat st {};
    int error = 0;
    if (::fstat(fd, &st) != 0) error = errno;
    else if (!S_ISREG(st.st_mode)) error = IoResult::kNotRegularFile;  // not ours: left as it is
    // An older file keeps its mode through O_TRUNC.
    else if ((st.st_mode & 07777) != 0600 && ::fchmod(fd, 0600) != 0) error = errno;
    if (error != 0) {
        ::close(fd);
        // The code was saved before the close, which may set errno itself. The handle is left
        // unset on every failure.
        return error;
    }
    *handle = fd;
    return 0;
}

int AppendAll(AppendHandle handle, std::string_view bytes) {
    const int fd = static_cast<int>(handle);
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        // A write that takes nothing without an error would otherwise repeat this loop forever.
        if (n == 0) return EIO;
        // A write may take only part of the bytes, so the loop goes on with the rest. After an
        // error, the part already written stays in the file.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

int CutTo(AppendHandle handle, std::uint64_t size) {
    const int fd = static_cast<int>(handle);
    const auto whole = static_cast<off_t>(size);
    if (::ftruncate(fd, whole) != 0) return errno;
    // Truncating does not move the file offset. After 100 bytes cut to 60, an append without this
    // seek would start at 100 and leave 40 zero bytes in between.
    return ::lseek(fd, whole, SEEK_SET) == whole ? 0 : errno;
}

int SyncAppended(AppendHandle handle) { return RetryOnInterrupt(::fdatasync, static_cast<int>(handle)); }

int SyncFolderOf(const std::string& path) {
    // A folder we may not open cannot be synced by us at all; only its failed sync counts.
    const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return 0;
    const int error = RetryOnInterrupt(::fsync, folder);
    ::close(folder);
    return error;
}

void CloseAppended(AppendHandle handle) { ::close(static_cast<int>(handle)); }

void RemoveFile(const char* path) { (void)::unlink(path); }

int WriteTemporaryFile(std::string_view bytes, std::string& path) {
    const char* folder = std::getenv("TMPDIR");
    // A TMPDIR that is unset, empty or relative is passed over for /tmp, so the path given back is
    // always absolute.
    path = std::string(folder && folder[0] == '/' ? folder : "/tmp") + "/parlex-XXXXXX";
    // The X's are replaced inside path itself, which is how the caller gets the final name.
    const int fd = ::mkostemp(path.data(), O_CLOEXEC);  // mode 0600
    if (fd < 0) return errno;
    int error = AppendAll(fd, bytes);
    // A close can report a late write error; it counts only when no earlier error was found.
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) ::unlink(path.c_str());
    return error;
}

std::string UtcNowText(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[64];
    // strftime returns 0 when the text and its terminator do not fit in 64 bytes, and the result
    // is then empty.
    return std::string(text, std::strftime(text, sizeof text, format, &utc));
}

}  // namespace parlex::detail
