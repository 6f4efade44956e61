// The command line of horo-web.
#pragma once

#include <filesystem>
#include <string>

namespace web {

struct CommandLine {
    enum class Command { serve, help, version, refused } command = Command::serve;
    std::string fault;  // for refused
    std::string address = "127.0.0.1";
    int port = 8080;
    std::filesystem::path cities;  // empty: found as birthform finds its own
    std::filesystem::path horo;    // empty: next to the program
    int time_limit_seconds = 20;
    int queue_wait_seconds = 10;
};

CommandLine parse_command_line(int argc, char** argv);
std::string usage();

// The city file, the first of: the file named by BIRTHFORM_CITIES; OUTFLE in the current
// directory; <program's directory>/../share/horosuite/OUTFLE. Empty with *fault set when
// there is none.
std::filesystem::path choose_city_file(const char* variable, const std::filesystem::path& program,
                                       std::string& fault);

}  // namespace web
