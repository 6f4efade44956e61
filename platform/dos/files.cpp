// DOS file services (3Ch..43h, 4Eh/4Fh, 56h, 5Ah, 68h) over POSIX.
#include "platform/dos/dos.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <utility>

namespace dos {

namespace {

int error_from_errno(int e) {
  switch (e) {
    case ENOENT: return error_file_not_found;
    case ENOTDIR: return error_path_not_found;
    case ENAMETOOLONG: return error_path_too_long;
    case EMFILE:
    case ENFILE: return error_too_many_files;
    case EBADF: return error_invalid_handle;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
    case EIO: return error_write_fault;
    default: return error_access_denied;  // EACCES, EPERM, EROFS, ELOOP, ETXTBSY, ...
  }
}

bool fits(const char* path) { return std::strlen(path) < path_capacity; }

// A kept directory listing no longer holds after a name is created, deleted or renamed.
void forget_listing();
// Opens path relative to the directory read last when path lies in it (no lookup of the whole
// path again for each file of a walk), or as it is otherwise.
int open_in_last_directory(const char* path, int flags);

// Directory part of path ("." when it has none, "/" for a name in the root).
std::string directory_of(const char* path) {
  const char* slash = std::strrchr(path, '/');
  if (slash == nullptr) return ".";
  if (slash == path) return "/";
  return std::string(path, slash);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Files.

int open_file(const char* path, open_mode mode, file_handle& handle) {
  if (!fits(path)) return error_path_too_long;
  int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  flags |= mode == open_mode::read_only ? O_RDONLY : mode == open_mode::write_only ? O_WRONLY : O_RDWR;
  int fd;
  do {
    fd = open_in_last_directory(path, flags);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return error_from_errno(errno);
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return error_access_denied;
  }
  handle.fd = fd;
  handle.position = 0;
  handle.size = static_cast<std::uint64_t>(st.st_size);
  return error_none;
}

int create_file(const char* path, std::uint8_t attributes, file_handle& handle) {
  if (!fits(path)) return error_path_too_long;
  const mode_t mode = (attributes & attr_read_only) ? 0444 : 0666;
  forget_listing();
  const int fd = ::open(path, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) return error_from_errno(errno);
  struct stat st;
  // Emptying a file with other names would empty them too.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink > 1 || ::ftruncate(fd, 0) != 0) {
    ::close(fd);
    return error_access_denied;
  }
  handle.fd = fd;
  handle.position = 0;
  handle.size = 0;
  return error_none;
}

int create_unique_file(const char* directory, std::uint8_t attributes, char (&path)[path_capacity],
                       file_handle& handle) {
  const std::size_t length = std::strlen(directory);
  const bool has_separator = length > 0 && directory[length - 1] == '/';
  const int n = std::snprintf(path, sizeof path, "%s%s.DH2-XXXXXX", directory, has_separator ? "" : "/");
  if (n < 0 || static_cast<std::size_t>(n) >= sizeof path) {
    path[0] = '\0';
    return error_path_too_long;
  }
  forget_listing();
  const int fd = ::mkostemp(path, O_CLOEXEC);
  if (fd < 0) {
    const int e = errno;
    path[0] = '\0';
    return error_from_errno(e);
  }
  if (attributes & attr_read_only) ::fchmod(fd, 0444);
  handle.fd = fd;
  handle.position = 0;
  handle.size = 0;
  return error_none;
}

int read_file(file_handle& handle, void* buffer, std::uint32_t count, std::uint32_t& done) {
  done = 0;
  if (!handle.is_open()) return error_invalid_handle;
  auto* out = static_cast<unsigned char*>(buffer);
  while (done < count) {
    const ssize_t n = ::pread(handle.fd, out + done, count - done, static_cast<off_t>(handle.position));
    if (n < 0) {
      if (errno == EINTR) continue;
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
  if (!handle.is_open()) return error_invalid_handle;
  const auto* in = static_cast<const unsigned char*>(buffer);
  while (done < count) {
    const ssize_t n = ::pwrite(handle.fd, in + done, count - done, static_cast<off_t>(handle.position));
    if (n < 0) {
      if (errno == EINTR) continue;
      return error_write_fault;
    }
    if (n == 0) return error_write_fault;
    done += static_cast<std::uint32_t>(n);
    handle.position += static_cast<std::uint64_t>(n);
    if (handle.position > handle.size) handle.size = handle.position;
  }
  return error_none;
}

int seek_file(file_handle& handle, std::int64_t offset, seek_origin origin, std::uint64_t& position) {
  if (!handle.is_open()) return error_invalid_handle;
  std::int64_t base = 0;
  if (origin == seek_origin::current) base = static_cast<std::int64_t>(handle.position);
  if (origin == seek_origin::end) base = static_cast<std::int64_t>(handle.size);
  const std::int64_t target = base + offset;
  if (target < 0) return error_access_denied;  // DOS: invalid position
  handle.position = static_cast<std::uint64_t>(target);
  position = handle.position;
  return error_none;
}

int commit_file(file_handle& handle) {
  if (!handle.is_open()) return error_invalid_handle;
  return ::fsync(handle.fd) == 0 ? error_none : error_write_fault;
}

int close_file(file_handle& handle) {
  if (!handle.is_open()) return error_invalid_handle;
  const int r = ::close(handle.fd);
  handle.fd = -1;
  return r == 0 || errno == EINTR ? error_none : error_write_fault;
}

int delete_file(const char* path) {
  if (!fits(path)) return error_path_too_long;
  forget_listing();
  return ::unlink(path) == 0 ? error_none : error_from_errno(errno);
}

int rename_file(const char* from, const char* to) {
  if (!fits(from) || !fits(to)) return error_path_too_long;
  forget_listing();
  return ::rename(from, to) == 0 ? error_none : error_from_errno(errno);
}

int get_attributes(const char* path, std::uint8_t& attributes) {
  if (!fits(path)) return error_path_too_long;
  struct stat st;
  if (::lstat(path, &st) != 0) return error_from_errno(errno);
  if (S_ISDIR(st.st_mode)) {
    attributes = attr_directory;
  } else if (S_ISREG(st.st_mode)) {
    attributes = attr_archive;
  } else {
    return error_file_not_found;  // links, devices, FIFOs and sockets are not files of ours
  }
  if (!(st.st_mode & S_IWUSR)) attributes |= attr_read_only;
  const char* slash = std::strrchr(path, '/');
  const char* name = slash ? slash + 1 : path;
  if (name[0] == '.' && std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0) attributes |= attr_hidden;
  return error_none;
}

int set_attributes(const char* path, std::uint8_t attributes) {
  if (!fits(path)) return error_path_too_long;
  struct stat st;
  if (::lstat(path, &st) != 0) return error_from_errno(errno);
  if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) return error_access_denied;
  mode_t mode = st.st_mode & 07777;
  mode = (attributes & attr_read_only) ? (mode & ~mode_t{0222}) : (mode | S_IWUSR);
  return ::chmod(path, mode) == 0 ? error_none : error_from_errno(errno);
}

int link_count(const file_handle& handle, std::uint64_t& links) {
  struct stat st;
  if (!handle.is_open() || ::fstat(handle.fd, &st) != 0) return error_invalid_handle;
  links = static_cast<std::uint64_t>(st.st_nlink);
  return error_none;
}

int check_replaceable(const char* path) {
  if (!fits(path)) return error_path_too_long;
  const std::string directory = directory_of(path);
  return ::faccessat(AT_FDCWD, directory.c_str(), W_OK | X_OK, AT_EACCESS) == 0 ? error_none
                                                                               : error_from_errno(errno);
}

int copy_ownership(const file_handle& from, const file_handle& to) {
  struct stat st;
  if (!from.is_open() || !to.is_open() || ::fstat(from.fd, &st) != 0) return error_invalid_handle;
  // The owner first (changing it clears set-id bits); it can fail for an ordinary user,
  // and then the new file is simply ours.
  if (::fchown(to.fd, st.st_uid, st.st_gid) != 0) (void)!::fchown(to.fd, static_cast<uid_t>(-1), st.st_gid);
  // Permission bits as they were (the set-id bits are not given to a rebuilt program).
  return ::fchmod(to.fd, st.st_mode & 0777) == 0 ? error_none : error_from_errno(errno);
}

// ---------------------------------------------------------------------------------------------
// Find first / find next.

struct directory_listing {
  struct entry {
    std::uint32_t name_offset;  // into names, where the name and its terminator lie
    std::uint16_t name_length;
    std::uint8_t attributes;
  };
  std::vector<entry> entries;
  std::vector<char> names;  // all names of the directory, one after the other
};

namespace {

// The listing read by the latest find first, for the next find first on the same directory.
struct listing_cache {
  std::string directory;
  std::shared_ptr<const directory_listing> listing;
};
listing_cache last_listing;

// The directory read last, kept open for the files of its walk.
struct open_directory {
  std::string path;
  int fd = -1;
};
open_directory last_directory;

// Every directory read so far, by device and inode, with the path it was read under.
std::map<std::pair<dev_t, ino_t>, std::string> directories_entered;

void forget_listing() { last_listing.listing.reset(); }

int open_in_last_directory(const char* path, int flags) {
  const char* slash = std::strrchr(path, '/');
  if (last_directory.fd >= 0) {
    const std::size_t length = slash == nullptr ? 1 : slash == path ? 1 : static_cast<std::size_t>(slash - path);
    const char* directory = slash == nullptr ? "." : path;
    if (last_directory.path.size() == length && std::memcmp(last_directory.path.data(), directory, length) == 0) {
      return ::openat(last_directory.fd, slash == nullptr ? path : slash + 1, flags);
    }
  }
  return ::open(path, flags);
}

int read_listing(const std::string& directory, std::shared_ptr<const directory_listing>& result) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? error_path_not_found : error_from_errno(errno);
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return error_access_denied;
  }
  const auto [where, inserted] = directories_entered.try_emplace({st.st_dev, st.st_ino}, directory);
  if (!inserted && where->second != directory) {
    ::close(fd);
    return error_already_entered;
  }
  auto listing = std::make_shared<directory_listing>();
  listing->entries.reserve(64);
  listing->names.reserve(1024);
  // getdents64 straight into a buffer: fdopendir would stat and fcntl the directory again.
  alignas(8) char buffer[32768];
  for (;;) {
    const ssize_t n = ::getdents64(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    for (ssize_t at = 0; at < n;) {
      const auto* d = reinterpret_cast<const dirent64*>(buffer + at);
      at += d->d_reclen;
      unsigned char type = d->d_type;
      if (type == DT_UNKNOWN) {  // file systems that do not keep the type in the directory
        struct stat es;
        if (::fstatat(fd, d->d_name, &es, AT_SYMLINK_NOFOLLOW) != 0) continue;
        type = S_ISDIR(es.st_mode) ? DT_DIR : S_ISREG(es.st_mode) ? DT_REG : DT_UNKNOWN;
      }
      std::uint8_t attributes;
      if (type == DT_REG) {
        attributes = attr_archive;
      } else if (type == DT_DIR) {
        attributes = attr_directory;
      } else {
        continue;  // links, devices, FIFOs, sockets
      }
      const bool dot_entry = std::strcmp(d->d_name, ".") == 0 || std::strcmp(d->d_name, "..") == 0;
      if (d->d_name[0] == '.' && !dot_entry) attributes |= attr_hidden;
      const std::size_t length = std::strlen(d->d_name);
      listing->entries.push_back({static_cast<std::uint32_t>(listing->names.size()),
                                  static_cast<std::uint16_t>(length), attributes});
      listing->names.insert(listing->names.end(), d->d_name, d->d_name + length + 1);
    }
  }
  if (last_directory.fd >= 0) ::close(last_directory.fd);
  last_directory = {directory, fd};
  result = std::move(listing);
  return error_none;
}

bool name_matches(const std::string& pattern, const char* name) {
  if (pattern == "*.*" || pattern == "*") return true;
  return ::fnmatch(pattern.c_str(), name, FNM_PERIOD) == 0;
}

int next_match(find_state& state) {
  constexpr std::uint8_t special = attr_hidden | attr_system | attr_directory;
  if (!state.listing) return error_no_more_files;
  const auto& entries = state.listing->entries;
  while (state.next < entries.size()) {
    const auto& e = entries[state.next++];
    if ((e.attributes & special & ~state.mask) != 0) continue;
    const char* name = state.listing->names.data() + e.name_offset;
    if (!name_matches(state.name_pattern, name)) continue;
    state.found.attributes = e.attributes;
    std::memcpy(state.found.name, name, e.name_length + 1u);
    return error_none;
  }
  state.listing.reset();
  return error_no_more_files;
}

}  // namespace

int find_first(const char* pattern, std::uint8_t mask, find_state& state) {
  state = find_state{};
  if (!fits(pattern)) return error_path_too_long;
  const char* slash = std::strrchr(pattern, '/');
  const std::string directory = slash == nullptr ? "." : slash == pattern ? "/" : std::string(pattern, slash);
  state.name_pattern = slash == nullptr ? pattern : slash + 1;
  state.mask = mask;
  if (last_listing.listing && last_listing.directory == directory) {
    state.listing = std::move(last_listing.listing);  // the second pass over this directory
    forget_listing();
  } else {
    const int result = read_listing(directory, state.listing);
    if (result != error_none) return result;
    last_listing = {directory, state.listing};
  }
  return next_match(state) == error_none ? error_none : error_file_not_found;
}

int find_next(find_state& state) { return next_match(state); }

}  // namespace dos
