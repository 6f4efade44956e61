// DOS file services (3Ch..42h, 56h, 59h, 5Ah, 68h) over POSIX, on directory handles.
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/dos/dos.h"
#include "platform/dos/host.h"

namespace platform::dos {

namespace {

// The host's reason for the last failure (59h); set with each error returned.
int last_errno = 0;

// Files of ours that a signal must not leave behind: a copy of the directory's descriptor and
// the name. Written only outside signal handlers; an entry is whole before it is marked used.
struct file_of_ours {
    // The handler reads this flag, so it has a type that a signal cannot catch half written.
    volatile sig_atomic_t used = 0;
    int directory_fd = -1;
    char name[path_capacity] = {};
};
file_of_ours files_of_ours[4];

// The signals that delete our files are held back while a file and its entry come or go
// together, so that none comes between the two.
class signals_held {
  public:
    // Blocks every blockable signal and keeps the mask that was in force before. A signal that
    // arrives meanwhile stays pending and is delivered when the mask is put back.
    signals_held() {
        sigset_t all;
        sigfillset(&all);
        ::sigprocmask(SIG_BLOCK, &all, &before_);
    }
    // Restores the saved mask instead of unblocking everything, so signals that the caller had
    // already blocked stay blocked and nested guards work.
    ~signals_held() { ::sigprocmask(SIG_SETMASK, &before_, nullptr); }
    signals_held(const signals_held&) = delete;
    signals_held& operator=(const signals_held&) = delete;

  private:
    sigset_t before_;
};

void remember_file_of_ours(const directory_handle& directory, const char* name) {
    for (auto& f : files_of_ours) {
        if (f.used) continue;
        // The entry owns its own duplicate of the descriptor, so the caller may close the
        // directory handle while the file is still recorded.
        f.directory_fd = ::fcntl(directory.fd, F_DUPFD_CLOEXEC, 0);
        if (f.directory_fd < 0) return;
        std::strcpy(f.name, name);
        // Must stay the last assignment: the handler uses any entry with this flag set, and needs
        // both the descriptor and the name by then.
        f.used = 1;
        return;
    }
}

// Drops the entry for a name that was deleted or renamed. Left in place, it would make a later
// signal delete whatever file carries that name by then.
void forget_file_of_ours(const directory_handle& directory, const char* name) {
    struct stat st;
    if (::fstat(directory.fd, &st) != 0) return;
    for (auto& f : files_of_ours) {
        struct stat own;
        if (!f.used || std::strcmp(f.name, name) != 0 || ::fstat(f.directory_fd, &own) != 0)
            continue;
        // Descriptor numbers cannot be compared, as the entry holds a duplicate and the same
        // directory may be open more than once. Device and inode tell whether it is the same
        // directory.
        if (own.st_dev != st.st_dev || own.st_ino != st.st_ino) continue;
        // Cleared before the descriptor is closed, the reverse of the order in which an entry is
        // filled, so no entry marked used ever holds a closed descriptor.
        f.used = 0;
        ::close(f.directory_fd);
        f.directory_fd = -1;
    }
}

void fill_status(const struct stat& st, file_status& status) {
    status.device = st.st_dev;
    status.inode = st.st_ino;
    status.size = static_cast<std::uint64_t>(st.st_size);
    status.links = st.st_nlink;
    status.changed_seconds = st.st_ctim.tv_sec;
    status.changed_nanoseconds = st.st_ctim.tv_nsec;
    // Masks off the file type bits: a regular file with st_mode 0100644 gives 0644. The type is
    // kept in the two flags below.
    status.mode = st.st_mode & 07777;
    status.owner = st.st_uid;
    status.group = st.st_gid;
    status.regular = S_ISREG(st.st_mode);
    status.link = S_ISLNK(st.st_mode);
}

bool fits(const char* name) {
    // Strictly less, to leave room for the terminator: 255 characters pass, 256 do not.
    return std::strlen(name) < path_capacity;
}

}  // namespace

// Records the host's errno for extended_error_text and maps it to a DOS code. Callers that need a
// fixed code, such as read_file, call it for the recording alone and drop its result. Pass errno
// before any other call can overwrite it.
int detail::fail_with(int e) {
    last_errno = e;
    switch (e) {
        case 0:
            return error_none;
        case ENOENT:
            return error_file_not_found;
        case ENOTDIR:
            return error_not_directory;
        case ENAMETOOLONG:
            return error_path_too_long;
        case ELOOP:
            return error_link;
        case EEXIST:
            return error_file_exists;
        case EMFILE:
        case ENFILE:
            return error_too_many_files;
        case EBADF:
            return error_invalid_handle;
        case EINVAL:
        case ENOSYS:
        case EOPNOTSUPP:
            return error_invalid_function;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
        case EIO:
            return error_write_fault;
        default:
            return error_access_denied;  // EACCES, EPERM, EROFS, ETXTBSY, ...
    }
}

const char* extended_error_text() {
    // O_NOFOLLOW reports a link as ELOOP, and open_subdirectory passes the same value; the C
    // library's text for it speaks of too many levels of links, which would mislead here.
    if (last_errno == ELOOP) return "a symbolic link, not followed";
    return std::strerror(last_errno);
}

// Runs inside the signal handler, so it only walks the fixed table and calls unlinkat, with no
// allocation and no stdio. Entries are left as they are, since the signal is raised again right
// afterwards.
void detail::delete_files_of_ours() {
    for (auto& f : files_of_ours) {
        if (f.used) ::unlinkat(f.directory_fd, f.name, 0);
    }
}

// ---------------------------------------------------------------------------------------------
// Directories.

namespace {

// Takes ownership of fd: it ends up in directory or is closed. On failure directory is left
// unchanged. A negative fd is accepted so that callers can pass the result of open directly, with
// errno still intact.
int finish_directory_open(int fd, directory_handle& directory) {
    if (fd < 0) return detail::fail_with(errno);
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        // Saved first, because close may change errno.
        const int e = errno;
        ::close(fd);
        return detail::fail_with(e);
    }
    // Identity comes from the open descriptor, not from the name, so it describes the directory
    // actually held even if the name is changed meanwhile.
    directory = {fd, st.st_dev, st.st_ino};
    return error_none;
}

}  // namespace

