/*
 * Encodes, parses and appends the parts of a crash journal. On the way out, a batch of records is
 * measured, encoded into one buffer of exactly that size and handed over as one append. On the way
 * in, a Cursor walks the bytes, and the header and each record must pass their checksum before
 * they are returned. The Put calls and the Cursor reads must therefore keep the same field order.
 * JournalWriter tracks in size_ where the last whole batch ends, the point a failed append is cut
 * back to, and in brokenError_ the error after which it refuses further work.
 */
#include "journal.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <unordered_set>
#include <utility>

#include "platform.h"
#include "translation_table.h"

namespace parlex {

namespace {

// The version is part of the compared bytes, so ParseHeader refuses another version just as it
// refuses a foreign file.
constexpr std::string_view kMagic = "parlex-journal 1\n";
constexpr int kChecksumSize = 4;

// ---------------------------------------------------------------------------------------
// CRC-32C (Castagnoli), eight bytes per step. It finds every error burst of up to 32 bits,
// and its value for a run of zero bytes is not zero, so a tail of zeros left by a power loss
// never passes for a record.

using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

// Table 0 holds the CRC step of a single byte; table k holds that of the same byte followed by k
// zero bytes, which lets Crc32c combine eight independent lookups by XOR.
constexpr CrcTables MakeCrcTables() {
    CrcTables tables{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t crc = i;
        // The subtraction turns the low bit into a mask: 1 becomes all ones and applies the
        // polynomial, 0 leaves only the shift.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0x82F63B78u & (0u - (crc & 1u)));
        tables[0][i] = crc;
    }
    for (std::size_t k = 1; k < 8; ++k)
        for (std::size_t i = 0; i < 256; ++i)
            tables[k][i] = (tables[k - 1][i] >> 8) ^ tables[0][tables[k - 1][i] & 0xFF];
    return tables;
}
constexpr CrcTables kCrcTables = MakeCrcTables();

// Built by shifts, so the value is little-endian on any host and p needs no alignment.
std::uint32_t Load32(const unsigned char* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

std::uint32_t Crc32c(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t n = bytes.size();
    std::uint32_t crc = ~0u;
    const CrcTables& t = kCrcTables;
    for (; n >= 8; p += 8, n -= 8) {
        // The running CRC enters through the first four bytes only. The first byte has seven more
        // behind it in the step and so uses table 7; the last one uses table 0.
        const std::uint32_t lo = Load32(p) ^ crc;
        const std::uint32_t hi = Load32(p + 4);
        crc = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^
              t[3][hi & 0xFF] ^ t[2][(hi >> 8) & 0xFF] ^ t[1][(hi >> 16) & 0xFF] ^ t[0][hi >> 24];
    }
    // Takes the 0 to 7 bytes left over: 19 bytes are two steps of eight and three rounds here.
    for (; n > 0; ++p, --n) crc = t[0][(crc ^ *p) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// ---------------------------------------------------------------------------------------
// Encoding, into buffers sized beforehand, so that a batch of many records is built
// without regrowing; each Put returns the position after what it wrote.

std::size_t VarintSize(std::uint64_t value) {
    // Zero still takes one byte; 127 takes one and 128 two. This must agree with PutVarint, which
    // writes without a bounds check into space measured here.
    std::size_t size = 1;
    for (; value >= 0x80; value >>= 7) ++size;
    return size;
}

// Low seven bits go first, with the high bit set while more follow: 300 becomes 0xAC 0x02, as 300
// & 0x7F is 0x2C and 300 >> 7 is 2.
char* PutVarint(char* out, std::uint64_t value) {
    for (; value >= 0x80; value >>= 7) *out++ = static_cast<char>((value & 0x7F) | 0x80);
    *out++ = static_cast<char>(value);
    return out;
}

char* PutFixed(char* out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i, value >>= 8) *out++ = static_cast<char>(value & 0xFF);
    return out;
}

char* PutBytes(char* out, std::string_view bytes) {
    // An empty view may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!bytes.empty()) std::memcpy(out, bytes.data(), bytes.size());
    return out + bytes.size();
}

// Puts the checksum of the bytes from `start` up to `out`.
char* PutChecksum(const char* start, char* out) {
    return PutFixed(out, Crc32c(std::string_view(start, static_cast<std::size_t>(out - start))), kChecksumSize);
}

// For row 5, key "ok" and text "abc" this is 3 length bytes, 5 content bytes and 4 of checksum, 12
// in all. A field added to PutRecord must be counted here too, or the writes run past the buffer.
std::size_t EncodedSize(const JournalRecord& record) {
    return VarintSize(static_cast<std::uint64_t>(record.row)) + VarintSize(record.key.size()) +
           VarintSize(record.text.size()) + record.key.size() + record.text.size() + kChecksumSize;
}

// Writes the EncodedSize(record) bytes of `record` at `out`.
char* PutRecord(char* out, const JournalRecord& record) {
    const char* start = out;
    out = PutVarint(out, static_cast<std::uint64_t>(record.row));
    out = PutVarint(out, record.key.size());
    out = PutVarint(out, record.text.size());
    out = PutBytes(out, record.key);
    out = PutBytes(out, record.text);
    return PutChecksum(start, out);
}

// The bytes of `records`, one after another.
std::string EncodeRecords(const JournalRecord* records, std::size_t count) {
    std::size_t total = 0;
    for (std::size_t i = 0; i < count; ++i) total += EncodedSize(records[i]);
    std::string bytes(total, '\0');
    char* out = bytes.data();
    for (std::size_t i = 0; i < count; ++i) out = PutRecord(out, records[i]);
    return bytes;
}

// ---------------------------------------------------------------------------------------
// Decoding: each read fails, consuming nothing useful, when the bytes run out.

class Cursor {
public:
    explicit Cursor(std::string_view bytes) : bytes_(bytes) {}
    std::size_t position() const { return position_; }
    bool AtEnd() const { return position_ == bytes_.size(); }
    std::string_view Since(std::size_t start) const { return bytes_.substr(start, position_ - start); }

    bool Fixed(int size, std::uint64_t& value) {
        // position_ never passes the end, so the subtraction cannot wrap.
        if (bytes_.size() - position_ < static_cast<std::size_t>(size)) return false;
        value = 0;
        for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes_[position_ + i]);
        position_ += static_cast<std::size_t>(size);
        return true;
    }
    bool Varint(std::uint64_t& value) {
        value = 0;
        for (int shift = 0; shift < 64 && position_ < bytes_.size(); shift += 7) {
            const auto byte = static_cast<unsigned char>(bytes_[position_++]);
            // The tenth byte lands at bit 63, where only one bit is left; a larger value would
            // overflow 64 bits.
            if (shift == 63 && byte > 1) return false;
            value |= std::uint64_t{byte & 0x7Fu} << shift;
            if (byte < 0x80) return true;
        }
        // Reached when the bytes end before a byte without the continuation bit.
        return false;
    }
    bool Bytes(std::uint64_t size, std::string_view& out) {
        // Compared with the bytes left, in 64 bits and before the cast, so a garbled huge length
        // fails instead of wrapping around.
        if (bytes_.size() - position_ < size) return false;
        out = bytes_.substr(position_, static_cast<std::size_t>(size));
        position_ += static_cast<std::size_t>(size);
        return true;
    }
    // Reads a checksum and compares it with that of the bytes from `start` up to it.
    bool Checksum(std::size_t start) {
        const std::uint32_t expected = Crc32c(Since(start));
        std::uint64_t stored = 0;
        return Fixed(kChecksumSize, stored) && stored == expected;
    }

private:
    std::string_view bytes_;
    std::size_t position_ = 0;
};

std::optional<JournalFile> ParseHeader(Cursor& cursor) {
    JournalFile file;
    std::string_view magic, path;
    std::uint64_t column = 0, pathSize = 0;
    if (!cursor.Bytes(kMagic.size(), magic) || magic != kMagic) return std::nullopt;
    // The checksum covers everything from byte 0, magic included, so the cursor must be at the
    // start of the part when it is passed in.
    if (!cursor.Fixed(1, column) || !cursor.Fixed(8, file.size) || !cursor.Fixed(8, file.hash) ||
        !cursor.Varint(pathSize) || !cursor.Bytes(pathSize, path) || !cursor.Checksum(0))
        return std::nullopt;
    if (column != SourceColumn && column != DestinationColumn) return std::nullopt;
    file.column = static_cast<int>(column);
    file.path = path;
    return file;
}

std::optional<JournalRecord> ParseRecord(Cursor& cursor) {
    const std::size_t start = cursor.position();
    std::uint64_t row = 0, keySize = 0, textSize = 0;
    std::string_view key, text;
    // The row is checked against INT_MAX before it is narrowed to int. Seven zero bytes would read
    // as row 0 with empty key and text, and only the checksum turns them away.
    if (!cursor.Varint(row) || !cursor.Varint(keySize) || !cursor.Varint(textSize) || row > INT_MAX ||
        !cursor.Bytes(keySize, key) || !cursor.Bytes(textSize, text) || !cursor.Checksum(start))
        return std::nullopt;
    // Key and text are copied out, because the views point into the caller's buffer, which
    // ReadJournal drops on return.
    return JournalRecord{static_cast<int>(row), std::string(key), std::string(text)};
}

// ---------------------------------------------------------------------------------------
// Files.

IoResult WriteFailure(const std::string& path, const std::string& reason) {
    return IoResult::Failure("cannot write the journal " + path + "\n" + reason);
}

}  // namespace

std::string EncodeJournalHeader(const JournalFile& file) {
    // The 1 is the column byte and the 16 are the file size and hash, 8 bytes each.
    std::string bytes(kMagic.size() + 1 + 16 + VarintSize(file.path.size()) + file.path.size() + kChecksumSize, '\0');
    char* out = PutBytes(bytes.data(), kMagic);
    // Any other column is written as 0, which no reader takes for a part.
    const bool textColumn = file.column == SourceColumn || file.column == DestinationColumn;
    out = PutFixed(out, textColumn ? static_cast<std::uint64_t>(file.column) : 0, 1);
    out = PutFixed(out, file.size, 8);
    out = PutFixed(out, file.hash, 8);
    out = PutVarint(out, file.path.size());
    out = PutBytes(out, file.path);
    PutChecksum(bytes.data(), out);
    return bytes;
}

std::string EncodeJournalRecord(const JournalRecord& record) { return EncodeRecords(&record, 1); }

std::optional<JournalContents> ParseJournal(std::string_view bytes) {
    Cursor cursor(bytes);
    std::optional<JournalFile> file = ParseHeader(cursor);
    if (!file) return std::nullopt;
    JournalContents contents;
    contents.file = std::move(*file);
    // A part that ends right after its header is whole: no records and no torn tail.
    while (!cursor.AtEnd()) {
        std::optional<JournalRecord> record = ParseRecord(cursor);
        if (!record) {
            // Records carry no marker to search for, so once one fails, the start of the next is
            // unknown.
            contents.tornTail = true;
            break;
        }
        contents.records.push_back(std::move(*record));
    }
    return contents;
}

std::optional<JournalContents> ReadJournal(const std::string& path) {
    std::string bytes;
    if (detail::ReadWholeFile(path.c_str(), bytes) != 0) return std::nullopt;
    return ParseJournal(bytes);
}

std::size_t CountJournalledEntries(const std::vector<JournalRecord>& records) {
    // The views point into `records`, which outlives the set, so no key is copied.
    std::unordered_set<std::string_view> keys;
    keys.reserve(records.size());
    for (const JournalRecord& record : records) keys.insert(record.key);
    return keys.size();
}

// ---------------------------------------------------------------------------------------
// JournalWriter.

JournalWriter::JournalWriter(std::string path, detail::AppendHandle fd, std::uint64_t size)
    : path_(std::move(path)), fd_(fd), size_(size) {}

// The source is left without a file: its destructor closes nothing, and its Append and Sync fail
// with EBADF.
JournalWriter::JournalWriter(JournalWriter&& other) noexcept
    : path_(std::move(other.path_)),
      fd_(std::exchange(other.fd_, detail::kNoFile)),
      size_(other.size_),
      brokenError_(other.brokenError_),
      folderSynced_(other.folderSynced_) {}

JournalWriter& JournalWriter::operator=(JournalWriter&& other) noexcept {
    if (this != &other) {
        // The part held so far is closed first, or its handle would be lost. Without the self
        // check above, this would close the very handle about to be taken over.
        Close();
        path_ = std::move(other.path_);
        fd_ = std::exchange(other.fd_, detail::kNoFile);
        size_ = other.size_;
        brokenError_ = other.brokenError_;
        folderSynced_ = other.folderSynced_;
    }
    return *this;
}

JournalWriter::~JournalWriter() { Close(); }

void JournalWriter::Close() {
    if (fd_ != detail::kNoFile) detail::CloseAppended(fd_);
    fd_ = detail::kNoFile;
}

IoResult JournalWriter::Fail(int error) { return WriteFailure(path_, detail::SystemReason(error)); }

std::variant<JournalWriter, IoResult> JournalWriter::Create(const std::string& path, const JournalFile& file) {
    // Checked before the file is opened, so a bad column does not truncate a part already at
    // `path`.
    if (file.column != SourceColumn && file.column != DestinationColumn)
        return WriteFailure(path, "column " + std::to_string(file.column) + " is not a text column");
    if (path.empty()) return WriteFailure(path, detail::SystemReason(ENOENT));
    detail::AppendHandle fd = detail::kNoFile;
    if (const int error = detail::CreateForAppending(path.c_str(), &fd))
        return WriteFailure(path, detail::SystemReason(error));
    const std::string header = EncodeJournalHeader(file);
    if (const int error = detail::AppendAll(fd, header)) {
        detail::CloseAppended(fd);
        detail::RemoveFile(path.c_str());
        return WriteFailure(path, detail::SystemReason(error));
    }
    // Starting at the header's size means that a failed first batch is cut back to a part with a
    // header and no records.
    return JournalWriter(path, fd, header.size());
}

IoResult JournalWriter::Append(const std::vector<JournalRecord>& records) {
    if (fd_ == detail::kNoFile) return Fail(EBADF);
    if (brokenError_ != 0) return Fail(brokenError_);
    // All rows are checked before anything is encoded, since a negative row would turn into a huge
    // unsigned varint that ParseRecord refuses, ending the part there.
    for (const JournalRecord& record : records)
        if (record.row < 0) return WriteFailure(path_, "row " + std::to_string(record.row) + " is negative");
    const std::string batch = EncodeRecords(records.data(), records.size());

    const int error = detail::AppendAll(fd_, batch);
    if (error == 0) {
        // Advanced only after the whole batch is written, so size_ stays a boundary between
        // records.
        size_ += batch.size();
        return {};
    }
    // A torn batch would end the part for a reader and hide every later batch: cut it off.
    if (detail::CutTo(fd_, size_) != 0) brokenError_ = error;
    return Fail(error);
}

IoResult JournalWriter::Sync() {
    if (fd_ == detail::kNoFile) return Fail(EBADF);
    if (brokenError_ != 0) return Fail(brokenError_);
    // After a failed fdatasync the kernel may have dropped the unwritten pages and a later
    // one would succeed without them: the part can no longer be trusted.
    if (const int error = detail::SyncAppended(fd_)) {
        brokenError_ = error;
        return Fail(error);
    }
    if (!folderSynced_) {
        // A failure here does not mark the part broken: folderSynced_ stays false and the next
        // Sync tries the folder again.
        if (const int error = detail::SyncFolderOf(path_)) return Fail(error);
        folderSynced_ = true;
    }
    return {};
}

void JournalWriter::Remove() {
    if (fd_ == detail::kNoFile) return;
    // Close resets fd_, so a second Remove returns early and cannot delete a newer file at the
    // same path.
    Close();
    detail::RemoveFile(path_.c_str());
}

}  // namespace parlex
