#include "platform/screen/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace platform::screen {

std::string AppendFile::reason(const char* what) const {
    return std::string(what) + " " + path_ + ": " + std::strerror(errno);
}

std::string AppendFile::open(const char* path) {
    if (std::strlen(path) >= sizeof path_) return "file name too long";
    std::strcpy(path_, path);
    created_ = false;
    // O_NONBLOCK: a FIFO is refused at once instead of waiting for a reader (ENXIO when it
    // has none); it makes no difference to a regular file.
    constexpr int kFlags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    fd_ = ::open(path, kFlags);
    if (fd_ < 0 && errno == ENOENT) {
        fd_ = ::open(path, kFlags | O_CREAT | O_EXCL, 0644);
        created_ = fd_ >= 0;
    }
    if (fd_ < 0 && errno == ENXIO) return std::string("not a regular file: ") + path_;
    if (fd_ < 0) return reason("cannot open");
    struct stat st {};
    if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        return std::string("not a regular file: ") + path_;
    }
    return {};
}

std::string AppendFile::append(std::string_view bytes) {
    struct stat before {};
    if (fstat(fd_, &before) != 0) return reason("cannot examine");
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    int error = n < 0 ? errno : ENOSPC;  // a short write: the file system is full
    if (n == static_cast<ssize_t>(bytes.size())) {
        if (fsync(fd_) == 0 || errno == EINVAL) {
            const int closed = ::close(fd_);
            fd_ = -1;
            if (closed != 0) return reason("cannot close");
            return {};
        }
        error = errno;
    }
    // No half record, and no record whose writing was not confirmed, stays behind; a file
    // this run created goes again.
    if (n > 0) {
        const int ignored = ftruncate(fd_, before.st_size);
        (void)ignored;
    }
    abandon();
    errno = error;
    return reason("cannot write the record to");
}

void AppendFile::abandon() noexcept {
    if (fd_ < 0) return;
    struct stat st {};
    if (created_ && fstat(fd_, &st) == 0 && st.st_size == 0) unlink(path_);
    ::close(fd_);
    fd_ = -1;
}

std::filesystem::path running_program() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self;
}

}  // namespace platform::screen
