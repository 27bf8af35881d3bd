#include "stdout_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace parlex::cli {

StdoutWriter::StdoutWriter() { buffer_.reserve(kFlushSize + 4096); }

void StdoutWriter::Flush() {
    if (error_ == 0 && !buffer_.empty() &&
        std::fwrite(buffer_.data(), 1, buffer_.size(), stdout) != buffer_.size())
        error_ = errno != 0 ? errno : EIO;
    buffer_.clear();
}

IoResult StdoutWriter::Finish() {
    Flush();
    if (error_ == 0 && std::fflush(stdout) != 0) error_ = errno != 0 ? errno : EIO;
    if (error_ == 0) return {};
    return IoResult::Failure(std::string("cannot write to standard output\n") +
                             std::strerror(error_));
}

}  // namespace parlex::cli
