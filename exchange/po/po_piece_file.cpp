/*
 * Serves byte ranges and cuts of a PO file through one read-only descriptor. The constructor fixes
 * the size that later reads are clamped to; the search for a cut pulls ever larger windows through
 * Read and leaves the choice of the cut to the text scan of the same name.
 */
#include "po_piece_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "po_pieces.h"

namespace parlex::exchange {
namespace {

constexpr std::size_t kLongestScan = std::size_t{64} << 20;

}  // namespace

PieceFile::PieceFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    struct stat info {};
    if (fd_ >= 0 && (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd_);
        fd_ = -1;
    }
    size_ = static_cast<std::size_t>(info.st_size);
}

PieceFile::~PieceFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool PieceFile::Read(std::size_t at, std::size_t count, std::string& out) const {
    // Bytes appended after opening are not read. With a size of 100, 20 bytes asked for at 90
    // become 10, and at 100 or beyond the result is empty and still true.
    out.resize(at < size_ ? std::min(count, size_ - at) : 0);
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t got = ::pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(at + done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;  // cut short since it was opened
        done += static_cast<std::size_t>(got);
    }
    out.resize(done);
    return true;
}

std::size_t PieceFile::NextPieceStart(std::size_t from, std::size_t window) const {
    // The byte before `from` tells whether `from` starts a line.
    const std::size_t start = from > 0 ? from - 1 : 0;
    std::string bytes;
    for (; window <= kLongestScan; window *= 2) {
        if (!Read(start, window, bytes)) return std::string::npos;
        const bool toTheEnd = bytes.size() < window;
        // Whole lines only: the kind of a line cut off could change with its rest.
        std::string_view lines = bytes;
        // With no line feed in the window, npos + 1 wraps to 0, so no line is scanned and the
        // window doubles.
        if (!toTheEnd) lines = lines.substr(0, lines.rfind('\n') + 1);
        const std::size_t cut = exchange::NextPieceStart(lines, from - start);
        if (cut != std::string_view::npos) return start + cut;
        if (toTheEnd) break;
    }
    return std::string::npos;
}

}  // namespace parlex::exchange
