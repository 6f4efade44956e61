// The command lines of ephem and mkxyz1: options with a value are taken as "--name VALUE"
// or "--name=VALUE"; --help and --version stand alone.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ephem {

// Reads an option with a value at argv[i]. nullopt when argv[i] is not the option `name`
// ("--lat"); else its value, with i moved past a separate value, and `missing` set when no
// value follows (the end of the line, or an empty "--name=").
std::optional<std::string> option_value(int argc, const char* const* argv, int& i,
                                        std::string_view name, bool& missing);

// What ephem was asked to do.
struct EphemCommand {
    enum Kind { Run, Help, Version, Refused } kind = Run;
    std::optional<std::string> json_path;  // --json FILE ("-": standard output)
    bool table = false;                    // --table
    std::string why;                       // for Refused: what was wrong
};

EphemCommand parse_ephem_command(int argc, const char* const* argv);

// The usage text of ephem, and its version line ("ephem 1.0.0").
const char* ephem_usage();
std::string ephem_version();

}  // namespace ephem
