// print_horoscope: one person's sheets from the values of the three stages, through the
// report routines that still work out their tables while they print.
//
// Order: the paper-alignment prompt and the header (print_sheet_header), the solver's
// notes on the screen, the first sheet (star_positions, house_table, print_charts,
// print_dasas), and for a first option digit of 3 or more the second sheet
// (print_saptavarga, print_ashtakavarga, print_shadbala).
#include "horo/core/core.h"
#include "horo/run_horoscopes.h"

namespace horo {

void print_horoscope(const BirthData& person, const TimeResults& times,
                     const PlanetResults& planets, ReportTables& tables) {
    const TimeStage& ts = times.stage;
    static const Names names = stored_planet_names();
    const std::int32_t option = person.report_option;
    const std::int32_t outer = person.show_outer;
    const Table<float, 14>& longitudes = planets.sidereal;

    print_sheet_header(option, person.native_name, times.birth_date, ts.weekday,
                       times.time_hours, times.time_minutes, person.birth_place, ts.ayanamsa,
                       times.sunrise, times.sunset, ts.sidereal_time);
    print_solver_notes(planets.solver_notes);

    float midheaven = ts.midheaven;  // house_table raises it by 360 where it needs to
    star_positions(names, longitudes, planets.retrograde_list, tables.chart_signs, option, outer);
    house_table(names, longitudes, midheaven, tables.chart_signs, tables.bhava_middles, option,
                outer);
    print_charts(names, tables.chart_signs, option, outer);
    print_dasas(names, times.birth_date, longitudes[2], option);
    if (option <= 2) return;

    print_saptavarga(names, longitudes, tables.chart_signs, person.native_name,
                     tables.saptavarga_strength);
    print_ashtakavarga(names, tables.chart_signs);
    print_shadbala(names, longitudes, tables.chart_signs, tables.bhava_middles,
                   tables.saptavarga_strength, ts.day_count, ts.local_mean_time, ts.day_part,
                   ts.weekday, ts.hora, planets.declinations, planets.motion_fractions);
}

}  // namespace horo
