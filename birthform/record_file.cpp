#include "birthform/record_file.h"

#include "platform/screen/files.h"

namespace birthform {

namespace {
// File-wide so that a signal handler can reach it.
platform::screen::AppendFile g_file;
}  // namespace

std::string open_record_file(const char* path) {
    return g_file.open(path);
}

std::string append_record(std::string_view record) {
    std::string line(record);
    line += '\n';
    return g_file.append(line);
}

void abandon_record_file() noexcept {
    g_file.abandon();
}

}  // namespace birthform
