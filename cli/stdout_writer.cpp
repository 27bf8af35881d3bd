/*
 * Gathers output in one string and passes it to stdio in large pieces; the first failure stays in
 * error_, later bytes are dropped, and Finish reports it.
 */
#include "stdout_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace parlex::cli {

StdoutWriter::StdoutWriter() { buffer_.reserve(kFlushSize + 4096); }

void StdoutWriter::Put(std::string_view bytes) {
    if (error_ == 0 && !bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size())
        error_ = errno != 0 ? errno : EIO;
}

void StdoutWriter::Flush() {
    Put(buffer_);
    buffer_.clear();
}

void StdoutWriter::WriteThrough(std::string_view bytes) {
    Flush();
    Put(bytes);
}

IoResult StdoutWriter::Finish() {
    Flush();
    // fwrite may leave bytes in stdio's own buffer, so a full disk can show only here.
    if (error_ == 0 && std::fflush(stdout) != 0) error_ = errno != 0 ? errno : EIO;
    if (error_ == 0) return {};
    return IoResult::Failure(std::string("cannot write to standard output\n") +
                             std::strerror(error_));
}

}  // namespace parlex::cli
