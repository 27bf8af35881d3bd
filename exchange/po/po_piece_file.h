#pragma once
// Internal to the PO reader: the file being read in pieces, its bytes read as they are needed.
// Read with pread, not mapped: a file cut short meanwhile (another program saving over it)
// then reads as fewer bytes, where a mapping would kill the reader with SIGBUS. The
// descriptor is shared by the forked children, and pread leaves its offset alone.

#include <cstddef>
#include <string>

namespace parlex::exchange {

class PieceFile {
public:
    explicit PieceFile(const std::string& path);  // ok() false when it cannot be opened
    ~PieceFile();
    PieceFile(const PieceFile&) = delete;
    PieceFile& operator=(const PieceFile&) = delete;

    bool ok() const { return fd_ >= 0; }
    std::size_t size() const { return size_; }  // when opened

    // Replaces `out` with bytes [at, at + count), fewer where the file ends sooner; false
    // when reading fails.
    bool Read(std::size_t at, std::size_t count, std::string& out) const;

    // NextPieceStart (po_pieces.h) over the file from `from`, read in windows from
    // `window` bytes on, doubled until one holds the cut; npos also when no cut comes
    // within 64 MiB (the rest then stays one piece) or reading fails.
    std::size_t NextPieceStart(std::size_t from, std::size_t window = 1 << 16) const;

private:
    int fd_ = -1;
    std::size_t size_ = 0;
};

}  // namespace parlex::exchange
