// Helpers of the end-to-end tests: running a program in a temporary working directory
// (suite_test::TempDir) and reading its records.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/files.h"
#include "tests/run_program.h"
#include "tests/temp_dir.h"

namespace ephem_test {

using suite_test::TempDir;  // the suite's scratch directory, for run_in

struct RunResult {
    int status;  // exit status, or -1 when the program did not exit normally
    std::string out, err;
};

// Runs `command` (program and arguments, already quoted) in `dir` with the C locale and UTC.
inline RunResult run_in(const TempDir& dir, const std::string& command) {
    const std::string out = (dir / ".stdout").string(), err = (dir / ".stderr").string();
    const std::string line = "cd " + suite_test::quoted(dir.path()) + " && LC_ALL=C TZ=UTC " +
                             command + " >" + suite_test::quoted(out) + " 2>" +
                             suite_test::quoted(err) + " </dev/null";
    const int raw = std::system(line.c_str());
    RunResult r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, suite_test::read_file(out),
                suite_test::read_file(err)};
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return r;
}

// Records of a file with CR LF ends; `crlf` is false when any record lacks its CR.
inline std::vector<std::string> records(const std::string& text, bool* crlf = nullptr) {
    std::vector<std::string> lines;
    bool all_crlf = true;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t nl = text.find('\n', start);
        if (nl == std::string::npos) nl = text.size(), all_crlf = false;
        std::string line = text.substr(start, nl - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        else
            all_crlf = false;
        lines.push_back(line);
        start = nl + 1;
    }
    if (crlf) *crlf = all_crlf;
    return lines;
}

inline std::string join_crlf(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\r\n";
    return s;
}

// A real written with exponent letter D or E.
inline double real_of(std::string field) {
    for (char& c : field)
        if (c == 'D' || c == 'd') c = 'E';
    return std::strtod(field.c_str(), nullptr);
}

}  // namespace ephem_test
