#include "birthform/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace birthform {

namespace {
// File-wide so that a signal handler can reach it.
int g_fd = -1;
bool g_created = false;
char g_path[PATH_MAX] = {};

std::string reason(const char* what) {
  return std::string(what) + " " + g_path + ": " + std::strerror(errno);
}
}  // namespace

std::string open_record_file(const char* path) {
  if (std::strlen(path) >= sizeof g_path) return "file name too long";
  std::strcpy(g_path, path);
  g_created = false;
  g_fd = open(path, O_WRONLY | O_APPEND | O_CLOEXEC);
  if (g_fd < 0 && errno == ENOENT) {
    g_fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    g_created = g_fd >= 0;
  }
  if (g_fd < 0) return reason("cannot open");
  struct stat st {};
  if (fstat(g_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(g_fd);
    g_fd = -1;
    errno = EINVAL;
    return std::string("not a regular file: ") + g_path;
  }
  return {};
}

std::string append_record(std::string_view record) {
  std::string line(record);
  line += '\n';
  struct stat before {};
  if (fstat(g_fd, &before) != 0) return reason("cannot examine");
  const ssize_t n = write(g_fd, line.data(), line.size());
  int error = n < 0 ? errno : ENOSPC;  // a short write: the file system is full
  if (n == static_cast<ssize_t>(line.size())) {
    if (fsync(g_fd) == 0 || errno == EINVAL) {
      const int closed = close(g_fd);
      g_fd = -1;
      if (closed != 0) return reason("cannot close");
      return {};
    }
    error = errno;
  }
  // No half record, and no record whose writing was not confirmed, stays behind; a file
  // this run created goes again.
  if (n > 0) {
    const int ignored = ftruncate(g_fd, before.st_size);
    (void)ignored;
  }
  abandon_record_file();
  errno = error;
  return reason("cannot write the record to");
}

void abandon_record_file() noexcept {
  if (g_fd < 0) return;
  struct stat st {};
  if (g_created && fstat(g_fd, &st) == 0 && st.st_size == 0) unlink(g_path);
  close(g_fd);
  g_fd = -1;
}

}  // namespace birthform
