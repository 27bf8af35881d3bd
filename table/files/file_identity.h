#pragma once
// What a language file was when it was last read or written, so that a save can tell whether
// another program changed the file meanwhile.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include "io_result.h"
#include "platform.h"

namespace parlex {

struct FileIdentity {
    bool exists = false;          // false: there was no file (all other fields are then 0)
    // device and inode: FileStatus's device and fileId; size: of the bytes read or written
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modifiedNs = 0;  // FileStatus::modifiedNs
    std::uint64_t hash = 0;       // ContentHash of the bytes
    bool operator==(const FileIdentity&) const = default;
};

// A file as read: its bytes and the identity of exactly those bytes.
struct FileRead {
    IoResult result;        // on failure "cannot read PATH", with code and reason
    std::string bytes;      // empty when the read failed or there was no file
    FileIdentity identity;  // exists == false: the read failed or there was no file
};

// A file read for its identity only, its bytes gone elsewhere (into a table, into a hash).
struct IdentityRead {
    IoResult result;        // as FileRead's
    FileIdentity identity;  // as FileRead's
};

// A 64-bit hash of bytes, streaming: feeding the bytes in any split gives the same value as
// one call to ContentHash. Not cryptographic. The value is the same on every platform (words
// are read little-endian), so it may be stored.
class ContentHasher {
public:
    ContentHasher();
    void Add(std::string_view bytes);
    std::uint64_t Value() const;
    // Bytes added so far.
    std::uint64_t Size() const { return total_; }

private:
    static constexpr std::size_t kStripe = 32;  // four lanes of 8 bytes
    void AddStripes(const char* bytes, std::size_t stripes);

    std::uint64_t lanes_[4];
    char pending_[kStripe];  // the bytes of an unfinished stripe
    std::size_t pendingSize_ = 0;
    std::uint64_t total_ = 0;
};

std::uint64_t ContentHash(std::string_view bytes);

// The identity of a file whose status is `info` and whose bytes are `bytes` (or were fed
// to `hashed`). `info` should be taken before the bytes are read: a change meanwhile then
// shows as a later mtime, and FileChangedSince compares the bytes.
FileIdentity IdentityOf(const FileStatus& info, std::string_view bytes);
FileIdentity IdentityOf(const FileStatus& info, const ContentHasher& hashed);

// True when `now`, the status of a file, shows the very file `known` describes: same
// device, inode, size and modification time. The check a save makes just before it replaces
// a file, and the first one of FileChangedSince.
bool StatusMatches(const FileStatus& now, const FileIdentity& known);

// The identity of the file at `path` now (symbolic links followed); the file is read in
// pieces, never held whole. A missing file gives {exists=false} and ok. Only a regular file
// is read: anything else fails unopened ("Not a regular file"), so a FIFO cannot block. Other read failures
// give the reader's error message ("cannot read PATH\nREASON") and {exists=false}.
IdentityRead IdentifyFile(const std::string& path);

// True when the file at `path` no longer holds what `known` describes. Same device, inode,
// size and mtime: unchanged without reading. Otherwise the file is read and compared by size
// and hash, so a touch or a copy of equal bytes is not a change. A file that appeared,
// vanished or cannot be read counts as changed.
// Not seen: a rewrite to the same size within the file system's timestamp granularity of the
// moment `known` was taken, as the mtime then stays the same.
bool FileChangedSince(const std::string& path, const FileIdentity& known);

// True when `path` (symbolic links followed) names the file `known` describes, by device and
// inode, whatever its bytes are now: another spelling of the same file's path.
bool IsSameFile(const std::string& path, const FileIdentity& known);

}  // namespace parlex
