#pragma once
// Internal to the PO reader: what a child sends back for each piece it read (a frame), and
// the taking of the frames into the file's units in file order.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "translation_units.h"

namespace parlex::exchange {

// A frame: this head, each unit as its two lengths (32 bits each), its fuzzy byte and its two
// texts, then `hashes` message hashes. `ok` 0 says the piece cannot stand for its part of the
// file, and nothing follows.
struct FrameHead {
    std::uint64_t payloadBytes = 0;
    std::uint64_t piece = 0;  // index in the file
    std::uint64_t ok = 0;
    std::uint64_t keyless = 0;
    std::uint64_t units = 0;
    std::uint64_t hashes = 0;
};

struct Frame {
    FrameHead head;
    char* payload = nullptr;  // head.payloadBytes, in the room of the FrameTaker it goes to
};

// Builds the frame of piece `piece` in `out`, whose room is kept from frame to frame: the
// hash of every message and the units, in any order.
class FrameWriter {
public:
    FrameWriter(std::size_t piece, std::string& out);
    void AddHash(std::uint64_t hash) { hashes_.push_back(hash); }
    // False (and nothing added) for a text too long for its length field.
    bool AddUnit(const TranslationUnit& unit);
    void Finish(std::size_t keyless);

    // The frame of a piece that cannot stand for its part.
    static void Refusal(std::size_t piece, std::string& out);

private:
    FrameHead head_;
    std::string& out_;
    std::vector<std::uint64_t> hashes_;
};

class FrameTaker;

// A frame as received, from its bytes, its payload copied into `taker`'s room.
Frame FrameFromBytes(std::string_view bytes, FrameTaker& taker);
// Whether a frame's bytes say that its piece stands for its part (FrameHead::ok), from its
// head alone.
bool FrameStands(std::string_view bytes);

// Takes frames, in file order, into the units of a TranslationUnits, which keeps their bytes.
class FrameTaker {
public:
    explicit FrameTaker(TranslationUnits& out);
    // False when the frame cannot stand for its part, is malformed, or holds a message hash
    // a frame taken before held too (the same message in two pieces, which the library would
    // have reported; two messages that only share a hash merely send the file to the whole
    // read). `out` is then unspecified.
    bool Take(const Frame& frame);

    // Room for the payload of a frame to come, kept with the units. Taken from blocks of many
    // payloads, each advised for huge pages: a payload of its own for each frame would cost
    // page faults by the thousand.
    char* Room(std::size_t bytes);

private:
    bool Insert(std::uint64_t hash);

    TranslationUnits& out_;
    std::shared_ptr<std::vector<std::unique_ptr<char[]>>> kept_;  // the blocks of the room
    char* room_ = nullptr;  // what the last block has left: [room_, roomEnd_)
    char* roomEnd_ = nullptr;
    std::vector<std::uint64_t> slots_;  // open addressing, 0 a free slot
    std::size_t filled_ = 0;
};

}  // namespace parlex::exchange
