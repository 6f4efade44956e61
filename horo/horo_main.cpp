// horo: prints a horoscope sheet for each person whose birth data the operator types.
// The command line; the run itself is run_horoscopes.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fmtio/fmtio.h"
#include "horo/run_horoscopes.h"

namespace {

// Exit status for a command line that is not understood.
constexpr int kExitUsage = 2;

void print_usage(std::FILE* out) {
    const char* printer = std::getenv("HORO_PRINTER");
    std::string where = (printer && *printer) ? printer : "LPT1.PRN";
    if (where == "-") where = "- (standard output)";
    std::fprintf(out,
                 "usage: horo [--help | --version]\n"
                 "\n"
                 "Reads birth data typed at the console (standard input): name, place,\n"
                 "date DDMMYYYY, time HHMM (IST) or NNVV99 (nazhi, vinadi) with three option\n"
                 "digits, latitude and longitude DDDDMMDDDDMM; prints a horoscope sheet for\n"
                 "each person on the printer. Prompts go to standard output. The run ends\n"
                 "at the end of input at the name prompt.\n"
                 "\n"
                 "Printer: the file named by HORO_PRINTER (\"-\" is standard output),\n"
                 "by default LPT1.PRN in the current directory, created afresh each run.\n"
                 "Now: %s\n",
                 where.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        print_usage(stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("horo %s\n", HORO_VERSION);
        return 0;
    }
    if (argc != 1) {
        print_usage(stderr);
        return kExitUsage;
    }
    return fmtio::run_main(horo::run_horoscopes);
}
