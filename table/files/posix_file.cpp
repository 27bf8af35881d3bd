#include "posix_file.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <unistd.h>

#include "huge_pages.h"
#include "input_file.h"
#include "save_backup.h"

namespace parlex::detail {

std::string SystemReason(int error) {
    if (error == IoResult::kNotRegularFile) return "Not a regular file";
    if (error == IoResult::kChangedMeanwhile) return "it was changed by another program while it was being saved";
    if (error == IoResult::kInterruptedSave) return "it was left half-written by an interrupted save";
    char buffer[256];
    // GNU strerror_r returns a pointer to the text (possibly not into `buffer`).
    const char* text = strerror_r(error, buffer, sizeof buffer);
    return text ? std::string(text) : std::string("error ") + std::to_string(error);
}

namespace {

constexpr std::size_t kMaxBytes = std::numeric_limits<std::uint32_t>::max();

// read(2), retried when interrupted.
ssize_t ReadRetrying(int fd, char* buffer, std::size_t size) {
    ssize_t n;
    do {
        n = ::read(fd, buffer, size);
    } while (n < 0 && errno == EINTR);
    return n;
}

}  // namespace

// The one door of every read: `path` is refused unless it is a regular file, before it is
// opened (opening a FIFO waits for a writer, and a device may never end), and what an
// interrupted in-place save left of it is mended before its first byte is read.
int OpenForReading(const char* path, int* fd, struct stat* st) {
    if (::stat(path, st) != 0) return errno;
    if (S_ISDIR(st->st_mode)) return EISDIR;
    if (!S_ISREG(st->st_mode)) return IoResult::kNotRegularFile;
    if (MendInterruptedSave(path) != 0) return IoResult::kInterruptedSave;
    int opened;
    do {
        // Non-blocking, so a FIFO put in the file's place after the test above cannot block.
        opened = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (opened < 0 && errno == EINTR);
    if (opened < 0) return errno;

    int error = 0;
    if (::fstat(opened, st) != 0) error = errno;
    else if (S_ISDIR(st->st_mode)) error = EISDIR;
    else if (!S_ISREG(st->st_mode)) error = IoResult::kNotRegularFile;
    else if (static_cast<std::uint64_t>(st->st_size) > kMaxBytes) error = EFBIG;
    if (error != 0) {
        ::close(opened);
        return error;
    }
    *fd = opened;
    return 0;
}


int ReadWholeFile(const char* path, std::string& out, FileStatus* info) {
    out.clear();
    int fd = -1;
    struct stat st {};
    if (const int error = OpenForReading(path, &fd, &st)) return error;

    // A regular file gets a buffer of its size, advised for huge pages before its first byte is
    // written. The bytes come in pieces through a small reused buffer and are appended, so the
    // big buffer is written once, never zero-filled first. Appending still copes with a file
    // that grows or shrinks meanwhile, and with files whose size fstat does not know.
    // That is about three times as fast as reading into a zero-filled buffer (parlex-bench's
    // read figure).
    const std::size_t size = S_ISREG(st.st_mode) && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
    std::string bytes;
    bytes.reserve(size > 0 ? size : 64 * 1024);
    AdviseHugePages(bytes.data(), bytes.capacity());
    constexpr std::size_t kPieceSize = 64 * 1024;
    const std::unique_ptr<char[]> piece(new char[kPieceSize]);
    int error = 0;
    for (;;) {
        const ssize_t n = ReadRetrying(fd, piece.get(), kPieceSize);
        if (n < 0) {
            error = errno;
            break;
        }
        if (n == 0) break;
        if (static_cast<std::size_t>(n) > kMaxBytes - bytes.size()) {
            error = EFBIG;
            break;
        }
        bytes.append(piece.get(), static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (error != 0) return error;
    if (bytes.size() < bytes.capacity() / 2) bytes.shrink_to_fit();
    out = std::move(bytes);
    if (info) *info = StatusFromStat(st);
    return 0;
}


int StreamWholeFile(const char* path, const std::function<void(std::string_view)>& onBytes, FileStatus* info) {
    int fd = -1;
    struct stat st {};
    if (const int error = OpenForReading(path, &fd, &st)) return error;
    constexpr std::size_t kPieceSize = 1 << 20;
    const std::unique_ptr<char[]> piece(new char[kPieceSize]);
    int error = 0;
    for (;;) {
        const ssize_t n = ReadRetrying(fd, piece.get(), kPieceSize);
        if (n < 0) error = errno;
        if (n <= 0) break;
        onBytes(std::string_view(piece.get(), static_cast<std::size_t>(n)));
    }
    ::close(fd);
    if (error == 0 && info) *info = StatusFromStat(st);
    return error;
}

}  // namespace parlex::detail

namespace parlex {

IoResult CheckInputFile(const std::string& path) {
    int fd = -1;
    struct stat st {};
    if (const int error = detail::OpenForReading(path.c_str(), &fd, &st)) return detail::ReadFailure(path, error);
    ::close(fd);
    return {};
}

}  // namespace parlex
