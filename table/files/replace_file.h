#pragma once
// The engine's one way of putting new bytes in place of a file. The file keeps what lives
// with it (owner, group, mode, POSIX ACL, extended attributes, its other hard links); a save
// based on a read refuses to overwrite what another program wrote since; a failed or killed
// save leaves the old file and no new file beside it. What a language file becomes is decided
// elsewhere (language_writer.h): this layer only takes bytes.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <sys/stat.h>

#include "file_identity.h"
#include "io_result.h"

// windows.h's ReplaceFile macro (ReplaceFileA or ReplaceFileW) would rename ReplaceFile below
// wherever windows.h comes first; the Windows API's function is reached as ReplaceFileW.
#undef ReplaceFile

namespace parlex {

// Reads the file a save to `path` lands in (symbolic links followed): what such a save is based
// on. A missing file reads as empty with identity.exists false. Only a regular file is read:
// anything else is refused at once without being opened (IoResult::kNotRegularFile; a folder
// gives EISDIR).
FileRead ReadSaveTarget(const std::string& path);

// The read-only rule, for the window's dialogs as for every save: true when a save must not
// write `path` (symbolic links followed). An existing file is protected when we may not write
// it, and also when it has no write permission bit at all: such a file is read-only for root
// as well, as a file marked read-only is for everyone on Windows, and root would otherwise
// replace it unasked. A missing file is protected when its folder cannot take a new file.
bool IsWriteProtected(const std::string& path);

// Where a save's bytes go. Buffered; the first failed write stops all further writing, and
// the save then fails with that write's reason.
class SaveSink {
public:
    virtual ~SaveSink() = default;
    virtual void Append(std::string_view bytes) = 0;
};

struct ReplaceOutcome {
    IoResult result;
    // On success: the file as it now stands, the bytes hashed as they were written (unless
    // begun with WrittenHash::Skipped: hash 0) and the stat data taken after the last write
    // and fsync.
    FileIdentity written;
    bool inPlace = false;  // written over the old bytes rather than replaced by a new file
};

// Whether the written bytes are hashed for ReplaceOutcome::written: a saved language file's
// identity is kept to tell later changes by others; an export's output is not read back.
enum class WrittenHash { Kept, Skipped };

// One replacement of the file at `path` (symbolic links followed to the file they name),
// bytes given piece by piece. Until Commit() succeeds the old file is as it was: a replacement
// that fails, or that is destroyed without Commit(), leaves the old bytes and no file beside.
//
// How (README, "What a save keeps"): the bytes go to a new unnamed file in the target's folder
// (O_TMPFILE; where the file system lacks it, a file named .NAME.parlex-XXXXXXXX, and a save
// then removes such files of its target that no process holds), which gets the old file's
// owner, group, mode, ACL and extended attributes before it is renamed over the old one. Where
// a new file cannot be the old one whole (a file with more than one hard link; an owner, a
// group or an attribute we may not give it; a sticky folder we do not own; a folder that takes
// no new file), the bytes are written in place instead: first a complete, locked backup of the
// old bytes (save_backup.h; removed after success, and what the next read mends the file from
// should the save be killed), and the old bytes are put back from it on any failure. In place,
// the file is checked before each write and after the last one: another program's change
// meanwhile fails the save (kChangedMeanwhile).
class FileReplacement final : public SaveSink {
public:
    FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    ~FileReplacement() override;

    // Failures have `heading` as what() (e.g. "cannot write PATH"), the system's code and
    // reason. `expected` (when given) is the file the bytes are based on, as ReadSaveTarget
    // identified it (exists false: there was none): when the file is another one, or changed,
    // when it would be replaced, nothing is replaced (IoResult::kChangedMeanwhile). Without it
    // whatever stands at `path` is replaced. Refused: an empty path, a folder (EISDIR), a
    // target that is not a regular file (kNotRegularFile, never opened), a write-protected
    // file (IsWriteProtected; EACCES).
    IoResult Begin(const std::string& path, const FileIdentity* expected, std::string heading,
                   WrittenHash hash = WrittenHash::Kept);
    // Inline: a language file comes in millions of pieces of a few bytes, and a call for
    // each would be a cost of its own in parlex-bench's sync figure.
    void Append(std::string_view bytes) override {
        if (buffer_.size() + bytes.size() <= kBufferSize) buffer_.append(bytes);
        else AppendBeyondBuffer(bytes);
    }
    // Writes out what is buffered, flushes it to disk, makes the checks and puts the new bytes
    // in place. Once only.
    ReplaceOutcome Commit();

private:
    static constexpr std::size_t kBufferSize = 1 << 20;
    struct State;
    void AppendBeyondBuffer(std::string_view bytes);
    std::unique_ptr<State> state_;
    std::string buffer_;
};

// FileReplacement of `path` with the bytes `write` hands to its sink.
ReplaceOutcome ReplaceFile(const std::string& path, const FileIdentity* expected,
                           const std::function<void(SaveSink&)>& write, std::string heading);

}  // namespace parlex
