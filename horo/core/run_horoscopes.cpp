// run_horoscopes: the whole run of horo, from the first prompt to the end of input.
//
// The driver connects the screen (unit 3), the keyboard (unit 1) and the printer (unit 2),
// then runs one turn per person: the dialogue and time stage, the planets, the first
// sheet and, when the first option digit is 3 or more, the second sheet. The run ends
// when the input ends at the name prompt.
#include "fmtio/fmtio.h"
#include "horo/core/core.h"
#include "horo/core/derive_chart.h"
#include "horo/core/horo_data.h"
#include "horo/core/trace_switch.h"
#include "horo/report/report.h"

namespace horo {

int run_horoscopes() {
    // A run starts from nothing (it may not be the first in the process).
    static HoroData d;
    d = HoroData{};
    trace_switch = 0;
    d.planet_names = stored_planet_names();

    fmtio::open_unit(kScreenUnit, "CON");
    fmtio::open_unit(kKeyboardUnit, "CON");
    fmtio::open_unit(kPrinterUnit, "LPT1");

    while (enter_birth_data(d.planet_names, d.birth_date, d.ayanamsa, d.longitudes,
                            d.birth_centuries, d.midheaven, d.native_name,
                            d.report_option, d.show_outer, d.day_count,
                            d.local_mean_time, d.day_part, d.weekday, d.hora,
                            d.declinations, d.birth_place)) {
        compute_planets(d.birth_centuries, d.longitudes, d.ayanamsa, d.retrograde_list,
                        d.declinations, d.motion_fractions);

        // The stage values of this person, until the stages return them themselves (the
        // dialogue has printed the header already).
        BirthData birth;
        birth.native_name = d.native_name;
        birth.birth_place = d.birth_place;
        birth.report_option = d.report_option;
        birth.show_outer = d.show_outer;
        birth.trace_switch = trace_switch;
        TimeResults time;
        time.birth_date = d.birth_date;
        time.stage.ayanamsa = d.ayanamsa;
        time.stage.midheaven = d.midheaven;
        time.stage.birth_centuries = d.birth_centuries;
        time.stage.day_count = d.day_count;
        time.stage.local_mean_time = d.local_mean_time;
        time.stage.day_part = d.day_part;
        time.stage.weekday = d.weekday;
        time.stage.hora = d.hora;
        PlanetResults planets;
        planets.sidereal = d.longitudes;
        planets.retrograde_list = d.retrograde_list;
        planets.declinations = d.declinations;
        planets.motion_fractions = d.motion_fractions;

        const Chart chart = derive_chart(birth, time, planets);
        print_first_sheet(chart);
        if (chart.second_sheet) print_second_sheet(chart);
    }

    fmtio::close_unit(kPrinterUnit);
    fmtio::close_unit(kKeyboardUnit);
    fmtio::close_unit(kScreenUnit);
    return 0;
}

}  // namespace horo
