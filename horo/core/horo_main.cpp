// horo: prints a horoscope sheet for each person whose birth data the operator types.
//
// The driver connects the screen (unit 3), the keyboard (unit 1) and the printer (unit 2),
// then runs one turn per person: the dialogue and time stage, the planets, the first
// sheet and, when the first option digit is 3 or more, the second sheet. The run ends
// when the input ends at the name prompt.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fmtio/fmtio.h"
#include "horo/core/core.h"
#include "horo/core/horo_data.h"
#include "horo/report/report.h"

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

int run_horoscopes() {
    static horo::HoroData d;
    d.planet_names = horo::stored_planet_names();

    fmtio::open_unit(horo::kScreenUnit, "CON");
    fmtio::open_unit(horo::kKeyboardUnit, "CON");
    fmtio::open_unit(horo::kPrinterUnit, "LPT1");

    while (horo::enter_birth_data(d.planet_names, d.birth_date, d.ayanamsa, d.longitudes,
                                  d.birth_centuries, d.midheaven, d.native_name,
                                  d.report_option, d.show_outer, d.day_count,
                                  d.local_mean_time, d.day_part, d.weekday, d.hora,
                                  d.declinations, d.birth_place)) {
        horo::compute_planets(d.birth_centuries, d.longitudes, d.ayanamsa, d.retrograde_list,
                              d.declinations, d.motion_fractions);

        horo::star_positions(d.planet_names, d.longitudes, d.retrograde_list, d.chart_signs,
                             d.report_option, d.show_outer);
        horo::house_table(d.planet_names, d.longitudes, d.midheaven, d.chart_signs,
                          d.bhava_middles, d.report_option, d.show_outer);
        horo::print_charts(d.planet_names, d.chart_signs, d.report_option, d.show_outer);
        horo::print_dasas(d.planet_names, d.birth_date, d.longitudes[2], d.report_option);

        if (d.report_option > 2) {
            horo::print_saptavarga(d.planet_names, d.longitudes, d.chart_signs, d.native_name,
                                   d.saptavarga_strength);
            horo::print_ashtakavarga(d.planet_names, d.chart_signs);
            horo::print_shadbala(d.planet_names, d.longitudes, d.chart_signs, d.bhava_middles,
                                 d.saptavarga_strength, d.day_count, d.local_mean_time,
                                 d.day_part, d.weekday, d.hora, d.declinations,
                                 d.motion_fractions);
        }
    }

    fmtio::close_unit(horo::kPrinterUnit);
    fmtio::close_unit(horo::kKeyboardUnit);
    fmtio::close_unit(horo::kScreenUnit);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        print_usage(stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("horo %s\n\n", HORO_VERSION);
        print_usage(stdout);
        return 0;
    }
    if (argc != 1) {
        print_usage(stderr);
        return kExitUsage;
    }
    return fmtio::run_main(run_horoscopes);
}