int open_directory(const char* path, directory_handle& directory) {
    if (!fits(path)) return detail::fail_with(ENAMETOOLONG);
    return finish_directory_open(::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC), directory);
}

int open_subdirectory(const directory_handle& parent, const char* name,
                      directory_handle& directory) {
    const int fd = ::openat(parent.fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // The fstatat below may overwrite errno, and the original reason is still needed when the
        // name is not a link.
        const int e = errno;
        struct stat st;
        // A link gives "not a directory" here; it is told as a link.
        const bool link = e == ENOTDIR &&
                          ::fstatat(parent.fd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                          S_ISLNK(st.st_mode);
        return detail::fail_with(link ? ELOOP : e);
    }
    return finish_directory_open(fd, directory);
}

int close_directory(directory_handle& directory) {
    if (!directory.is_open()) return detail::fail_with(EBADF);
    ::close(directory.fd);
    directory.fd = -1;
    return error_none;
}

int check_replaceable(const directory_handle& directory) {
    // Changing names takes both write and search permission. AT_EACCESS checks with the effective
    // ids, the ones the later calls are judged by, where the default would be the real ids.
    return ::faccessat(directory.fd, ".", W_OK | X_OK, AT_EACCESS) == 0 ? error_none
                                                                        : detail::fail_with(errno);
}

// ---------------------------------------------------------------------------------------------
// Files.

int open_file(const directory_handle& directory, const char* name, open_mode mode,
              file_handle& handle) {
    // O_NONBLOCK keeps the open from waiting for the other end of a FIFO; it makes no difference
    // to reads and writes of a regular file. O_NOFOLLOW turns a link into ELOOP, hence error_link.
    int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    flags |= mode == open_mode::read_only    ? O_RDONLY
             : mode == open_mode::write_only ? O_WRONLY
                                             : O_RDWR;
    int fd;
    do {
        fd = ::openat(directory.fd, name, flags);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return detail::fail_with(errno);
    struct stat st;
    // The type is checked on the descriptor after opening, so the name cannot be switched between
    // check and use. This also refuses a directory, which opens without error in read-only mode.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return detail::fail_with(EACCES);
    }
    handle.fd = fd;
    handle.position = 0;
    handle.size = static_cast<std::uint64_t>(st.st_size);
    return error_none;
}

int create_unique_file(const directory_handle& directory, const char* prefix,
                       char (&name)[path_capacity], file_handle& handle) {
    static constexpr char letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const std::size_t length = std::strlen(prefix);
    // The ending takes six characters and the terminator one. The longest prefix accepted is 248
    // characters, giving a name of 254.
    if (length + 7 >= path_capacity) return detail::fail_with(ENAMETOOLONG);
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[6];
        if (::getrandom(random, sizeof random, 0) != sizeof random) return detail::fail_with(EIO);
        std::memcpy(name, prefix, length);
        for (std::size_t i = 0; i < sizeof random; ++i)
            name[length + i] = letters[random[i] % (sizeof letters - 1)];
        name[length + sizeof random] = '\0';
        // Handlers go in before the file exists, so there is no moment when it could be left
        // behind by a signal's default action. Repeated calls return at once.
        detail::install_signal_handlers();
        // Lives for one attempt: a name collision leaves the scope and lets pending signals
        // through before the next try. On success it covers both the creation and the entry in
        // files_of_ours.
        const signals_held held;
        const int fd =
            ::openat(directory.fd, name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        // O_EXCL makes the kernel refuse a name that is taken, so a collision costs only another
        // random ending, up to 100 times.
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            const int e = errno;
            name[0] = '\0';
            return detail::fail_with(e);
        }
        remember_file_of_ours(directory, name);
        handle.fd = fd;
        handle.position = 0;
        handle.size = 0;
        return error_none;
    }
    name[0] = '\0';
    return detail::fail_with(EEXIST);
}

