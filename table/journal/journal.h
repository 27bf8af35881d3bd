#pragma once
// The crash journal of one side of a window: the changes not yet saved, appended as the
// translator works, so that a killed window or a power loss loses none of them.
//
// One part per side (source column 1, destination column 2). A part is a header naming the
// file the side was loaded from or last saved to, then records of changed cells by key; never
// the whole table. The window chooses the folder, the names and the locking; it deletes a
// side's part after a clean save and restores leftover parts by loading the same files and
// applying the records in order.
//
// Format, version 1 (integers little-endian; varint = unsigned LEB128, at most 10 bytes):
//   header: "parlex-journal 1\n", column (1 byte), file size (8), file hash (8),
//           path length (varint), path bytes, CRC-32C of all header bytes before it (4)
//   record: row (varint), key length (varint), text length (varint), key bytes, text bytes,
//           CRC-32C of the record's bytes before it (4)
// Records follow one another to the end of the part. A record that does not fit in the bytes
// left or fails its checksum ends the part: it was torn by a crash mid-write or garbled.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "io_result.h"
#include "platform.h"

namespace parlex {

// What the journal knows of the file a side was loaded from or last saved to.
struct JournalFile {
    int column = 0;            // 1 source, 2 destination
    std::string path;          // as the file system takes it (bytes); may be empty
    std::uint64_t size = 0;    // of the file at that load/save
    std::uint64_t hash = 0;    // its content hash (the caller computes it)
    bool operator==(const JournalFile&) const = default;
};

// One change: after it, the cell (column, row) whose key is `key` holds `text`.
struct JournalRecord {
    int row = 0;  // 0 or more
    std::string key;
    std::string text;
    bool operator==(const JournalRecord&) const = default;
};

struct JournalContents {
    JournalFile file;
    std::vector<JournalRecord> records;  // in the order written; later ones win
    bool tornTail = false;               // the last record was cut off (a crash mid-write) and was dropped
};

// Parses one part. A part whose header is unreadable (not a journal, another version, cut
// inside the header, a bad header checksum, a column other than 1 or 2) gives nothing.
// Parsing stops at the first record that is cut off or fails its checksum: it and everything
// after it are dropped and tornTail is set. Binary-safe: keys and texts may hold any byte.
std::optional<JournalContents> ParseJournal(std::string_view bytes);
// The bytes of a part's header and of one record, as a part holds them; a part is a header
// followed by any number of records. A record's row must not be negative.
std::string EncodeJournalHeader(const JournalFile& file);
std::string EncodeJournalRecord(const JournalRecord& record);

// An open part, appended to as changes come. Each Append goes to the system at once
// (write(2)), so a killed process loses nothing already appended; Sync() makes the part
// durable against a power loss. Failure messages are "cannot write the journal <path>"
// with the system's reason on a second line.
class JournalWriter {
public:
    // Creates the part at `path` (or truncates the one there), mode 0600, and writes the
    // header. A symbolic link at `path` is not followed: it fails. On failure no part is left.
    // A column other than 1 or 2 fails.
    static std::variant<JournalWriter, IoResult> Create(const std::string& path, const JournalFile& file);

    JournalWriter(JournalWriter&& other) noexcept;
    JournalWriter& operator=(JournalWriter&& other) noexcept;
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;
    // Closes the part without deleting it: it is what a restore finds.
    ~JournalWriter();

    // Appends the batch in one write(2) (repeated only for a short write). A failed Append
    // takes the part back to where it was before the batch, so later batches still parse;
    // when even that fails, or a Sync has failed, every later Append and Sync fails too: the
    // part no longer holds what it should. A record with a negative row fails and writes none.
    IoResult Append(const std::vector<JournalRecord>& records);
    // fdatasync(2) of the part; the first one after Create also syncs the folder, so that
    // the new part's name survives a power loss.
    IoResult Sync();
    // Closes and deletes the part. Afterwards Append and Sync fail.
    void Remove();

    const std::string& path() const { return path_; }

private:
    JournalWriter(std::string path, detail::AppendHandle fd, std::uint64_t size);
    IoResult Fail(int error);
    void Close();

    std::string path_;
    detail::AppendHandle fd_ = detail::kNoFile;
    std::uint64_t size_ = 0;   // bytes of the part that are whole: header and whole batches
    int brokenError_ = 0;      // errno that made the part untrustworthy; 0 while it is sound
    bool folderSynced_ = false;
};

// Reads and parses the part at `path`; nothing when missing or unreadable as a journal.
std::optional<JournalContents> ReadJournal(const std::string& path);

// The entries `records` change: the records of one key, however many, are one entry.
std::size_t CountJournalledEntries(const std::vector<JournalRecord>& records);

}  // namespace parlex
