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
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "ascii_case.h"
#include "po_library.h"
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
    std::string prefix;
    bool utf8 = false;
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
bool PlanPieces(std::string_view bytes, std::size_t pieceBytes, Pieces& pieces) {
    const std::size_t headerEnd = NextPieceStart(bytes, 0);
    if (headerEnd == std::string_view::npos) return false;
    const MemoryFile file;
    if (!file.Replace(bytes.substr(0, headerEnd), {})) return false;
    const PoLibraryRead read = ReadWithPoLibrary(file.Path().c_str());
    if (!read.file() || read.malformed) return false;
    const std::unique_ptr<struct po_message_iterator, decltype(&po_message_iterator_free)> messages(
        po_message_iterator(read.file(), nullptr), &po_message_iterator_free);
    if (const po_message_t header = po_next_message(messages.get());
        header && !po_message_msgctxt(header) && *po_message_msgid(header) == '\0') {
        // Whether the library takes its charset from an obsolete header is not told.
        if (po_message_is_obsolete(header)) return false;
        pieces.utf8 = EqualsIgnoringAsciiCase(HeaderCharset(po_message_msgstr(header)), "UTF-8");
        if (!pieces.utf8) {
            // The header alone, when no line between it and the next message can be cut.
            if (po_next_message(messages.get())) return false;
            pieces.prefix = std::string(bytes.substr(0, headerEnd)) + std::string(kPieceLead);
        }
    }
    // Read behind the header, the first piece goes on past it: the whole file's comments just
    // behind the header are read before its charset is taken up, so they must stay behind it.
    pieces.starts = {0};
    if (pieces.prefix.empty()) pieces.starts.push_back(headerEnd);
    while (true) {
        const std::size_t next = NextPieceStart(bytes, std::max(pieces.starts.back() + pieceBytes, headerEnd + 1));
        if (next == std::string_view::npos || next >= bytes.size()) break;
        pieces.starts.push_back(next);
    }
    return pieces.starts.size() > 1;
}

// A child's work: the pieces `worker`, `worker` + `workers`, ... in order, each frame written
// to `out` as it is done; it stops after a piece that cannot stand for its part.
[[noreturn]] void RunWorker(std::string_view bytes, const Pieces& pieces, std::size_t worker, std::size_t workers,
                            int out) {
    int status = 0;
    try {
        const MemoryFile file;
        const std::size_t count = pieces.starts.size();
        for (std::size_t i = worker; i < count; i += workers) {
            const std::size_t end = i + 1 < count ? pieces.starts[i + 1] : bytes.size();
            const std::string frame = ReadPiece(file, i == 0 ? std::string_view() : pieces.prefix,
                                                bytes.substr(pieces.starts[i], end - pieces.starts[i]), i == 0,
                                                pieces.utf8);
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

struct Worker {
    pid_t pid = -1;
    int pipe = -1;
    std::string received;
    std::size_t used = 0;
};

// Reads every worker's pipe to its end and reaps the workers; false when any failed.
bool CollectWorkers(std::vector<Worker>& workers) {
    std::vector<pollfd> open;
    for (const Worker& worker : workers) open.push_back({worker.pipe, POLLIN, 0});
    std::size_t left = workers.size();
    bool ok = true;
    while (left > 0) {
        if (::poll(open.data(), open.size(), -1) < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        for (std::size_t i = 0; i < open.size(); ++i) {
            if (open[i].fd < 0 || open[i].revents == 0) continue;
            Worker& worker = workers[i];
            if (worker.received.size() - worker.used < (1 << 16))
                worker.received.resize(std::max<std::size_t>(worker.received.size() * 2, 1 << 20));
            const ssize_t done = ::read(worker.pipe, worker.received.data() + worker.used,
                                        worker.received.size() - worker.used);
            if (done < 0 && errno == EINTR) continue;
            if (done > 0) {
                worker.used += static_cast<std::size_t>(done);
                continue;
            }
            if (done < 0) ok = false;
            open[i].fd = -1;
            --left;
        }
    }
    for (Worker& worker : workers) {
        ::close(worker.pipe);
        int status = 0;
        while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ok = false;
        worker.received.resize(worker.used);
    }
    return ok;
}

// Forks the workers; false (with every child started so far ended and reaped) when one
// cannot be started.
bool StartWorkers(std::string_view bytes, const Pieces& pieces, std::vector<Worker>& workers) {
    for (std::size_t i = 0; i < workers.size(); ++i) {
        int ends[2];
        pid_t pid = -1;
        if (::pipe2(ends, O_CLOEXEC) == 0) {
            pid = ::fork();
            if (pid == 0) {
                ::close(ends[0]);
                RunWorker(bytes, pieces, i, workers.size(), ends[1]);
            }
            ::close(ends[1]);
            if (pid < 0) ::close(ends[0]);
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

// A piece's frame read off a worker's stream.
struct FrameReader {
    std::string_view stream;
    bool Next(FrameHead& head, std::string_view& payload) {
        if (stream.size() < sizeof head) return false;
        std::memcpy(&head, stream.data(), sizeof head);
        stream.remove_prefix(sizeof head);
        if (stream.size() < head.payloadBytes) return false;
        payload = stream.substr(0, head.payloadBytes);
        stream.remove_prefix(head.payloadBytes);
        return true;
    }
};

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

// The frames of all pieces in file order into `out`; false when one cannot stand for its part.
bool TakeFrames(std::vector<Worker>& workers, std::size_t pieceCount, TranslationUnits& out) {
    std::vector<FrameReader> readers;
    for (Worker& worker : workers) readers.push_back({out.Keep(std::move(worker.received))});
    std::vector<std::pair<FrameHead, std::string_view>> frames(pieceCount);
    std::size_t hashes = 0;
    for (std::size_t i = 0; i < pieceCount; ++i) {
        auto& [head, payload] = frames[i];
        if (!readers[i % readers.size()].Next(head, payload) || head.ok != 1) return false;
        hashes += head.hashes;
    }
    HashSet seen(hashes);
    for (const auto& [head, frame] : frames) {
        std::string_view payload = frame;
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
    return true;
}

}  // namespace

bool ReadPoUnitsInPieces(std::string_view bytes, const PieceReading& reading, TranslationUnits& out) {
    Pieces pieces;
    if (!PlanPieces(bytes, reading.pieceBytes, pieces)) return false;
    std::vector<Worker> workers(std::max<std::size_t>(1, std::min<std::size_t>(reading.workers, pieces.starts.size())));
    if (!StartWorkers(bytes, pieces, workers)) return false;
    if (!CollectWorkers(workers)) return false;
    return TakeFrames(workers, pieces.starts.size(), out);
}

}  // namespace parlex::exchange
