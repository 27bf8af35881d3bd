#include "po_piece_reader.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "ascii_case.h"
#include "po_library.h"
#include "po_piece_file.h"
#include "po_pieces.h"

namespace parlex::exchange {
namespace {

// A piece's result as a child sends it: the head, `hashes` message hashes, then each unit as
// its two lengths, its fuzzy byte and its two texts. `ok` 0 says the piece cannot stand for its
// part of the file, and nothing follows.
struct FrameHead {
    std::uint64_t payloadBytes = 0;
    std::uint64_t ok = 0;
    std::uint64_t keyless = 0;
    std::uint64_t units = 0;
    std::uint64_t hashes = 0;
};

struct UnitHead {
    std::uint32_t keyBytes;
    std::uint32_t translationBytes;
    std::uint8_t fuzzy;
};
constexpr std::size_t kUnitHeadBytes = 9;

template <class T>
void AppendRaw(std::string& out, const T& value, std::size_t bytes = sizeof(T)) {
    out.append(reinterpret_cast<const char*>(&value), bytes);
}

// The same msgctxt and msgid give the same hash in every child (std::hash of a string is not
// seeded); two messages that only share a hash merely send the file to the whole read.
std::uint64_t MessageHash(const char* context, const char* msgid) {
    const std::hash<std::string_view> hash;
    const std::uint64_t id = hash(msgid);
    return context ? id ^ (hash(context) * 0x9E3779B97F4A7C15ULL + 1) : id;
}

// A file in memory that the library can open by name; a child's one for all its pieces.
class MemoryFile {
public:
    MemoryFile() : fd_(::memfd_create("parlex-po-piece", MFD_CLOEXEC)) {}
    ~MemoryFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    bool Replace(std::string_view first, std::string_view second) const {
        return fd_ >= 0 && ::ftruncate(fd_, 0) == 0 && WriteAt(first, 0) && WriteAt(second, first.size());
    }
    std::string Path() const { return "/proc/self/fd/" + std::to_string(fd_); }

private:
    bool WriteAt(std::string_view bytes, std::size_t offset) const {
        while (!bytes.empty()) {
            const ssize_t done = ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
            if (done < 0 && errno == EINTR) continue;
            if (done <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(done));
            offset += static_cast<std::size_t>(done);
        }
        return true;
    }
    int fd_;
};

// The frame of one piece. `prefix`, for a file not in UTF-8, is kPieceLead's two messages;
// `first` says the piece is the file's first, the one place a header belongs.
std::string ReadPiece(const MemoryFile& file, std::string_view prefix, std::string_view piece, bool first,
                      bool utf8) {
    std::string frame;
    FrameHead head;
    const auto refuse = [&] {
        frame.clear();
        AppendRaw(frame, FrameHead{});
        return frame;
    };
    if (HasDomainLine(piece) || (utf8 && !IsValidUtf8(piece)) || !file.Replace(prefix, piece)) return refuse();
    const std::string path = file.Path();
    const PoLibraryRead read = ReadWithPoLibrary(path.c_str());
    if (!read.file() || read.malformed) return refuse();
    const char* const* domains = po_file_domains(read.file());
    if (!domains[0] || domains[1]) return refuse();
    TranslationUnits units;
    if (!CollectPoUnits(read.file(), path, units).ok()) return refuse();

    AppendRaw(frame, head);
    const std::unique_ptr<struct po_message_iterator, decltype(&po_message_iterator_free)> messages(
        po_message_iterator(read.file(), domains[0]), &po_message_iterator_free);
    int lead = prefix.empty() ? 0 : 2;  // the header and kPieceLead's message
    while (const po_message_t message = po_next_message(messages.get())) {
        if (lead > 0) {
            --lead;
            continue;
        }
        const char* context = po_message_msgctxt(message);
        const char* msgid = po_message_msgid(message);
        if (!context && *msgid == '\0' && !first) return refuse();
        AppendRaw(frame, MessageHash(context, msgid));
        ++head.hashes;
    }
    for (const TranslationUnit& unit : units.units()) {
        constexpr std::size_t kLongest = std::numeric_limits<std::uint32_t>::max();
        if (unit.key.size() > kLongest || unit.translation.size() > kLongest) return refuse();
        AppendRaw(frame, UnitHead{static_cast<std::uint32_t>(unit.key.size()),
                                  static_cast<std::uint32_t>(unit.translation.size()), unit.fuzzy},
                  kUnitHeadBytes);
        frame += unit.key;
        frame += unit.translation;
    }
    head.ok = 1;
    head.keyless = units.keyless();
    head.units = units.units().size();
    head.payloadBytes = frame.size() - sizeof head;
    std::memcpy(frame.data(), &head, sizeof head);
    return frame;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t done = ::write(fd, bytes.data(), bytes.size());
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(done));
    }
    return true;
}

