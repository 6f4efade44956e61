// ephem_main: the program as started from the prompt. The command line first: --help and
// --version answer at once, anything not understood is refused with the usage before any
// file is touched. Then run_ephem under the engine's stop rules: an input/output error
// ends it with the engine's report, an arithmetic fault with a report naming the fault;
// either way pending output is abandoned, so no XYZ2.DAT is written.
#include <cstdio>

#include "ephem/arithmetic_fault.h"
#include "ephem/command_line.h"
#include "ephem/run_ephem.h"
#include "fmtio/fmtio.h"

namespace ephem {

namespace {
constexpr int kExitUsage = 2;
}  // namespace

int ephem_main(int argc, const char* const* argv) {
    const EphemCommand command = parse_ephem_command(argc, argv);
    switch (command.kind) {
        case EphemCommand::Help:
            std::fputs(ephem_usage(), stdout);
            return 0;
        case EphemCommand::Version:
            std::printf("%s\n", ephem_version().c_str());
            return 0;
        case EphemCommand::Refused:
            std::fprintf(stderr, "ephem: %s\n%s", command.why.c_str(), ephem_usage());
            return kExitUsage;
        case EphemCommand::Run:
            break;
    }
    const RunOptions options{command.json_path, command.table};
    return fmtio::run_main([&options] {
        try {
            return run_ephem(options);
        } catch (const ArithmeticFault& fault) {
            fmtio::abandon_units();
            std::fprintf(stderr, "%s\n", fault.report().c_str());
            return kExitArithmeticFault;
        }
    });
}

}  // namespace ephem
