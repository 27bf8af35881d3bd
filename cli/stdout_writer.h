#pragma once
// Buffered standard output that notices failed writes (a closed pipe, a full disk), so the
// tool can end with an error instead of reporting success over lost output.

#include <string>
#include <string_view>

#include "io_result.h"

namespace parlex::cli {

class StdoutWriter {
public:
    StdoutWriter();
    StdoutWriter(const StdoutWriter&) = delete;
    StdoutWriter& operator=(const StdoutWriter&) = delete;

    // A text of kFlushSize or more goes out at once, behind what is buffered, uncopied.
    void Write(std::string_view bytes) {
        if (bytes.size() >= kFlushSize) return WriteThrough(bytes);
        buffer_.append(bytes);
        if (buffer_.size() >= kFlushSize) Flush();
    }
    // Writes out what is buffered; a failure of this or any earlier write is the result.
    IoResult Finish();

private:
    static constexpr std::size_t kFlushSize = 1 << 20;
    void Flush();
    void WriteThrough(std::string_view bytes);
    void Put(std::string_view bytes);

    std::string buffer_;
    int error_ = 0;  // errno of the first failed write
};

}  // namespace parlex::cli
