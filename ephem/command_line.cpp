// ephem's command line: nothing (the old program), --json FILE and --table (each at most
// once), or --help or --version alone. Anything else is refused with the reason.
#include "ephem/command_line.h"

#include <filesystem>
#include <system_error>

namespace ephem {

namespace {

// Whether `path` names the file `name` of the current directory: lexically, or as the same
// file when both exist.
bool same_file(const std::string& path, const char* name) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path a = fs::absolute(path, ec).lexically_normal();
    const fs::path b = fs::absolute(name, ec).lexically_normal();
    // The comparison of names works even when neither file exists yet, so "./XYZ2.DAT" is
    // recognised before the first run.
    if (a == b) return true;
    // Catches a different name for the same file, such as a link, which only the file system can
    // tell; both must exist for that.
    return fs::exists(path, ec) && fs::exists(name, ec) && fs::equivalent(path, name, ec);
}

}  // namespace

std::optional<std::string> option_value(int argc, const char* const* argv, int& i,
                                        std::string_view name, bool& missing) {
    const std::string_view arg = argv[i];
    missing = false;
    if (arg == name) {
        if (i + 1 >= argc) {
            missing = true;
            return std::string();
        }
        // Leaves i on the value, so the caller's own ++i goes on to the argument after it.
        return std::string(argv[++i]);
    }
    // The "=" right after the name is required, so "--jsonx" is not taken for "--json".
    if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=') {
        const std::string value(arg.substr(name.size() + 1));
        missing = value.empty();
        return value;
    }
    return std::nullopt;
}

// Reads the arguments from left to right and stops at the first one refused. No arguments at all
// leave kind at Run with no extra output. The caller has to look at kind first, since a refused
// command may still carry a json_path or table set by earlier arguments.
EphemCommand parse_ephem_command(int argc, const char* const* argv) {
    EphemCommand c;
    auto refuse = [&c](std::string why) {
        c.kind = EphemCommand::Refused;
        c.why = std::move(why);
        return c;
    };
    // Matches only when it is the sole argument; next to anything else it reaches the loop and is
    // refused as standing alone.
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        c.kind = EphemCommand::Help;
        return c;
    }
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        c.kind = EphemCommand::Version;
        return c;
    }
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        bool missing = false;
        // The result holds a value even when none was given, so `missing` has to be tested before
        // the text is used. `arg` was taken before the call and still names the option after i has
        // moved.
        if (auto json = option_value(argc, argv, i, "--json", missing)) {
            if (missing) return refuse("--json needs a FILE (\"-\" for standard output)");
            if (c.json_path) return refuse("--json given twice");
            // A lone "-" passes as standard output. In "--json --table" the second word is taken
            // as the value and refused here, so a forgotten file name does not swallow an option.
            if (json->size() > 1 && (*json)[0] == '-')
                return refuse("--json needs a FILE, not '" + *json + "' (write ./" + *json + ")");
            if (same_file(*json, "XYZ1.DAT") || same_file(*json, "XYZ2.DAT"))
                return refuse("--json " + *json + " would overwrite ephem's own record");
            c.json_path = *json;
        } else if (arg == "--table") {
            if (c.table) return refuse("--table given twice");
            c.table = true;
        } else if (arg == "--help" || arg == "--version") {
            return refuse(std::string(arg) + " stands alone");
        } else if (!arg.empty() && arg[0] == '-') {
            return refuse("unknown option '" + std::string(arg) + "'");
        } else {
            return refuse("unexpected argument '" + std::string(arg) + "'");
        }
    }
    // Checked after the loop because the two options may come in either order; an absent json_path
    // compares unequal to "-".
    if (c.table && c.json_path == "-")
        return refuse("--json - and --table would both write to standard output");
    return c;
}

// The status 3 quoted in the text is kExitArithmeticFault, so a change to that constant has to be
// repeated here.
const char* ephem_usage() {
    return "usage: ephem [--json FILE] [--table]\n"
           "       ephem --help | --version\n"
           "\n"
           "Reads the input record XYZ1.DAT in the current directory (mkxyz1 writes one),\n"
           "computes the geocentric positions of the Moon and the planets for its instant and\n"
           "writes the result record XYZ2.DAT there. Nothing is printed when all goes well.\n"
           "\n"
           "  --json FILE  also write the results as one JSON object to FILE (\"-\": standard\n"
           "               output), in the form of the JSON Schema ephem.schema.json (in\n"
           "               schema/ of the sources, share/horosuite/schema/ when installed)\n"
           "  --table      also print the results as a table on standard output\n"
           "  Options take their value as --json FILE or --json=FILE.\n"
           "\n"
           "Exit status: 0; 2 for an input/output error or a command line not understood\n"
           "(nothing written); 3 for an arithmetic fault from nonsensical input.\n";
}

std::string ephem_version() { return std::string("ephem ") + EPHEM_VERSION; }

}  // namespace ephem
