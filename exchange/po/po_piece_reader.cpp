#include "po_piece_reader.h"

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "ascii_case.h"
#include "key_hash.h"
#include "po_library.h"
#include "po_piece_frames.h"
#include "po_piece_file.h"
#include "po_piece_strings.h"
#include "po_pieces.h"

namespace parlex::exchange {
namespace {

// The engine's keyed hash, so that no choice of messages can pile them into one slot of the
// taker's table. The process's key is drawn before the children are forked, so the same
// msgctxt and msgid give the same hash in every child; two messages that only share a hash
// merely send the file to the whole read.
std::uint64_t MessageHash(const MessageStrings& message) {
    const std::uint64_t id = parlex::detail::HashBytes(message.msgid);
    return message.hasContext ? id ^ (parlex::detail::HashBytes(message.context) * 0x9E3779B97F4A7C15ULL + 1) : id;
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

// The frame of piece `index` into `frame`. `prefix`, for a file not in UTF-8, is kPieceLead's
// two messages; the first piece is the one place a header belongs.
void ReadPiece(const MemoryFile& file, std::string_view prefix, std::string_view piece, std::size_t index, bool utf8,
               PlainStrings& plain, std::string& frame) {
    FrameWriter::Refusal(index, frame);
    if (HasDomainLine(piece) || (utf8 && !IsValidUtf8(piece))) return;
    // Not in the first piece, whose header the library must read as it stands.
    const bool standIns = utf8 && index > 0;
    if (!file.Replace(prefix, standIns ? plain.StandIn(piece) : piece)) return;
    const std::string path = file.Path();
    const PoLibraryRead read = ReadWithPoLibrary(path.c_str());
    if (!read.file() || read.malformed) return;
    const char* const* domains = po_file_domains(read.file());
    if (!domains[0] || domains[1]) return;

    // The units of a piece with stand-ins come from its strings, as CollectPoUnits takes
    // them from a UTF-8 file without conversion; the others' from CollectPoUnits.
    FrameWriter writer(index, frame);
    std::size_t keyless = 0;
    {
        const std::unique_ptr<struct po_message_iterator, decltype(&po_message_iterator_free)> messages(
            po_message_iterator(read.file(), domains[0]), &po_message_iterator_free);
        int lead = prefix.empty() ? 0 : 2;  // the header and kPieceLead's message
        while (const po_message_t message = po_next_message(messages.get())) {
            if (lead > 0) {
                --lead;
                continue;
            }
            MessageStrings strings = MessageStrings::Of(message);
            if (standIns && !plain.Tell(strings)) return FrameWriter::Refusal(index, frame);
            if (!strings.hasContext && strings.msgid.empty() && index > 0) return FrameWriter::Refusal(index, frame);
            writer.AddHash(MessageHash(strings));
            if (!standIns) continue;
            const PoMessageRole role = RoleOf(message, strings.hasContext, strings.msgid.empty());
            if (role == PoMessageRole::Keyless) ++keyless;
            if (role == PoMessageRole::Unit &&
                !writer.AddUnit({strings.context, strings.msgstr, po_message_is_fuzzy(message) != 0}))
                return FrameWriter::Refusal(index, frame);
        }
    }
    if (standIns) {
        if (!plain.AllBack()) return FrameWriter::Refusal(index, frame);
        return writer.Finish(keyless);
    }
    TranslationUnits units;
    if (!CollectPoUnits(read.file(), path, units).ok()) return FrameWriter::Refusal(index, frame);
    for (const TranslationUnit& unit : units.units())
        if (!writer.AddUnit(unit)) return FrameWriter::Refusal(index, frame);
    writer.Finish(units.keyless());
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

// The index of the next piece no child has taken, in memory shared with the children: a
// child slowed down (by other programs on its core) takes fewer pieces, and none waits for it.
class PieceCounter {
public:
    PieceCounter() {
        void* at = ::mmap(nullptr, sizeof(Counter), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (at != MAP_FAILED) counter_ = new (at) Counter(1);
    }
    ~PieceCounter() {
        if (counter_) ::munmap(counter_, sizeof(Counter));
    }
    PieceCounter(const PieceCounter&) = delete;
    PieceCounter& operator=(const PieceCounter&) = delete;

    bool ok() const { return counter_ != nullptr; }
    std::size_t Take() const { return counter_->fetch_add(1); }

private:
    using Counter = std::atomic<std::size_t>;
    static_assert(Counter::is_always_lock_free, "shared between processes, it must need no lock");
    Counter* counter_ = nullptr;
};

// A child's work: piece after piece as `counter` hands them out, each frame written to `out`
// as it is done; it stops after a piece that cannot stand for its part.
[[noreturn]] void RunWorker(const PieceFile& file, const Pieces& pieces, const PieceCounter& counter, int out) {
    int status = 0;
    // The library's allocations of each piece are kept for the next instead of handed back and
    // faulted in again, which saves the children much CPU time (parlex-bench's import PO).
    ::mallopt(M_TRIM_THRESHOLD, 256 << 20);
    ::mallopt(M_MMAP_THRESHOLD, 64 << 20);
    ::mallopt(M_TOP_PAD, 16 << 20);
    // Without fast bins: the library frees a piece's many small blocks at once, and with them in
    // fast bins its next large request first consolidated them all.
    ::mallopt(M_MXFAST, 0);
    try {
        const MemoryFile memory;
        PlainStrings plain;
        std::string piece, frame;
        const std::size_t count = pieces.starts.size();
        for (std::size_t i = counter.Take(); i < count; i = counter.Take()) {
            const std::size_t end = i + 1 < count ? pieces.starts[i + 1] : file.size();
            if (!file.Read(pieces.starts[i], end - pieces.starts[i], piece)) {
                status = 1;
                break;
            }
            ReadPiece(memory, pieces.prefix, piece, i, pieces.utf8, plain, frame);
            if (!WriteAll(out, frame)) {
                status = 1;
                break;
            }
            if (!FrameStands(frame)) break;
        }
    } catch (...) {
        status = 1;
    }
    ::_exit(status);  // none of the parent's destructors, atexit handlers or stdio buffers
}

// The first piece, read by the parent: it holds the header, whose charset the library opens a
// converter for, which in a child could wait for good (see SingleThreaded).
Frame ReadFirstPiece(const PieceFile& file, const Pieces& pieces, FrameTaker& taker) {
    std::string piece, frame;
    if (!file.Read(0, pieces.starts[1], piece)) return Frame();
    PlainStrings plain;
    ReadPiece(MemoryFile(), {}, piece, 0, pieces.utf8, plain, frame);
    return FrameFromBytes(frame, taker);
}

struct Worker {
    pid_t pid = -1;
    int pipe = -1;
    std::vector<Frame> frames;  // received whole, not yet placed in turn
    Frame partial;              // under way, `partialBytes` of its head and payload in
    std::size_t partialBytes = 0;
};

// Reads what `worker`'s pipe holds into its frames, each payload in `taker`'s room;
// false at the end of the stream or on an error (then `failed`).
bool Receive(Worker& worker, FrameTaker& taker, bool& failed) {
    Frame& frame = worker.partial;
    constexpr std::size_t kHead = sizeof frame.head;
    char* into = worker.partialBytes < kHead ? reinterpret_cast<char*>(&frame.head) + worker.partialBytes
                                             : frame.payload + (worker.partialBytes - kHead);
    const std::size_t wanted = worker.partialBytes < kHead ? kHead - worker.partialBytes
                                                           : kHead + frame.head.payloadBytes - worker.partialBytes;
    const ssize_t done = ::read(worker.pipe, into, wanted);
    if (done < 0 && errno == EINTR) return true;
    if (done <= 0) {
        failed = done < 0 || worker.partialBytes > 0;
        return false;
    }
    worker.partialBytes += static_cast<std::size_t>(done);
    if (worker.partialBytes == kHead) frame.payload = taker.Room(frame.head.payloadBytes);
    if (worker.partialBytes == kHead + frame.head.payloadBytes) {
        worker.frames.push_back(std::move(frame));
        frame = Frame();
        worker.partialBytes = 0;
    }
    return true;
}

// A child that sends nothing for this long is taken for stuck (on a lock that another thread
// of this process held at the fork, say), and the file is read whole: far longer than a piece
// takes to read.
constexpr int kStuckMilliseconds = 30000;

// Reads every worker's pipe to its end, taking each frame into `taker` as soon as those of the
// pieces before it are in, and reaps the workers; false when a worker failed or a frame could
// not be taken, and then every worker is killed. Without a taker the workers are only
// killed and reaped.
bool CollectWorkers(std::vector<Worker>& workers, std::size_t pieceCount, FrameTaker* taker) {
    std::vector<pollfd> open;
    for (const Worker& worker : workers) open.push_back({worker.pipe, POLLIN, 0});
    std::size_t left = workers.size();
    std::vector<Frame> waiting(pieceCount);  // come before their turn
    std::vector<bool> arrived(pieceCount);
    std::size_t next = 1;  // the first piece not taken yet
    bool failed = taker == nullptr;
    while (left > 0 && !failed) {
        const int ready = ::poll(open.data(), open.size(), kStuckMilliseconds);
        if (ready <= 0) {
            failed = ready == 0 || errno != EINTR;
            continue;
        }
        for (std::size_t i = 0; i < open.size(); ++i) {
            if (open[i].fd < 0 || open[i].revents == 0) continue;
            if (!Receive(workers[i], *taker, failed)) {
                open[i].fd = -1;
                --left;
            }
            for (Frame& frame : workers[i].frames) {
                const std::size_t piece = frame.head.piece;
                if (piece < next || piece >= pieceCount || arrived[piece] || frame.head.ok != 1) failed = true;
                if (failed) break;
                arrived[piece] = true;
                waiting[piece] = std::move(frame);
            }
            workers[i].frames.clear();
        }
        for (; next < pieceCount && arrived[next] && !failed; ++next) failed = !taker->Take(waiting[next]);
    }
    // Each one a child of this process not reaped yet, so the pid is still its own.
    if (failed)
        for (const Worker& worker : workers) ::kill(worker.pid, SIGKILL);
    for (Worker& worker : workers) ::close(worker.pipe);
    for (Worker& worker : workers) {
        int status = 0;
        while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failed = true;
    }
    return !failed && next == pieceCount;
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
bool StartWorkers(const PieceFile& file, const Pieces& pieces, const PieceCounter& counter,
                  std::vector<Worker>& workers) {
    for (std::size_t i = 0; i < workers.size(); ++i) {
        int ends[2];
        pid_t pid = -1;
        if (::pipe2(ends, O_CLOEXEC) == 0) {
            pid = ::fork();
            if (pid == 0) {
                ::close(ends[0]);
                RunWorker(file, pieces, counter, ends[1]);
            }
            ::close(ends[1]);
            if (pid < 0) ::close(ends[0]);
            // Fewer wake-ups for the reader; the default 64 KiB where the system allows less.
            if (pid > 0) ::fcntl(ends[0], F_SETPIPE_SZ, 1 << 20);
        }
        if (pid < 0) {
            workers.resize(i);
            CollectWorkers(workers, 0, nullptr);
            return false;
        }
        workers[i].pid = pid;
        workers[i].pipe = ends[0];
    }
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
    const PieceCounter counter;
    parlex::detail::ProcessSipKey();  // drawn here, so that every child hashes with it
    if (!counter.ok() || !StartWorkers(file, pieces, counter, workers)) return false;
    if (reading.forked) reading.forked();
    FrameTaker taker(out);
    const bool first = taker.Take(ReadFirstPiece(file, pieces, taker));
    return CollectWorkers(workers, pieces.starts.size(), first ? &taker : nullptr);
}

}  // namespace parlex::exchange