// Loops until count bytes are in, so a short done with error_none means the end of the file. After
// a failure, done and the position still count what was read before it.
int read_file(file_handle& handle, void* buffer, std::uint32_t count, std::uint32_t& done) {
    done = 0;
    if (!handle.is_open()) return detail::fail_with(EBADF);
    auto* out = static_cast<unsigned char*>(buffer);
    while (done < count) {
        // pread leaves the kernel's own file offset alone; handle.position is the only position
        // that counts, which is why next_data may move the kernel's offset freely.
        const ssize_t n =
            ::pread(handle.fd, out + done, count - done, static_cast<off_t>(handle.position));
        if (n < 0) {
            if (errno == EINTR) continue;
            detail::fail_with(errno);
            return error_read_fault;
        }
        if (n == 0) break;
        done += static_cast<std::uint32_t>(n);
        handle.position += static_cast<std::uint64_t>(n);
    }
    return error_none;
}

int write_file(file_handle& handle, const void* buffer, std::uint32_t count, std::uint32_t& done) {
    done = 0;
    if (!handle.is_open()) return detail::fail_with(EBADF);
    const auto* in = static_cast<const unsigned char*>(buffer);
    while (done < count) {
        const ssize_t n =
            ::pwrite(handle.fd, in + done, count - done, static_cast<off_t>(handle.position));
        if (n < 0) {
            if (errno == EINTR) continue;
            detail::fail_with(errno);
            return error_write_fault;
        }
        // No progress without an error would loop forever, so it is reported as a full disk.
        if (n == 0) return detail::fail_with(ENOSPC);
        done += static_cast<std::uint32_t>(n);
        handle.position += static_cast<std::uint64_t>(n);
        // Only writing past the known end grows the size: at size 100, 20 bytes written at
        // position 90 make it 110, while at position 10 it stays 100.
        if (handle.position > handle.size) handle.size = handle.position;
    }
    return error_none;
}

int set_file_end(file_handle& handle) {
    if (!handle.is_open()) return detail::fail_with(EBADF);
    if (::ftruncate(handle.fd, static_cast<off_t>(handle.position)) != 0)
        return detail::fail_with(errno);
    handle.size = handle.position;
    return error_none;
}

