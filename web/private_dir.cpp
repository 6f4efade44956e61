/*
 * Creates and removes the directory of one request, and reads the files left there into memory
 * under a size limit.
 */
#include "web/private_dir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace web {

std::optional<PrivateDir> PrivateDir::make(const std::filesystem::path& root, std::string& fault) {
    // mkdtemp writes the chosen name over the six X's, so it needs this writable string, which
    // then holds the real path.
    std::string templ = (root / "horo-web-XXXXXX").string();
    if (::mkdtemp(templ.data()) == nullptr) {
        fault = "cannot make a directory in " + root.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    return PrivateDir(templ);
}

PrivateDir::~PrivateDir() {
    // A moved-from object has an empty path, so only the last holder removes the directory.
    if (path_.empty()) return;
    std::error_code ec;  // remove_all removes a link, never what it points to
    std::filesystem::remove_all(path_, ec);
}

std::optional<std::string> read_small_file(const std::filesystem::path& path, std::size_t limit) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<std::string> text;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<std::size_t>(st.st_size) <= limit) {
        text.emplace();
        char buf[65536];
        ssize_t n;
        // The size is tested again here because the file may grow after fstat.
        while ((n = ::read(fd, buf, sizeof buf)) > 0 && text->size() <= limit) {
            text->append(buf, static_cast<std::size_t>(n));
        }
        if (n < 0 || text->size() > limit) text.reset();
    }
    ::close(fd);
    return text;
}

}  // namespace web
