// Test support for the second sheet: runs report routines with the printer (and, for the
// paper-alignment wait, the screen and keyboard) connected to files in a fresh temporary
// directory, and reads back the printed lines with carriage control applied.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "fmtio/fmtio.h"
#include "tests/temp_dir.h"
#include "horo/core/horo_data.h"
#include "horo/report/report.h"

namespace sheet2_test {

inline horo::Names planet_names() { return horo::stored_planet_names(); }

// A temporary directory removed at the end of the scope.
struct TempDir : suite_test::TempDir {
    TempDir() : suite_test::TempDir("sheet2") {}
};

inline std::string read_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// What one run of report routines printed and showed.
struct Printed {
    std::vector<std::string> printer;  // lines on paper
    std::string screen;                // console output, carriage control applied
};

// Runs `body` with the printer on a file, the screen on a file and the keyboard reading
// `keys` (one line per key press).
inline Printed run_units(const std::function<void()>& body, const std::string& keys = "\n") {
    TempDir dir;
    const std::filesystem::path printer = dir.path() / "printer.prn";
    const std::filesystem::path screen = dir.path() / "screen.txt";
    const std::filesystem::path keyboard = dir.path() / "keys.txt";
    std::ofstream(keyboard, std::ios::binary) << keys;

    const int screen_fd = ::open(screen.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int keys_fd = ::open(keyboard.c_str(), O_RDONLY);
    if (screen_fd < 0 || keys_fd < 0) std::abort();

    setenv("HORO_PRINTER", printer.c_str(), 1);
    fmtio::open_unit(horo::kPrinterUnit, "LPT1");
    fmtio::open_device_unit(horo::kScreenUnit, "CON", -1, screen_fd);
    fmtio::open_device_unit(horo::kKeyboardUnit, "CON", keys_fd, -1);
    try {
        body();
    } catch (...) {
        fmtio::abandon_units();
        ::close(screen_fd);
        ::close(keys_fd);
        unsetenv("HORO_PRINTER");
        throw;
    }
    fmtio::close_unit(horo::kPrinterUnit);
    fmtio::close_unit(horo::kScreenUnit);
    fmtio::close_unit(horo::kKeyboardUnit);
    ::close(screen_fd);
    ::close(keys_fd);
    unsetenv("HORO_PRINTER");
    return {split_lines(read_file(printer)), read_file(screen)};
}

inline std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

// The numbers of a printed line, brackets read as separators.
inline std::vector<double> numbers_in(std::string line) {
    for (char& c : line)
        if (c == '(' || c == ')') c = ' ';
    std::istringstream in(line);
    std::vector<double> out;
    for (std::string word; in >> word;) {
        char* end = nullptr;
        const double v = std::strtod(word.c_str(), &end);
        if (end != word.c_str() && *end == '\0') out.push_back(v);
    }
    return out;
}

// Index of the first line starting with `prefix`, or -1.
inline int find_line(const std::vector<std::string>& lines, const std::string& prefix,
                     int from = 0) {
    for (int i = from; i < static_cast<int>(lines.size()); ++i)
        if (lines[i].rfind(prefix, 0) == 0) return i;
    return -1;
}

// Sign of a longitude and its navamsa sign, as the first sheet derives them.
inline int sign_of(float longitude) { return static_cast<int>(longitude) / 30 + 1; }
inline int navamsa_of(float longitude) {
    const int q = static_cast<int>(longitude / 10.0 * 3.0 + 1.0);
    return q - 12 * ((q - 1) / 12);
}

// Longitudes of bodies 1..14 and the chart_signs rows 1 and 2 they give.
struct Chart {
    horo::Table<float, 14> longitudes;
    horo::ChartSigns signs;

    explicit Chart(const float (&lon)[10]) {
        for (int i = 1; i <= 10; ++i) longitudes[i] = lon[i - 1];
        for (int i = 11; i <= 14; ++i) longitudes[i] = 0.0f;
        refresh();
    }
    void refresh() {
        for (int i = 1; i <= 14; ++i) {
            signs[1][i] = sign_of(longitudes[i]);
            signs[2][i] = navamsa_of(longitudes[i]);
            signs[3][i] = signs[1][i];
        }
    }
};

}  // namespace sheet2_test