// Works from the cached position and size without a system call. With size 100, offset -20 from
// the end gives 80. A target beyond the end is accepted: reads there give 0 bytes, and
// set_file_end grows the file to it. A negative target leaves the handle unchanged.
int seek_file(file_handle& handle, std::int64_t offset, seek_origin origin,
              std::uint64_t& position) {
    if (!handle.is_open()) return detail::fail_with(EBADF);
    std::int64_t base = 0;
    if (origin == seek_origin::current) base = static_cast<std::int64_t>(handle.position);
    if (origin == seek_origin::end) base = static_cast<std::int64_t>(handle.size);
    const std::int64_t target = base + offset;
    if (target < 0) return detail::fail_with(EINVAL);  // DOS: invalid position
    handle.position = static_cast<std::uint64_t>(target);
    position = handle.position;
    return error_none;
}

int next_data(const file_handle& handle, std::uint64_t from, std::uint64_t& start,
              std::uint64_t& end) {
    if (!handle.is_open()) return detail::fail_with(EBADF);
    // Not a failure of the host, so last_errno keeps its earlier value.
    if (from >= handle.size) return error_no_more_files;
    const off_t data = ::lseek(handle.fd, static_cast<off_t>(from), SEEK_DATA);
    if (data < 0) {
        if (errno == ENXIO) return error_no_more_files;  // only a hole up to the end
        start = from;                                    // no holes known here: all of it is data
        end = handle.size;
        return error_none;
    }
    // The end of a file counts as a hole, so a last stretch of data still finds one. In a
    // 12288-byte file with a hole from 4096 to 8192, from = 0 gives [0, 4096) and from = 4096
    // gives [8192, 12288).
    const off_t hole = ::lseek(handle.fd, data, SEEK_HOLE);
    start = static_cast<std::uint64_t>(data);
    end = hole < 0 ? handle.size : static_cast<std::uint64_t>(hole);
    // The file may have grown since it was opened; stretches stay within the size the handle
    // knows.
    if (end > handle.size) end = handle.size;
    return start < end ? error_none : error_no_more_files;
}

int commit_file(file_handle& handle) {
    if (!handle.is_open()) return detail::fail_with(EBADF);
    if (::fsync(handle.fd) == 0) return error_none;
    // Records the host's reason only; the caller gets a write fault whatever errno was.
    detail::fail_with(errno);
    return error_write_fault;
}

int close_file(file_handle& handle) {
    if (!handle.is_open()) return detail::fail_with(EBADF);
    const int r = ::close(handle.fd);
    // Cleared whatever close returned: Linux releases the descriptor even when close fails, and a
    // second close could hit a number already reused for another file.
    handle.fd = -1;
    if (r == 0 || errno == EINTR) return error_none;
    detail::fail_with(errno);
    return error_write_fault;
}

int get_file_status(const file_handle& handle, file_status& status) {
    struct stat st;
    if (!handle.is_open() || ::fstat(handle.fd, &st) != 0)
        return detail::fail_with(handle.is_open() ? errno : EBADF);
    fill_status(st, status);
    return error_none;
}

int get_name_status(const directory_handle& directory, const char* name, file_status& status) {
    struct stat st;
    if (::fstatat(directory.fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return detail::fail_with(errno);
    fill_status(st, status);
    return error_none;
}

int delete_file(const directory_handle& directory, const char* name) {
    // Held across both steps, so a signal cannot come between the removal of the name and of its
    // entry.
    const signals_held held;
    if (::unlinkat(directory.fd, name, 0) != 0) return detail::fail_with(errno);
    forget_file_of_ours(directory, name);
    return error_none;
}

int rename_file(const directory_handle& directory, const char* from, const char* to) {
    const signals_held held;
    if (::renameat(directory.fd, from, directory.fd, to) != 0) return detail::fail_with(errno);
    // Once renamed, the file is no longer a temporary one and must survive a signal. When the
    // rename fails, the entry stays and the file is still deleted on a signal.
    forget_file_of_ours(directory, from);
    return error_none;
}

// The entries in files_of_ours go by name and are not touched here: a recorded name stays
// recorded, and a signal then deletes the file that the exchange put under it.
int exchange_files(const directory_handle& directory, const char* first, const char* second) {
    if (::renameat2(directory.fd, first, directory.fd, second, RENAME_EXCHANGE) != 0)
        return detail::fail_with(errno);
    return error_none;
}

}  // namespace platform::dos
