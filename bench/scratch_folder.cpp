/*
 * Ties a uniquely named directory to an object's lifetime.
 */
#include "scratch_folder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace parlex::bench {

ScratchFolder::ScratchFolder(const std::filesystem::path& base) {
    // mkdtemp replaces the six X characters in place, so the pattern then holds the real path.
    std::string pattern = (base / "parlex-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder in " + base.string());
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace parlex::bench
