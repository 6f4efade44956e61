/*
 * Turns the arguments of horo-web into a CommandLine and picks the city file. parse_command_line
 * starts from the defaults of the struct and stops early at a request for help or the version, or
 * at a mistake, whose text goes into fault. Nothing here prints or exits: the caller acts on
 * command. choose_city_file is a separate step that looks at the disk and is handed the variable's
 * value instead of reading the environment.
 */
#include "web/command_line.h"

#include <charconv>
#include <cstring>
#include <system_error>

namespace web {

namespace {

// The whole text must be one decimal number: for "80x" from_chars stops before the end, so it is
// refused, as are an empty text and a leading plus. A number outside min to max has already been
// written to out by then, so out counts only when the result is true.
bool whole_number(const char* text, int min, int max, int& out) {
    const char* end = text + std::strlen(text);
    const auto [p, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && p == end && out >= min && out <= max;
}

}  // namespace

std::string usage() {
    return "usage: horo-web [--port N] [--listen ADDRESS] [--cities FILE] [--horo PATH]\n"
           "                [--time-limit SECONDS] [--queue-wait SECONDS] | --help | --version\n"
           "\n"
           "Serves the birth-data form, the horoscope sheets and their JSON to a web browser,\n"
           "at http://127.0.0.1:8080/ unless told otherwise.\n"
           "\n"
           "  --port N            the port (default 8080; 0 picks a free one)\n"
           "  --listen ADDRESS    the address to listen on (default 127.0.0.1). WARNING: the\n"
           "                      program has no login: anyone who can reach the address can\n"
           "                      use it. Keep it on the loopback unless the network is yours.\n"
           "  --cities FILE       the city file (default: BIRTHFORM_CITIES, else OUTFLE here,\n"
           "                      else <program's directory>/../share/horosuite/OUTFLE)\n"
           "  --horo PATH         the horo program (default: horo next to this program)\n"
           "  --time-limit S      seconds one horoscope may take (default 20)\n"
           "  --queue-wait S      seconds a request waits when 8 are in progress, before it is\n"
           "                      refused with 503 (default 10)\n"
           "\n"
           "It prints the address it serves on standard output once it listens, and stops on\n"
           "SIGTERM or SIGINT after the requests in progress (exit status 0). Exit status 2:\n"
           "a command line not understood, no city file, no usable horo, or the address taken.\n";
}

CommandLine parse_command_line(int argc, char** argv) {
    CommandLine c;
    // Works on the shared c and returns a copy of it, so options read before the mistake are still
    // in the result.
    auto refuse = [&](std::string why) {
        c.command = CommandLine::Command::refused;
        c.fault = std::move(why);
        return c;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Returns at once, leaving later arguments unread: "--help --bogus" gives the help,
        // "--bogus --help" is refused.
        if (a == "--help") return c.command = CommandLine::Command::help, c;
        if (a == "--version") return c.command = CommandLine::Command::version, c;
        const bool takes_value = a == "--port" || a == "--listen" || a == "--cities" ||
                                 a == "--horo" || a == "--time-limit" || a == "--queue-wait";
        if (!takes_value) return refuse("unknown option " + a);
        if (i + 1 >= argc) return refuse(a + " needs a value");
        // The next argument is the value whatever it looks like: "--port --help" is refused for
        // "--help" not being a port. When an option is repeated, the last value stays.
        const char* v = argv[++i];
        if (a == "--port" && !whole_number(v, 0, 65535, c.port))
            return refuse("--port takes 0 to 65535, not " + std::string(v));
        if (a == "--time-limit" && !whole_number(v, 1, 3600, c.time_limit_seconds)) {
            return refuse("--time-limit takes 1 to 3600 seconds, not " + std::string(v));
        }
        if (a == "--queue-wait" && !whole_number(v, 0, 3600, c.queue_wait_seconds)) {
            return refuse("--queue-wait takes 0 to 3600 seconds, not " + std::string(v));
        }
        if (a == "--listen") c.address = v;
        if (a == "--cities") c.cities = v;
        if (a == "--horo") c.horo = v;
    }
    return c;
}

std::filesystem::path choose_city_file(const char* variable, const std::filesystem::path& program,
                                       std::string& fault) {
    namespace fs = std::filesystem;
    // A name from the variable is returned without checking that the file exists; an empty
    // variable counts as unset.
    if (variable != nullptr && *variable != '\0') return variable;
    std::error_code ec;
    // With the error_code this does not throw: a place that cannot be examined counts as having no
    // file.
    if (fs::exists("OUTFLE", ec)) return "OUTFLE";
    if (!program.empty()) {
        // For /opt/bin/horo-web this is /opt/bin/../share/horosuite/OUTFLE, reduced as text to
        // /opt/share/horosuite/OUTFLE.
        const fs::path installed =
            (program.parent_path() / ".." / "share" / "horosuite" / "OUTFLE").lexically_normal();
        if (fs::exists(installed, ec)) return installed;
    }
    fault =
        "no city file: BIRTHFORM_CITIES is not set, there is no OUTFLE here nor in "
        "../share/horosuite "
        "beside the program; name one with --cities (the shipped one is data/OUTFLE)";
    return {};
}

}  // namespace web
