/*
 * Makes a uniquely named folder that lives as long as its object. The destructor swallows errors,
 * since throwing there would end the test program.
 */
#include "temp_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "whole_file.h"

namespace parlex::test {

TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "parlex-test-XXXXXX").string();
    // mkdtemp fills in the X's in place, so `pattern` holds the real name only after this call.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp: " + std::string(std::strerror(errno)));
    path_ = pattern;
    fs::permissions(path_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    // The iterator yields a folder before entering it, so access is restored in time; links are
    // skipped because permissions would follow them.
    for (auto it = fs::recursive_directory_iterator(path_, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored))
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

std::string TempFolder::Write(std::string_view name, std::string_view bytes) const {
    const std::string path = *this / name;
    WriteAll(path, bytes);
    return path;
}

}  // namespace parlex::test
