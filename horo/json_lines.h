// The --json output: one JSON object a line, to standard output or to a file that is
// written under a temporary name (created exclusively beside it) and renamed over the
// file only when the run ends normally, so that an earlier file is never half-replaced.
#pragma once

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

namespace horo {

class JsonLines {
public:
    JsonLines() = default;
    ~JsonLines();
    JsonLines(const JsonLines&) = delete;
    JsonLines& operator=(const JsonLines&) = delete;

    // Opens `path` ("-" standard output); false with errno set when it cannot.
    bool open(const std::string& path);
    bool is_open() const { return out_ != nullptr; }
    void write(const nlohmann::json& object);
    // Flushes and puts the file in place; false with errno set on failure.
    bool commit();

private:
    std::FILE* out_ = nullptr;
    std::string path_, temp_;
};

}  // namespace horo
