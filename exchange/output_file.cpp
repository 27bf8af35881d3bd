#include "output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>

namespace parlex::exchange {
namespace {

constexpr std::size_t kBufferSize = 1 << 20;

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

OutputFile::~OutputFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

IoResult OutputFile::Fail(int error) {
    return IoResult::Failure("cannot write " + path_ + "\n" + std::strerror(error));
}

IoResult OutputFile::Open(const std::string& path) {
    path_ = path;
    target_ = path;
    if (path.empty()) return Fail(ENOENT);
    struct stat target {};
    const bool exists = ::stat(path.c_str(), &target) == 0;
    if (!exists && errno != ENOENT) return Fail(errno);
    if (exists && S_ISDIR(target.st_mode)) return Fail(EISDIR);
    if (exists && !S_ISREG(target.st_mode)) return IoResult::Failure("cannot write " + path + "\nNot a regular file");
    if (exists && ::access(path.c_str(), W_OK) != 0) return Fail(errno);
    std::error_code error;
    if (exists && std::filesystem::is_symlink(path, error)) {
        const std::filesystem::path linked = std::filesystem::canonical(path, error);
        if (error) return Fail(error.value());
        target_ = linked.string();
    }

    std::string base = BaseNameOf(target_);
    if (base.size() > 200) base.resize(200);  // keep within NAME_MAX with the suffix
    const std::uint64_t seed =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        (static_cast<std::uint64_t>(::getpid()) << 40);
    for (std::uint64_t attempt = 0; attempt < 100; ++attempt) {
        const std::string name =
            FolderOf(target_) + "/." + base + ".parlex-" + std::to_string((seed + attempt * 0x9E3779B9u) % 1000000007u);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return Fail(errno);
        fd_ = fd;
        temporary_ = name;
        if (exists && ::fchmod(fd_, target.st_mode & 07777) != 0) return Fail(errno);
        buffer_.reserve(kBufferSize);
        return {};
    }
    return Fail(EEXIST);
}

void OutputFile::Append(std::string_view bytes) {
    buffer_.append(bytes);
    if (buffer_.size() >= kBufferSize) Flush();
}

void OutputFile::Flush() {
    std::string_view rest = buffer_;
    while (error_ == 0 && fd_ >= 0 && !rest.empty()) {
        const ssize_t written = ::write(fd_, rest.data(), rest.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            error_ = written < 0 ? errno : EIO;
            break;
        }
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    buffer_.clear();
}

IoResult OutputFile::Commit() {
    if (fd_ < 0) return Fail(EBADF);
    Flush();
    int error = error_;
    if (error == 0 && ::fsync(fd_) != 0) error = errno;
    if (::close(fd_) != 0 && error == 0) error = errno;
    fd_ = -1;
    if (error == 0 && ::rename(temporary_.c_str(), target_.c_str()) != 0) error = errno;
    if (error != 0) return Fail(error);  // the destructor removes the temporary file
    temporary_.clear();
    return {};
}

}  // namespace parlex::exchange
