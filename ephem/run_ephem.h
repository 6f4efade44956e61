// The program ephem: run_ephem reads XYZ1.DAT, computes, and writes XYZ2.DAT (and, when
// asked, the JSON and the table); ephem_main is the program as started from the prompt.
#pragma once

#include <optional>
#include <string>

namespace ephem {

struct RunOptions {
    std::optional<std::string> json_path;  // write the JSON there ("-": standard output)
    bool table = false;                    // print the table on standard output
};

// Reads XYZ1.DAT, runs the lunar and planetary theories, writes XYZ2.DAT, then the JSON and
// the table asked for. Input/output errors of the records throw fmtio::IoError, arithmetic
// faults ArithmeticFault (nothing written either way). Returns the exit status: 0, or
// fmtio::kExitIoError when the JSON or the table could not be written (with a report on
// standard error).
int run_ephem(const RunOptions& options);

// The whole program with its command line. Returns the exit status: 0; 2 for a command line
// not understood (the usage on standard error, nothing written) and after an input/output
// error (fmtio::kExitIoError, the engine's report); kExitArithmeticFault after an arithmetic
// fault (a report naming it). No XYZ2.DAT is written after an error.
int ephem_main(int argc, const char* const* argv);

}  // namespace ephem
