/*
 * Collects output in a buffer, writes it to a temporary file in the target's own directory and
 * renames that over the target on commit. An AtomicFile owns two descriptors, the directory's and
 * the temporary file's; fd_ at -1 and an empty temp_ mark the file as finished, which makes a
 * later abandon() harmless. The destructor calls abandon(), so leaving early on an error removes
 * the temporary file. write_file_atomically runs the whole sequence for bytes already in memory.
 */
#include "horo/pictures/output_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace horo::pictures {

namespace {

constexpr std::size_t kBufferSize = 1 << 16;

// write() may take fewer bytes than offered, so the loop goes on from where it stopped; a call
// interrupted by a signal is repeated.
int write_all(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t k = ::write(fd, p, n);
        if (k < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        p += k;
        n -= static_cast<std::size_t>(k);
    }
    return 0;
}

}  // namespace

AtomicFile::AtomicFile(int dir_fd, int fd, std::string name, std::string temp)
    : dir_fd_(dir_fd), fd_(fd), name_(std::move(name)), temp_(std::move(temp)),
      buffer_(new char[kBufferSize]) {}

std::unique_ptr<AtomicFile> AtomicFile::create(const std::string& path, int& error) {
    const std::size_t slash = path.rfind('/');
    // "x.pdf" gives the directory ".", "/x.pdf" gives "/" and "out/x.pdf" gives "out". A path
    // ending in a slash leaves the name empty and is refused as a directory.
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") {
        error = EISDIR;
        return nullptr;
    }
    const int dir_fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir_fd < 0) {
        error = errno;
        return nullptr;
    }
    struct stat st {};
    const bool existed = ::fstatat(dir_fd, name.c_str(), &st, 0) == 0;
    if (existed && S_ISDIR(st.st_mode)) {
        ::close(dir_fd);
        error = EISDIR;
        return nullptr;
    }
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temp = "." + name + "." + std::to_string(::getpid()) + "-" +
                           std::to_string(serial++) + ".tmp";
        // O_EXCL makes the call fail when the name is taken, so no existing file is opened or cut
        // short; the next serial is then tried. The mode 0666 is reduced by the umask, which is
        // what a new target ends up with.
        const int fd = ::openat(dir_fd, temp.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            error = errno;
            ::close(dir_fd);
            return nullptr;
        }
        if (existed) (void)::fchmod(fd, st.st_mode & 07777);  // the replacement keeps the mode
        error = 0;
        return std::unique_ptr<AtomicFile>(new AtomicFile(dir_fd, fd, name, std::move(temp)));
    }
    ::close(dir_fd);
    error = EEXIST;
    return nullptr;
}

AtomicFile::~AtomicFile() {
    abandon();
    ::close(dir_fd_);
}

int AtomicFile::flush() {
    if (error_ == 0 && used_ > 0) error_ = write_all(fd_, buffer_.get(), used_);
    used_ = 0;
    return error_;
}

int AtomicFile::write(const void* data, std::size_t n) {
    if (fd_ < 0) return error_ != 0 ? error_ : EBADF;
    const char* p = static_cast<const char*>(data);
    if (used_ + n > kBufferSize && flush() != 0) return error_;
    // A block as large as the buffer goes straight to the file. Whatever was pending has been
    // flushed above, so the order holds: with 100 bytes waiting, a write of 70000 sends the 100
    // first.
    if (n >= kBufferSize) return error_ = write_all(fd_, p, n);
    std::memcpy(buffer_.get() + used_, p, n);
    used_ += n;
    return error_;
}

int AtomicFile::commit() {
    if (fd_ < 0) return EBADF;
    int e = flush();
    // The contents must be on disk before the rename, or a crash could leave the target's name on
    // an incomplete file. Any error up to here skips the rename, and the old target stays.
    if (e == 0 && ::fsync(fd_) != 0) e = errno;
    if (::close(fd_) != 0 && e == 0) e = errno;
    fd_ = -1;
    if (e == 0 && ::renameat(dir_fd_, temp_.c_str(), dir_fd_, name_.c_str()) != 0) e = errno;
    if (e != 0) ::unlinkat(dir_fd_, temp_.c_str(), 0);
    if (e == 0) (void)::fsync(dir_fd_);  // the new name itself on disk
    temp_.clear();
    return e;
}

void AtomicFile::abandon() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.empty()) {
        ::unlinkat(dir_fd_, temp_.c_str(), 0);
        temp_.clear();
    }
}

int write_file_atomically(const std::string& path, std::string_view bytes) {
    int error = 0;
    std::unique_ptr<AtomicFile> file = AtomicFile::create(path, error);
    if (!file) return error;
    if (int e = file->write(bytes.data(), bytes.size())) return e;
    return file->commit();
}

int make_directories(const std::string& path) {
    if (path.empty()) return ENOENT;
    std::size_t from = 0;
    while (true) {
        // Searching from one past the last slash skips a leading one: "/a/b" is handled as "/a",
        // then "/a/b".
        const std::size_t slash = path.find('/', from + 1);
        const std::string part = path.substr(0, slash);
        if (!part.empty() && ::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return errno;
        struct stat st {};
        // EEXIST is also what mkdir reports for a plain file, so each part is checked to be a
        // directory.
        if (!part.empty() && (::stat(part.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)))
            return ENOTDIR;
        if (slash == std::string::npos) return 0;
        from = slash;
    }
}

}  // namespace horo::pictures
