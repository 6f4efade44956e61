// run_horoscopes: the whole run of horo, from the first prompt to the end of input.
//
// The driver connects the screen (unit 3), the keyboard (unit 1) and the printer (unit 2),
// then runs one turn per person: the dialogue and time stage, the planets, the first
// sheet and, when the first option digit is 3 or more, the second sheet. The run ends
// when the input ends at the name prompt.
#include "fmtio/fmtio.h"
#include "horo/core/core.h"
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

        star_positions(d.planet_names, d.longitudes, d.retrograde_list, d.chart_signs,
                       d.report_option, d.show_outer);
        house_table(d.planet_names, d.longitudes, d.midheaven, d.chart_signs,
                    d.bhava_middles, d.report_option, d.show_outer);
        print_charts(d.planet_names, d.chart_signs, d.report_option, d.show_outer);
        print_dasas(d.planet_names, d.birth_date, d.longitudes[2], d.report_option);

        if (d.report_option > 2) {
            print_saptavarga(d.planet_names, d.longitudes, d.chart_signs, d.native_name,
                             d.saptavarga_strength);
            print_ashtakavarga(d.planet_names, d.chart_signs);
            print_shadbala(d.planet_names, d.longitudes, d.chart_signs, d.bhava_middles,
                           d.saptavarga_strength, d.day_count, d.local_mean_time,
                           d.day_part, d.weekday, d.hora, d.declinations,
                           d.motion_fractions);
        }
    }

    fmtio::close_unit(kPrinterUnit);
    fmtio::close_unit(kKeyboardUnit);
    fmtio::close_unit(kScreenUnit);
    return 0;
}

}  // namespace horo
