// Test support for the chart and the sheets: synthetic people whose chart derive_chart
// makes, and the report routines run with the printer (and, for the paper-alignment wait,
// the screen and keyboard) connected to files in a fresh temporary directory.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "fmtio/fmtio.h"
#include "horo/chart/units.h"
#include "horo/core/derive_chart.h"
#include "tests/files.h"
#include "tests/temp_dir.h"

namespace sheet_test {

using horo::Table;

// The stage values derive_chart reads, for a person made up by a test: the sidereal
// longitudes given (the rest 0), born on 1 January 1950 at noon local mean time on a
// Sunday, both sheets in 132 columns with the outer bodies, nothing retrograde.
struct Person {
    horo::BirthData birth;
    horo::TimeResults time;
    horo::PlanetResults planets;

    explicit Person(std::initializer_list<float> sidereal = {}) {
        int i = 1;
        for (const float l : sidereal) planets.sidereal[i++] = l;
        birth.report_option = 3;
        birth.show_outer = 1;
        time.birth_date[1] = 1;
        time.birth_date[2] = 1;
        time.birth_date[3] = 1950;
        time.stage.local_mean_time = 12.0f;
        time.stage.weekday = 1;
        time.stage.day_part = 2;
        time.stage.hora = 1;
        time.stage.day_count = 100.0f;
    }
    horo::Chart chart() const { return horo::derive_chart(birth, time, planets); }
};

// What the report routines printed and showed.
struct Printed {
    std::vector<std::string> printer;  // lines on paper, trailing blanks removed
    std::string screen;                // console output, carriage control applied
};

// Runs `body` with the printer on a file, the screen on a file and the keyboard reading
// `keys` (one line per key press).
inline Printed run_units(const std::function<void()>& body, const std::string& keys = "\n") {
    suite_test::TempDir dir("sheets");
    const std::filesystem::path printer = dir.path() / "printer.prn";
    const std::filesystem::path screen = dir.path() / "screen.txt";
    const std::filesystem::path keyboard = dir.path() / "keys.txt";
    suite_test::write_file(keyboard, keys);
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
    Printed out{suite_test::lines_of(suite_test::read_file(printer)),
                suite_test::read_file(screen)};
    for (std::string& l : out.printer)
        while (!l.empty() && l.back() == ' ') l.pop_back();
    return out;
}

// Lines joined with newlines, for readable failure messages.
inline std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

}  // namespace sheet_test
