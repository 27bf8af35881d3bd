#pragma once
// A new file written whole or not at all: the bytes go to a temporary file beside the target,
// which is renamed over the target only once everything is written and flushed.

#include <string>
#include <string_view>

#include "byte_sink.h"
#include "io_result.h"

namespace parlex::exchange {

class OutputFile final : public ByteSink {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // Removes the temporary file when Commit() was not reached or failed.
    ~OutputFile() override;

    // Creates the temporary file in the folder of `path`. A target that exists must be a
    // regular file; it keeps its permissions, a new file gets 0666 less the umask. A symbolic
    // link is written through to the file it names, as the language-file writer does.
    // Failures read "cannot write PATH\nREASON" (PATH as given).
    IoResult Open(const std::string& path);
    // Buffered; a failed write is told by Commit().
    void Append(std::string_view bytes) override;
    // Writes out the buffer, flushes the file to disk and renames it over the target. On
    // failure the target is as it was and the temporary file is gone.
    IoResult Commit();

private:
    void Flush();
    IoResult Fail(int error);

    std::string path_;    // as given, for messages
    std::string target_;  // the file replaced: `path_` with symbolic links followed
    std::string temporary_;
    int fd_ = -1;
    int error_ = 0;  // errno of the first failed write
    std::string buffer_;
};

}  // namespace parlex::exchange
