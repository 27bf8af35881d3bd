#include "output_file.h"

namespace parlex::exchange {

IoResult OutputFile::Open(const std::string& path) {
    // The output is not based on what the file held: whatever stands there is replaced.
    return replacement_.Begin(path, nullptr, "cannot write " + path, WrittenHash::Skipped);
}

}  // namespace parlex::exchange
