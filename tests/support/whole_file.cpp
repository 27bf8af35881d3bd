/*
 * Moves whole files through binary streams, so that line ends and zero bytes pass unaltered.
 */
#include "whole_file.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace parlex::test {

void WriteAll(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open or write leaves the stream failed, and flushing brings out errors on buffered
    // bytes.
    if (!out.flush()) throw std::runtime_error("cannot write test file " + path);
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace parlex::test
