// Helpers of the end-to-end tests: a temporary working directory, running a program in it,
// reading and writing its files.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace ephem_test {

struct RunResult {
    int status;  // exit status, or -1 when the program did not exit normally
    std::string out, err;
};

// A fresh directory under the system's temporary directory, removed at the end.
class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "ephem-test-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        path_ = tmpl;
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

inline void spit(const std::filesystem::path& p, const std::string& text) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f << text;
}

inline std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs `command` (program and arguments, already quoted) in `dir` with the C locale and UTC.
inline RunResult run_in(const TempDir& dir, const std::string& command) {
    const std::string out = (dir / ".stdout").string(), err = (dir / ".stderr").string();
    const std::string line = "cd " + quote(dir.path().string()) + " && LC_ALL=C TZ=UTC " + command +
                             " >" + quote(out) + " 2>" + quote(err) + " </dev/null";
    const int raw = std::system(line.c_str());
    RunResult r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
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
