/*
 * Packs what was read of one piece into a single byte string and unpacks such strings into
 * translation units. The writer reserves the head, appends units as they come, holds the hashes
 * back and fills in the head last. The taker copies or receives payloads into blocks it shares
 * with the units' owner, since the units it adds are views into them. Numbers travel as raw
 * memory, so both ends must agree on the layout.
 */
#include "po_piece_frames.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "huge_pages.h"

namespace parlex::exchange {
namespace {

// Copied as raw bytes up to and including the fuzzy byte, 4 + 4 + 1 = 9, so adding or reordering
// fields changes the frame.
struct UnitHead {
    std::uint32_t keyBytes;
    std::uint32_t translationBytes;
    std::uint8_t fuzzy;
};
constexpr std::size_t kUnitHeadBytes = 9;  // without the padding

template <class T>
void AppendRaw(std::string& out, const T& value, std::size_t bytes = sizeof(T)) {
    out.append(reinterpret_cast<const char*>(&value), bytes);
}

}  // namespace

FrameWriter::FrameWriter(std::size_t piece, std::string& out) : out_(out) {
    head_.piece = piece;
    head_.ok = 1;
    out_.assign(sizeof head_, '\0');  // the head, written by Finish
}

bool FrameWriter::AddUnit(const TranslationUnit& unit) {
    constexpr std::size_t kLongest = std::numeric_limits<std::uint32_t>::max();
    if (unit.key.size() > kLongest || unit.translation.size() > kLongest) return false;
    const UnitHead head{static_cast<std::uint32_t>(unit.key.size()), static_cast<std::uint32_t>(unit.translation.size()),
                        unit.fuzzy};
    AppendRaw(out_, head, kUnitHeadBytes);
    out_ += unit.key;
    out_ += unit.translation;
    ++head_.units;
    return true;
}

void FrameWriter::Finish(std::size_t keyless) {
    // The hashes go behind the units, where the taker finds them by counting back from the
    // payload's end.
    out_.append(reinterpret_cast<const char*>(hashes_.data()), hashes_.size() * sizeof(std::uint64_t));
    head_.hashes = hashes_.size();
    head_.keyless = keyless;
    head_.payloadBytes = out_.size() - sizeof head_;
    std::memcpy(out_.data(), &head_, sizeof head_);
}

void FrameWriter::Refusal(std::size_t piece, std::string& out) {
    FrameHead head;
    // The other fields keep their defaults, so ok and payloadBytes are 0 and the frame is the head
    // alone.
    head.piece = piece;
    out.clear();
    AppendRaw(out, head);
}

Frame FrameFromBytes(std::string_view bytes, FrameTaker& taker) {
    Frame frame;
    if (bytes.size() < sizeof frame.head) return frame;
    std::memcpy(&frame.head, bytes.data(), sizeof frame.head);
    bytes.remove_prefix(sizeof frame.head);
    // An empty Frame has ok 0, which Take refuses.
    if (bytes.size() != frame.head.payloadBytes) return Frame();
    frame.payload = taker.Room(bytes.size());
    if (!bytes.empty()) std::memcpy(frame.payload, bytes.data(), bytes.size());  // an empty Room may be null
    return frame;
}

bool FrameStands(std::string_view bytes) {
    FrameHead head;
    if (bytes.size() < sizeof head) return false;
    std::memcpy(&head, bytes.data(), sizeof head);
    return head.ok == 1;
}

FrameTaker::FrameTaker(TranslationUnits& out)
    : out_(out), kept_(std::make_shared<std::vector<std::unique_ptr<char[]>>>()), slots_(1 << 16, 0) {
    out_.Hold(kept_);
}

bool FrameTaker::Take(const Frame& frame) {
    const FrameHead& head = frame.head;
    if (head.ok != 1 || (head.payloadBytes > 0 && !frame.payload)) return false;
    std::string_view payload(frame.payload, head.payloadBytes);
    // Dividing the size, not multiplying the count, keeps a huge count from wrapping past this
    // check.
    if (payload.size() / sizeof(std::uint64_t) < head.hashes) return false;
    const std::string_view hashes = payload.substr(payload.size() - head.hashes * sizeof(std::uint64_t));
    payload.remove_suffix(hashes.size());
    for (std::uint64_t i = 0; i < head.hashes; ++i) {
        std::uint64_t hash;
        std::memcpy(&hash, hashes.data() + i * sizeof hash, sizeof hash);
        // A hash repeated within this same frame fails here too.
        if (!Insert(hash)) return false;
    }
    for (std::uint64_t i = 0; i < head.units; ++i) {
        UnitHead unit;
        if (payload.size() < kUnitHeadBytes) return false;
        std::memcpy(&unit, payload.data(), kUnitHeadBytes);
        payload.remove_prefix(kUnitHeadBytes);
        if (payload.size() < std::size_t{unit.keyBytes} + unit.translationBytes) return false;
        out_.Add({payload.substr(0, unit.keyBytes), payload.substr(unit.keyBytes, unit.translationBytes),
                  unit.fuzzy != 0});
        payload.remove_prefix(std::size_t{unit.keyBytes} + unit.translationBytes);
    }
    // Bytes left over mean that the counts in the head do not match the payload.
    if (!payload.empty()) return false;
    for (std::uint64_t i = 0; i < head.keyless; ++i) out_.CountKeyless();
    return true;
}

char* FrameTaker::Room(std::size_t bytes) {
    constexpr std::size_t kBlockBytes = std::size_t{16} << 20;
    // What is left of the old block is given up. A payload over 16 MiB gets a block of its own
    // size; earlier blocks stay where they are, so views into them hold.
    if (bytes > static_cast<std::size_t>(roomEnd_ - room_)) {
        const std::size_t size = std::max(bytes, kBlockBytes);
        kept_->push_back(std::make_unique_for_overwrite<char[]>(size));
        room_ = kept_->back().get();
        roomEnd_ = room_ + size;
        parlex::detail::AdviseHugePages(room_, size);
    }
    char* const room = room_;
    room_ += bytes;
    return room;
}

bool FrameTaker::Insert(std::uint64_t hash) {
    // Kept at most half full, so a probe always meets a free slot: with 65536 slots, the 32769th
    // hash doubles the table. The nested inserts then fill at most a quarter and cannot grow it
    // again.
    if (2 * (filled_ + 1) > slots_.size()) {
        std::vector<std::uint64_t> old(2 * slots_.size(), 0);
        old.swap(slots_);
        filled_ = 0;
        for (const std::uint64_t kept : old)
            if (kept != 0) Insert(kept);
    }
    // Since 0 marks a free slot, hashes 0 and 1 count as the same.
    if (hash == 0) hash = 1;
    // Works as a remainder only while the table size is a power of two.
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        if (slots_[at] == hash) return false;
        if (slots_[at] == 0) {
            slots_[at] = hash;
            ++filled_;
            return true;
        }
    }
}

}  // namespace parlex::exchange
