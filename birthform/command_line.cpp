/*
 * Turns the arguments into one Command, with a message when they are refused, and builds the help
 * and version texts.
 */
#include "birthform/command_line.h"

#include <string_view>

namespace birthform {

CommandLine parse_command_line(int argc, const char* const* argv) {
    if (argc <= 1) return {};
    const std::string_view first = argv[1];
    // Accepted only as the sole argument; with more after it, --help is refused like any other
    // option.
    if (argc == 2 && first == "--help") return {Command::help, {}};
    if (argc == 2 && first == "--version") return {Command::version, {}};
    // A lone - has size 1 and so is reported as an unexpected argument, as is an empty one; -x is
    // an unknown option.
    if (first.size() > 1 && first[0] == '-') {
        return {Command::refused, "unknown option '" + std::string(first) + "'"};
    }
    return {Command::refused, "unexpected argument '" + std::string(first) + "'"};
}

std::string usage(const std::string& city_file_now) {
    // The adjacent literals join into one before the +, so city_file_now lands right after "Now:
    // ".
    return "usage: birthform [--help | --version]\n"
           "\n"
           "Takes one person's birth data on a full-screen form (a terminal of at least\n"
           "25 lines of 80 columns that can place the cursor), works out the moment in GMT\n"
           "and appends one 85-character record to SCREEN.DAT in the current directory.\n"
           "\n"
           "City file, the first of:\n"
           "  1. the file named by BIRTHFORM_CITIES, when it is set\n"
           "  2. OUTFLE in the current directory\n"
           "  3. ../share/horosuite/OUTFLE from the program's directory (the installed copy)\n"
           "The shipped city file is data/OUTFLE.\n"
           "Now: " +
           city_file_now +
           "\n"
           "\n"
           "Exit status: 0 record written; 1 Esc; 130 Ctrl-C; 2 no usable terminal, city file\n"
           "or SCREEN.DAT, or a command line not understood.\n";
}

std::string version() {
    return std::string("birthform ") + BIRTHFORM_VERSION;
}

}  // namespace birthform
