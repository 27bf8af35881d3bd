#pragma once
// A new file written whole or not at all, through the engine's file layer (replace_file.h):
// the bytes go to a new file beside the target, which takes the target's place only once
// everything is written and flushed; the target keeps its owner, mode, ACL and attributes.

#include <string>
#include <string_view>

#include "byte_sink.h"
#include "io_result.h"
#include "replace_file.h"

namespace parlex::exchange {

class OutputFile final : public ByteSink {
public:
    // Begins the replacement of `path` (symbolic links followed). A target that exists must be
    // a regular file we may write (a FIFO or a device is refused at once, never opened); a new
    // file gets 0666 less the umask. Failures read "cannot write PATH\nREASON" (PATH as given).
    IoResult Open(const std::string& path);
    // Buffered; a failed write is told by Commit().
    void Append(std::string_view bytes) override { replacement_.Append(bytes); }
    // Writes out the buffer, flushes the file to disk and puts it in the target's place. On
    // failure, or when Commit() is never reached, the target is as it was and no new file is
    // left beside it.
    IoResult Commit() { return replacement_.Commit().result; }

private:
    FileReplacement replacement_;
};

}  // namespace parlex::exchange
