#include "posix_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <unistd.h>

namespace parlex::detail {

std::string SystemReason(int error) {
    char buffer[256];
    // GNU strerror_r returns a pointer to the text (possibly not into `buffer`).
    const char* text = strerror_r(error, buffer, sizeof buffer);
    return text ? std::string(text) : std::string("error ") + std::to_string(error);
}

int ReadWholeFile(const char* path, std::string& out, struct stat* info) {
    out.clear();
    constexpr std::size_t kMaxBytes = std::numeric_limits<std::uint32_t>::max();
    int fd;
    do {
        fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return errno;

    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        return EISDIR;
    }
    if (S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) > kMaxBytes) {
        ::close(fd);
        return EFBIG;
    }

    // A regular file is read into a buffer of its size; the loop still copes with a file
    // that grows or shrinks meanwhile, and with files whose size fstat does not know.
    std::size_t size = S_ISREG(st.st_mode) && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
    std::size_t capacity = size > 0 ? size : 64 * 1024;
    out.resize(capacity);
    std::size_t filled = 0;
    int error = 0;
    for (;;) {
        if (filled == capacity) {
            // Probe for more before growing, so an exactly-sized buffer is not doubled.
            char probe[4096];
            ssize_t n = ::read(fd, probe, sizeof probe);
            if (n < 0) {
                if (errno == EINTR) continue;
                error = errno;
                break;
            }
            if (n == 0) break;
            if (capacity >= kMaxBytes) {
                error = EFBIG;
                break;
            }
            capacity = std::min<std::size_t>(kMaxBytes, std::max<std::size_t>(capacity * 2, capacity + 4096));
            out.resize(capacity);
            std::memcpy(out.data() + filled, probe, static_cast<std::size_t>(n));
            filled += static_cast<std::size_t>(n);
            continue;
        }
        ssize_t n = ::read(fd, out.data() + filled, capacity - filled);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            break;
        }
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (error != 0) {
        std::string().swap(out);
        return error;
    }
    out.resize(filled);
    if (filled < capacity / 2) out.shrink_to_fit();
    if (info) *info = st;
    return 0;
}

}  // namespace parlex::detail
