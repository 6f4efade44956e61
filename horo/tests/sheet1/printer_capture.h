// Runs report routines with the printer unit connected to a file in a fresh temporary
// directory and returns the printed lines (carriage control already applied by the
// printer device, so each line is what appears on paper).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "fmtio/fmtio.h"
#include "tests/temp_dir.h"
#include "horo/core/horo_data.h"

namespace sheet1_test {

// The 14 body names as the program stores them.
inline horo::Table<fmtio::TextCell, 14> planet_names() { return horo::stored_planet_names(); }

// A temporary directory removed at the end of the scope.
struct TempDir : suite_test::TempDir {
    TempDir() : suite_test::TempDir("sheet1") {}
};

inline std::vector<std::string> read_lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The lines printed by `body`.
inline std::vector<std::string> printed(const std::function<void()>& body) {
    TempDir dir;
    const std::filesystem::path file = dir.path() / "printer.prn";
    setenv("HORO_PRINTER", file.c_str(), 1);
    fmtio::open_unit(horo::kPrinterUnit, "LPT1");
    body();
    fmtio::close_unit(horo::kPrinterUnit);
    unsetenv("HORO_PRINTER");
    return read_lines(file);
}

// Lines joined with newlines, for readable failure messages.
inline std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

}  // namespace sheet1_test
