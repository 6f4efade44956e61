// A private directory for one request (mode 0700, a fresh name from mkdtemp), removed with
// everything in it when it goes out of scope.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace web {

class PrivateDir {
  public:
    // A new directory under root, or nothing with the reason in *fault.
    static std::optional<PrivateDir> make(const std::filesystem::path& root, std::string& fault);

    PrivateDir(PrivateDir&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }
    PrivateDir& operator=(PrivateDir&&) = delete;
    PrivateDir(const PrivateDir&) = delete;
    ~PrivateDir();

    const std::filesystem::path& path() const { return path_; }

  private:
    explicit PrivateDir(std::filesystem::path p) : path_(std::move(p)) {}
    std::filesystem::path path_;
};

// The contents of a regular file, at most limit bytes; nothing when it is missing, not a
// regular file (a link is not followed) or larger.
std::optional<std::string> read_small_file(const std::filesystem::path& path, std::size_t limit);

}  // namespace web
