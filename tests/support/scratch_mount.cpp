/*
 * Mounts a tmpfs when constructed and detaches it when destroyed, and fills a file system by
 * writing one file until a write fails.
 */
#include "scratch_mount.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace parlex::test {

ScratchMount::ScratchMount(const std::string& path, std::size_t bytes, bool readOnly) : path_(path) {
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
    if (::mount("tmpfs", path.c_str(), "tmpfs", readOnly ? MS_RDONLY : 0, options.c_str()) != 0)
        failure_ = "cannot mount a tmpfs on " + path + ": " + std::strerror(errno);
}

ScratchMount::~ScratchMount() {
    // MNT_DETACH takes the mount out of the tree even while a file on it is open.
    if (failure_.empty()) ::umount2(path_.c_str(), MNT_DETACH);
}

bool FillFileSystem(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const std::string block(4096, 'x');
    ssize_t written = 0;
    // At most 1048576 blocks of 4096 bytes, 4 GiB in all, so a roomier file system ends the loop
    // too.
    for (int i = 0; i < 1 << 20 && written >= 0; ++i) written = ::write(fd, block.data(), block.size());
    const bool full = written < 0 && errno == ENOSPC;
    ::close(fd);
    return full;
}

}  // namespace parlex::test
