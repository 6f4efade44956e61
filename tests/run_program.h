// Runs a real program the way a user does: in a directory of its own, standard input from
// a file, standard output and standard error kept, the exit status returned.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/files.h"

namespace suite_test {

// A path quoted for the shell.
inline std::string quoted(const std::filesystem::path& p) {
    std::string s = "'";
    for (char c : p.string()) s += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return s + "'";
}

struct ProgramRun {
    int status = -1;  // the exit status, -1 when it did not exit
    std::string out, err;
};

// Runs `program` in `dir` with standard input from `input`; `env` is put before the
// command (for example "HORO_PRINTER=printer.prn").
inline ProgramRun run_program(const std::filesystem::path& dir,
                              const std::filesystem::path& program,
                              const std::filesystem::path& input, const std::string& env = "") {
    const std::string cmd = "cd " + quoted(dir) + " && " + env + " " + quoted(program) + " < " +
                            quoted(input) + " > stdout.txt 2> stderr.txt";
    ProgramRun r;
    const int raw = std::system(cmd.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = read_file(dir / "stdout.txt");
    r.err = read_file(dir / "stderr.txt");
    return r;
}

}  // namespace suite_test
