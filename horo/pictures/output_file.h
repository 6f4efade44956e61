// Files written whole or not at all: a temporary file made exclusively beside the target,
// renamed over it when complete. The directory is opened once and every step acts through
// its descriptor, so a directory swapped for another during the run is not written into.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace horo::pictures {

class AtomicFile {
public:
    // Makes the temporary file; nullptr and errno on failure (EISDIR when path is a
    // directory).
    static std::unique_ptr<AtomicFile> create(const std::string& path, int& error);
    ~AtomicFile();  // without commit(): the temporary file is removed
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // 0, or the errno of the first failure (kept: later writes fail the same way).
    int write(const void* data, std::size_t n);
    // Flushes, syncs and renames the temporary file over the target; 0 or errno.
    int commit();
    // Removes the temporary file; the target is untouched.
    void abandon();

private:
    AtomicFile(int dir_fd, int fd, std::string name, std::string temp);
    int flush();
    int dir_fd_;
    int fd_;
    std::string name_, temp_;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    int error_ = 0;
};

// Writes bytes to path through an AtomicFile; 0 or errno.
int write_file_atomically(const std::string& path, std::string_view bytes);

// Makes the directory (and its missing parents); 0 or errno (ENOTDIR when a part of the
// path is a file).
int make_directories(const std::string& path);

}  // namespace horo::pictures
