#include "horo/json_lines.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

namespace horo {

JsonLines::~JsonLines() {
    if (out_ == nullptr || out_ == stdout) return;
    std::fclose(out_);
    ::unlink(temp_.c_str());  // not committed: the run stopped
}

bool JsonLines::open(const std::string& path) {
    if (path == "-") {
        out_ = stdout;
        return true;
    }
    path_ = path;
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp_ = path + ".tmp" + std::to_string(rd() % 1000000);
        const int fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return false;
        out_ = ::fdopen(fd, "w");
        if (out_ == nullptr) {
            ::close(fd);
            ::unlink(temp_.c_str());
        }
        return out_ != nullptr;
    }
    return false;
}

void JsonLines::write(const nlohmann::json& object) {
    const std::string line = object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fwrite(line.data(), 1, line.size(), out_);
    std::fputc('\n', out_);
}

bool JsonLines::commit() {
    if (out_ == nullptr) return true;
    if (out_ == stdout) {
        out_ = nullptr;
        return std::fflush(stdout) == 0;
    }
    const bool written = std::fflush(out_) == 0 && ::fsync(::fileno(out_)) == 0;
    const bool closed = std::fclose(out_) == 0;
    out_ = nullptr;
    if (!written || !closed || ::rename(temp_.c_str(), path_.c_str()) != 0) {
        const int e = errno;
        ::unlink(temp_.c_str());
        errno = e;
        return false;
    }
    return true;
}

}  // namespace horo