struct Pieces {
    std::vector<std::size_t> starts;  // of each piece; the last one ends at the end of the file
    std::string prefix;               // read in front of every piece but the first; none for a
                                      // UTF-8 file or one without a header
    bool utf8 = false;                // each piece is checked to be UTF-8 (for a header without a
                                      // charset too, which the library reads byte by byte: the
                                      // check is then only stricter)
};

// What a piece of a file not in UTF-8 is read behind: the file's header, so that the library
// reads the piece in the header's charset, and a message of its own. The library takes up the
// charset only once it has read the token after the header (the comments before that token it
// reads byte by byte, and a Shift_JIS character ending in the byte of a backslash then carries
// the comment onto the next line); behind this message every byte of the piece is read in the
// charset, as the same bytes are within the whole file. Obsolete, it is no unit. The first
// piece, which holds the header, is read as it is.
constexpr std::string_view kPieceLead = "#~ msgid \"parlex: start of a piece\"\n#~ msgstr \"\"\n";

// The file's cuts and how its pieces are read, told by reading the file up to its first cut.
// False when the file has no cut, its first part a problem, or no header can be cut off to be
// read in front of the pieces.
bool PlanPieces(const PieceFile& file, std::size_t pieceBytes, Pieces& pieces) {
    const std::size_t headerEnd = file.NextPieceStart(0);
    std::string headerBytes;
    if (headerEnd == std::string::npos || !file.Read(0, headerEnd, headerBytes)) return false;
    const MemoryFile probe;
    if (!probe.Replace(headerBytes, {})) return false;
    const PoLibraryRead read = ReadWithPoLibrary(probe.Path().c_str());
    if (!read.file() || read.malformed) return false;
    const std::unique_ptr<struct po_message_iterator, decltype(&po_message_iterator_free)> messages(
        po_message_iterator(read.file(), nullptr), &po_message_iterator_free);
    if (const po_message_t header = po_next_message(messages.get());
        header && !po_message_msgctxt(header) && *po_message_msgid(header) == '\0') {
        // Whether the library takes its charset from an obsolete header is not told.
        if (po_message_is_obsolete(header)) return false;
        pieces.utf8 = EqualsIgnoringAsciiCase(HeaderCharset(po_message_msgstr(header)), "UTF-8");
        if (!pieces.utf8) {
            // Only a header that stands alone before the first cut can be read in front.
            if (po_next_message(messages.get())) return false;
            pieces.prefix = headerBytes + std::string(kPieceLead);
        }
    }
    // Read behind the header, the first piece goes on past it: the whole file's comments just
    // behind the header are read before its charset is taken up, so they must stay behind it.
    pieces.starts = {0};
    if (pieces.prefix.empty()) pieces.starts.push_back(headerEnd);
    while (true) {
        const std::size_t next = file.NextPieceStart(std::max(pieces.starts.back() + pieceBytes, headerEnd + 1));
        if (next == std::string::npos || next >= file.size()) break;
        pieces.starts.push_back(next);
    }
    return pieces.starts.size() > 1;
}

// A child's work: the pieces 1 + `worker`, 1 + `worker` + `workers`, ... in order, each frame
// written to `out` as it is done; it stops after a piece that cannot stand for its part.
[[noreturn]] void RunWorker(const PieceFile& file, const Pieces& pieces, std::size_t worker, std::size_t workers,
                            int out) {
    int status = 0;
    try {
        const MemoryFile memory;
        std::string piece;
        const std::size_t count = pieces.starts.size();
        for (std::size_t i = 1 + worker; i < count; i += workers) {
            const std::size_t end = i + 1 < count ? pieces.starts[i + 1] : file.size();
            if (!file.Read(pieces.starts[i], end - pieces.starts[i], piece)) {
                status = 1;
                break;
            }
            const std::string frame = ReadPiece(memory, pieces.prefix, piece, false, pieces.utf8);
            if (!WriteAll(out, frame)) {
                status = 1;
                break;
            }
            if (frame.size() == sizeof(FrameHead)) break;
        }
    } catch (...) {
        status = 1;
    }
    ::_exit(status);  // none of the parent's destructors, atexit handlers or stdio buffers
}

