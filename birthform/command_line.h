// birthform's command line: no argument runs the form; --help and --version answer and end.
#pragma once

#include <string>

namespace birthform {

enum class Command { run, help, version, refused };

struct CommandLine {
    Command command = Command::run;
    std::string fault;  // for refused: what was not understood
};

CommandLine parse_command_line(int argc, const char* const* argv);

// The usage text, ending with the city file this run would read (or why there is none).
std::string usage(const std::string& city_file_now);
// "birthform 1.0.0"
std::string version();

}  // namespace birthform
