/*
 * Identifies a file by its status together with a hash of its bytes, and uses both to tell whether
 * it changed. The hasher takes bytes in pieces, runs whole 32-byte stripes through four lanes and
 * holds back the remainder until more bytes or the final value need it. A comparison goes from
 * cheap to costly: status fields first, and the contents are read only when those differ.
 */
#include "file_identity.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

#include "key_index.h"
#include "platform.h"

namespace parlex {

namespace {

constexpr std::uint64_t kPrime1 = 0x9E3779B97F4A7C15ULL;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4FULL;
constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9ULL;
constexpr std::uint64_t kPrime4 = 0xD6E8FEB86659FD93ULL;

// The copy lets p point at any offset of the caller's bytes, aligned or not.
std::uint64_t Word(const char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
    return v;
}

// One step of a lane: a bijection of the lane for each word, so no word is ever lost in it.
std::uint64_t Round(std::uint64_t lane, std::uint64_t word) {
    // Both multipliers are odd, so each multiplication can be undone modulo 2^64, as the addition
    // and the rotation can.
    return std::rotl(lane + word * kPrime2, 31) * kPrime1;
}

}  // namespace

ContentHasher::ContentHasher() : lanes_{kPrime1, kPrime2, kPrime3, kPrime4} {}

// Four independent accumulators keep four multiplications in flight, so hashing keeps up with
// reading and writing the bytes (every read and save hashes them). Bytes fed in pieces of
// any size give the value of the whole, as the file identity tests show.
void ContentHasher::AddStripes(const char* p, std::size_t stripes) {
    std::uint64_t a = lanes_[0], b = lanes_[1], c = lanes_[2], d = lanes_[3];
    for (; stripes > 0; --stripes, p += kStripe) {
        a = Round(a, Word(p));
        b = Round(b, Word(p + 8));
        c = Round(c, Word(p + 16));
        d = Round(d, Word(p + 24));
    }
    lanes_[0] = a;
    lanes_[1] = b;
    lanes_[2] = c;
    lanes_[3] = d;
}

void ContentHasher::Add(std::string_view bytes) {
    if (bytes.empty()) return;
    total_ += bytes.size();
    // Stripes start at fixed offsets of the whole, which is what makes any split alike.
    if (pendingSize_ > 0) {
        // With 20 bytes pending and 50 arriving, 12 complete the stripe; of the other 38, one
        // stripe is hashed at once and 6 bytes become pending.
        const std::size_t take = std::min(kStripe - pendingSize_, bytes.size());
        std::memcpy(pending_ + pendingSize_, bytes.data(), take);
        pendingSize_ += take;
        bytes.remove_prefix(take);
        if (pendingSize_ < kStripe) return;
        AddStripes(pending_, 1);
        pendingSize_ = 0;
    }
    const std::size_t stripes = bytes.size() / kStripe;
    AddStripes(bytes.data(), stripes);
    bytes.remove_prefix(stripes * kStripe);
    if (!bytes.empty()) std::memcpy(pending_, bytes.data(), bytes.size());
    // Always below kStripe here, which the next call's subtraction and the tail handling in Value
    // rely on.
    pendingSize_ = bytes.size();
}

std::uint64_t ContentHasher::Value() const {
    // The length takes part because the packed tail cannot show trailing zero bytes: "a" alone and
    // "a" with a zero byte after it give the same rest.
    std::uint64_t h = detail::MixBits(total_ + kPrime4);
    for (const std::uint64_t lane : lanes_) h = std::rotl(h ^ Round(0, lane), 27) * kPrime1 + kPrime3;
    std::size_t i = 0;
    // A tail of 29 bytes gives three words here and 5 bytes packed into rest. Nothing in the
    // hasher changes, so more bytes may be added after asking for a value.
    for (; i + 8 <= pendingSize_; i += 8) h = std::rotl(h ^ Round(0, Word(pending_ + i)), 27) * kPrime1 + kPrime3;
    if (i < pendingSize_) {
        std::uint64_t rest = 0;
        for (std::size_t j = 0; i + j < pendingSize_; ++j)
            rest |= static_cast<std::uint64_t>(static_cast<unsigned char>(pending_[i + j])) << (8 * j);
        h = std::rotl(h ^ Round(0, rest), 23) * kPrime1 + kPrime3;
    }
    return detail::MixBits(h);
}

std::uint64_t ContentHash(std::string_view bytes) {
    ContentHasher hasher;
    hasher.Add(bytes);
    return hasher.Value();
}

FileIdentity IdentityOf(const FileStatus& info, const ContentHasher& hashed) {
    FileIdentity identity;
    identity.exists = true;
    identity.device = info.device;
    identity.inode = info.fileId;
    // Counted from the hashed bytes, not taken from info, so size and hash describe the same
    // content even if the file grew while it was read.
    identity.size = hashed.Size();
    identity.modifiedNs = info.modifiedNs;
    identity.hash = hashed.Value();
    return identity;
}

FileIdentity IdentityOf(const FileStatus& info, std::string_view bytes) {
    ContentHasher hasher;
    hasher.Add(bytes);
    return IdentityOf(info, hasher);
}

IdentityRead IdentifyFile(const std::string& path) {
    ContentHasher hasher;
    FileStatus info;
    const int error =
        detail::StreamWholeFile(path.c_str(), [&](std::string_view piece) { hasher.Add(piece); }, &info);
    // A missing file is an answer, not a failure: the result is ok and exists stays false.
    if (error == ENOENT) return {};
    if (error != 0) return {detail::ReadFailure(path, error), {}};
    return {{}, IdentityOf(info, hasher)};
}

bool StatusMatches(const FileStatus& now, const FileIdentity& known) {
    return known.exists && now.device == known.device && now.fileId == known.inode && now.size == known.size &&
           now.modifiedNs == known.modifiedNs;
}

bool IsSameFile(const std::string& path, const FileIdentity& known) {
    FileStatus info;
    return known.exists && detail::StatusOf(path.c_str(), &info) == 0 && info.device == known.device &&
           info.fileId == known.inode;
}

bool FileChangedSince(const std::string& path, const FileIdentity& known) {
    FileStatus info;
    // Without a status, the file counts as unchanged only if it is missing now and was missing
    // before.
    if (const int error = detail::StatusOf(path.c_str(), &info)) return !(error == ENOENT && !known.exists);
    if (!known.exists) return true;
    if (StatusMatches(info, known)) return false;
    const IdentityRead now = IdentifyFile(path);
    // The file can still vanish after the status check above, and IdentifyFile then reports ok
    // with exists false.
    if (!now.result.ok() || !now.identity.exists) return true;
    return now.identity.size != known.size || now.identity.hash != known.hash;
}

}  // namespace parlex