struct Frame {
    FrameHead head;
    std::unique_ptr<char[]> payload;
};

// The first piece, read by the parent: it holds the header, whose charset the library opens a
// converter for, which in a child could wait for good (see SingleThreaded).
Frame ReadFirstPiece(const PieceFile& file, const Pieces& pieces) {
    std::string piece;
    std::string sent = file.Read(0, pieces.starts[1], piece) ? ReadPiece(MemoryFile(), {}, piece, true, pieces.utf8)
                                                             : std::string(sizeof(FrameHead), '\0');
    Frame frame;
    std::memcpy(&frame.head, sent.data(), sizeof frame.head);
    frame.payload = std::make_unique_for_overwrite<char[]>(frame.head.payloadBytes);
    std::memcpy(frame.payload.get(), sent.data() + sizeof frame.head, frame.head.payloadBytes);
    return frame;
}

struct Worker {
    pid_t pid = -1;
    int pipe = -1;
    std::vector<Frame> frames;  // received whole, in the order sent
    Frame partial;              // under way, `partialBytes` of its head and payload in
    std::size_t partialBytes = 0;
};

// Reads what `worker`'s pipe holds into its frames, each payload in a buffer of its size;
// false at the end of the stream or on an error (then `failed`).
bool Receive(Worker& worker, bool& failed) {
    Frame& frame = worker.partial;
    constexpr std::size_t kHead = sizeof frame.head;
    char* into = worker.partialBytes < kHead ? reinterpret_cast<char*>(&frame.head) + worker.partialBytes
                                             : frame.payload.get() + (worker.partialBytes - kHead);
    const std::size_t wanted = worker.partialBytes < kHead ? kHead - worker.partialBytes
                                                           : kHead + frame.head.payloadBytes - worker.partialBytes;
    const ssize_t done = ::read(worker.pipe, into, wanted);
    if (done < 0 && errno == EINTR) return true;
    if (done <= 0) {
        failed = done < 0 || worker.partialBytes > 0;
        return false;
    }
    worker.partialBytes += static_cast<std::size_t>(done);
    if (worker.partialBytes == kHead) frame.payload = std::make_unique_for_overwrite<char[]>(frame.head.payloadBytes);
    if (worker.partialBytes == kHead + frame.head.payloadBytes) {
        worker.frames.push_back(std::move(frame));
        frame = Frame();
        worker.partialBytes = 0;
    }
    return true;
}

// Reads every worker's pipe to its end and reaps the workers; false when any failed.
bool CollectWorkers(std::vector<Worker>& workers) {
    std::vector<pollfd> open;
    for (const Worker& worker : workers) open.push_back({worker.pipe, POLLIN, 0});
    std::size_t left = workers.size();
    bool failed = false;
    while (left > 0 && !failed) {
        if (::poll(open.data(), open.size(), -1) < 0) {
            failed = errno != EINTR;
            continue;
        }
        for (std::size_t i = 0; i < open.size(); ++i) {
            if (open[i].fd < 0 || open[i].revents == 0) continue;
            if (!Receive(workers[i], failed)) {
                open[i].fd = -1;
                --left;
            }
        }
    }
    // Closed first, so that a worker still writing ends rather than waits.
    for (Worker& worker : workers) ::close(worker.pipe);
    for (Worker& worker : workers) {
        int status = 0;
        while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failed = true;
    }
    return !failed;
}

// Whether this process runs no thread but this one. A child forked from a process with other
// threads finds every lock one of them held at the fork held for good, iconv's among them: a
// child opening a converter while a thread of the parent opened one at the fork waits for
// ever. Nothing is told (no /proc) counts as threads.
bool SingleThreaded() {
    std::error_code error;
    std::size_t threads = 0;
    for (std::filesystem::directory_iterator task("/proc/self/task", error), end; !error && task != end;
         task.increment(error))
        ++threads;
    return !error && threads == 1;
}

