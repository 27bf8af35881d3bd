#include "posix_file.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <unistd.h>

#include "huge_pages.h"

namespace parlex::detail {

std::string SystemReason(int error) {
    if (error == IoResult::kNotRegularFile) return "Not a regular file";
    if (error == IoResult::kChangedMeanwhile) return "it was changed by another program while it was being saved";
    char buffer[256];
    // GNU strerror_r returns a pointer to the text (possibly not into `buffer`).
    const char* text = strerror_r(error, buffer, sizeof buffer);
    return text ? std::string(text) : std::string("error ") + std::to_string(error);
}

IoResult ReadFailure(const std::string& path, int error) {
    return IoResult::Failure("cannot read " + path, error, SystemReason(error));
}

namespace {

constexpr std::size_t kMaxBytes = std::numeric_limits<std::uint32_t>::max();

// Opens `path` for reading and takes its fstat data: 0 with the descriptor in `*fd`, or an
// error code with nothing left open. A folder and a regular file over kMaxBytes are refused;
// with `regularOnly` anything else but a regular file too, before it is opened: opening a
// FIFO waits for a writer, and a device may never end.
int OpenForReading(const char* path, int* fd, struct stat* st, bool regularOnly) {
    if (regularOnly) {
        if (::stat(path, st) != 0) return errno;
        if (S_ISDIR(st->st_mode)) return EISDIR;
        if (!S_ISREG(st->st_mode)) return IoResult::kNotRegularFile;
    }
    int opened;
    do {
        // Non-blocking, so a FIFO put in the file's place after the test above cannot block.
        opened = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | (regularOnly ? O_NONBLOCK : 0));
    } while (opened < 0 && errno == EINTR);
    if (opened < 0) return errno;

    int error = 0;
    if (::fstat(opened, st) != 0) error = errno;
    else if (S_ISDIR(st->st_mode)) error = EISDIR;
    else if (regularOnly && !S_ISREG(st->st_mode)) error = IoResult::kNotRegularFile;
    else if (S_ISREG(st->st_mode) && static_cast<std::uint64_t>(st->st_size) > kMaxBytes) error = EFBIG;
    if (error != 0) {
        ::close(opened);
        return error;
    }
    *fd = opened;
    return 0;
}

// read(2), retried when interrupted.
ssize_t ReadRetrying(int fd, char* buffer, std::size_t size) {
    ssize_t n;
    do {
        n = ::read(fd, buffer, size);
    } while (n < 0 && errno == EINTR);
    return n;
}

int ReadWhole(const char* path, std::string& out, struct stat* info, bool regularOnly) {
    out.clear();
    int fd = -1;
    struct stat st {};
    if (const int error = OpenForReading(path, &fd, &st, regularOnly)) return error;

    // A regular file gets a buffer of its size, advised for huge pages before its first byte is
    // written. The bytes come in pieces through a small reused buffer and are appended, so the
    // big buffer is written once, never zero-filled first. Appending still copes with a file
    // that grows or shrinks meanwhile, and with files whose size fstat does not know.
    // Reading parlex-bench's million-entry pair (81 + 49 MB) this way took 31-38 ms against 92-101
    // ms for a zero-filled, advised buffer and 158-174 ms for a zero-filled one of 4 KiB pages
    // (timed by hand, best of 5, load about 3 on 15 cores).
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
    if (info) *info = st;
    return 0;
}

}  // namespace

int ReadWholeFile(const char* path, std::string& out, struct stat* info) {
    return ReadWhole(path, out, info, false);
}

int ReadRegularFile(const char* path, std::string& out, struct stat* info) {
    return ReadWhole(path, out, info, true);
}

int StreamWholeFile(const char* path, const std::function<void(std::string_view)>& onBytes, struct stat* info) {
    int fd = -1;
    struct stat st {};
    if (const int error = OpenForReading(path, &fd, &st, true)) return error;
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
    if (error == 0 && info) *info = st;
    return error;
}

}  // namespace parlex::detail
