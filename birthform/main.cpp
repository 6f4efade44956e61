// birthform: the full-screen birth-data form. Reads the city file (BIRTHFORM_CITIES, else
// OUTFLE here, else the installed copy), takes one person's birth data on the 25 x 80
// screen, works out the time in GMT and appends one 85-character record to SCREEN.DAT.
//
// Exit status: 0 record written (or --help, --version); 1 Esc pressed; 130 Ctrl-C (nothing
// written in either case); 2 no usable terminal, the city file or SCREEN.DAT could not be
// used, or a command line not understood (the reason on standard error, nothing drawn
// before a start-up failure).
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>

#include "birthform/birth_record.h"
#include "birthform/city_file.h"
#include "birthform/city_lookup.h"
#include "birthform/command_line.h"
#include "birthform/entry_screen.h"
#include "birthform/record_file.h"
#include "platform/screen/cells.h"
#include "platform/screen/files.h"
#include "platform/screen/form.h"
#include "platform/screen/terminal.h"

namespace {

using namespace birthform;

constexpr int kFailureStatus = 2;
constexpr const char* kRecordFile = "SCREEN.DAT";

int fail(const std::string& message) {
    std::cerr << "birthform: " << message << '\n';
    return kFailureStatus;
}

CityFileChoice city_file_choice() {
    return choose_city_file(std::getenv(kCityFileVariable), platform::screen::running_program());
}

// Reads the chosen city file; an empty text, or why it cannot be used.
std::string read_cities(const CityFileChoice& choice, CityFile& cities) {
    if (!choice.fault.empty()) return choice.fault;
    const std::string name = choice.path.string();
    errno = 0;
    std::ifstream in(choice.path);
    if (!in) {
        std::string fault = "cannot open the city file " + name + " (" + choice.how + ")";
        if (errno != 0) fault += ": " + std::string(std::strerror(errno));
        return fault + "; the shipped city file is data/OUTFLE, named by " + kCityFileVariable +
               "=data/OUTFLE or copied here";
    }
    if (const std::string fault = cities.read(in); !fault.empty()) {
        return "city file " + name + ", " + fault;
    }
    return {};
}

int run_form() {
    if (const std::string problem = platform::screen::terminal_problem(); !problem.empty()) {
        return fail(problem);
    }
    CityFile cities;
    if (const std::string fault = read_cities(city_file_choice(), cities); !fault.empty()) {
        return fail(fault);
    }
    if (const std::string fault = open_record_file(kRecordFile); !fault.empty()) {
        return fail(fault);
    }
    platform::screen::Terminal::set_signal_cleanup(abandon_record_file);

    platform::screen::CellBuffer screen;
    BirthRecord record;
    try {
        platform::screen::Terminal terminal;
        enter_birth_data(terminal, screen, cities, record);
        const std::string fault = append_record(record.text());
        terminal.restore();
        if (!fault.empty()) return fail(fault);
    } catch (const platform::screen::Abandoned& a) {
        abandon_record_file();
        return a.exit_status;
    } catch (const std::exception& e) {
        abandon_record_file();
        return fail(e.what());
    }
    // The review form stays on the screen once the full-screen mode is left.
    std::string review = screen.text();
    review.erase(review.find_last_not_of('\n') + 1);
    std::cout << review << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine line = parse_command_line(argc, argv);
    switch (line.command) {
        case Command::run:
            return run_form();
        case Command::version:
            std::cout << version() << '\n';
            return 0;
        case Command::help:
        case Command::refused: {
            const CityFileChoice choice = city_file_choice();
            const std::string text =
                usage(choice.fault.empty() ? choice.path.string() : "none of them");
            if (line.command == Command::help) {
                std::cout << text;
                return 0;
            }
            std::cerr << "birthform: " << line.fault << "\n\n" << text;
            return kFailureStatus;
        }
    }
    return kFailureStatus;
}