// Forks the workers; false (with every child started so far ended and reaped) when one
// cannot be started.
bool StartWorkers(const PieceFile& file, const Pieces& pieces, std::vector<Worker>& workers) {
    for (std::size_t i = 0; i < workers.size(); ++i) {
        int ends[2];
        pid_t pid = -1;
        if (::pipe2(ends, O_CLOEXEC) == 0) {
            pid = ::fork();
            if (pid == 0) {
                ::close(ends[0]);
                RunWorker(file, pieces, i, workers.size(), ends[1]);
            }
            ::close(ends[1]);
            if (pid < 0) ::close(ends[0]);
            // Fewer wake-ups for the reader; the default 64 KiB where the system allows less.
            if (pid > 0) ::fcntl(ends[0], F_SETPIPE_SZ, 1 << 20);
        }
        if (pid < 0) {
            for (std::size_t started = 0; started < i; ++started) ::kill(workers[started].pid, SIGKILL);
            workers.resize(i);
            CollectWorkers(workers);
            return false;
        }
        workers[i].pid = pid;
        workers[i].pipe = ends[0];
    }
    return true;
}

// Whether any hash of every frame comes twice (open addressing, 0 standing for a free slot).
class HashSet {
public:
    explicit HashSet(std::size_t count) {
        std::size_t size = 16;
        while (size < 2 * count) size *= 2;
        slots_.assign(size, 0);
    }
    // False when `hash` is in already.
    bool Insert(std::uint64_t hash) {
        if (hash == 0) hash = 1;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            if (slots_[at] == hash) return false;
            if (slots_[at] == 0) {
                slots_[at] = hash;
                return true;
            }
        }
    }

private:
    std::vector<std::uint64_t> slots_;
};

// The frames of all pieces in file order into `out`, which keeps them; false when one cannot
// stand for its part.
bool TakeFrames(Frame& first, std::vector<Worker>& workers, std::size_t pieceCount, TranslationUnits& out) {
    std::vector<const Frame*> frames(pieceCount, &first);
    for (std::size_t i = 1; i < pieceCount; ++i) {
        const std::vector<Frame>& sent = workers[(i - 1) % workers.size()].frames;
        if ((i - 1) / workers.size() >= sent.size()) return false;
        frames[i] = &sent[(i - 1) / workers.size()];
    }
    std::size_t hashes = 0;
    for (const Frame* frame : frames) {
        if (frame->head.ok != 1) return false;
        hashes += frame->head.hashes;
    }
    HashSet seen(hashes);
    for (const Frame* frame : frames) {
        const FrameHead& head = frame->head;
        std::string_view payload(frame->payload.get(), head.payloadBytes);
        if (payload.size() < head.hashes * sizeof(std::uint64_t)) return false;
        for (std::uint64_t i = 0; i < head.hashes; ++i) {
            std::uint64_t hash;
            std::memcpy(&hash, payload.data(), sizeof hash);
            payload.remove_prefix(sizeof hash);
            if (!seen.Insert(hash)) return false;
        }
        for (std::uint64_t i = 0; i < head.units; ++i) {
            UnitHead unit;
            if (payload.size() < kUnitHeadBytes) return false;
            std::memcpy(&unit, payload.data(), kUnitHeadBytes);
            payload.remove_prefix(kUnitHeadBytes);
            if (payload.size() < std::size_t{unit.keyBytes} + unit.translationBytes) return false;
            out.Add({payload.substr(0, unit.keyBytes), payload.substr(unit.keyBytes, unit.translationBytes),
                     unit.fuzzy != 0});
            payload.remove_prefix(std::size_t{unit.keyBytes} + unit.translationBytes);
        }
        for (std::uint64_t i = 0; i < head.keyless; ++i) out.CountKeyless();
    }
    auto kept = std::make_shared<std::vector<std::unique_ptr<char[]>>>();
    kept->push_back(std::move(first.payload));
    for (Worker& worker : workers)
        for (Frame& frame : worker.frames) kept->push_back(std::move(frame.payload));
    out.Hold(std::move(kept));
    return true;
}

}  // namespace

bool ReadPoUnitsInPieces(const std::string& path, const PieceReading& reading, TranslationUnits& out) {
    const PieceFile file(path);
    Pieces pieces;
    if (!file.ok() || !PlanPieces(file, reading.pieceBytes, pieces)) return false;
    // Behind a header, the children read in its charset through iconv.
    if (!pieces.prefix.empty() && !SingleThreaded()) return false;
    std::vector<Worker> workers(std::clamp<std::size_t>(reading.workers, 1, pieces.starts.size() - 1));
    if (!StartWorkers(file, pieces, workers)) return false;
    Frame first = ReadFirstPiece(file, pieces);
    if (!CollectWorkers(workers)) return false;
    return TakeFrames(first, workers, pieces.starts.size(), out);
}

}  // namespace parlex::exchange
