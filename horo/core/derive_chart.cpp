// derive_chart: everything the sheets show, from the values of the three stages.
//
//   birth    the person as typed: the options (report_option, show_outer)
//   time     the time stage: the midheaven, the times of the strengths, the header's times
//   planets  sidereal longitudes, retrograde list, declinations, motion fractions
//   returns  the chart; the second sheet's values only when report_option > 2 (the
//            sheet is printed), the rest always
//
// The order is that of the dependencies: star positions give the signs; the houses need
// the ascendant's sign; the square charts need both; the saptavarga strength feeds the
// shadbala.
#include "horo/core/derive_chart.h"

namespace horo {

Chart derive_chart(const BirthData& birth, const TimeResults& time, const PlanetResults& planets) {
    Chart c;
    c.birth = birth;
    c.time = time;
    c.planets = planets;

    const Table<float, 14>& L = planets.sidereal;
    c.header = sheet_header_of(time);
    c.stars = star_positions_of(planets, birth.show_outer);
    c.houses = house_table_of(L, time.stage.midheaven, c.stars.sign[10]);
    c.square_charts = square_charts_of(c.stars, c.houses, birth.show_outer);
    c.dasas = dasas_of(L[2], time.birth_date);

    c.second_sheet = birth.report_option > 2;
    if (c.second_sheet) {
        c.saptavarga = saptavarga_of(L, c.stars);
        c.ashtakavarga = ashtakavarga_of(c.stars);
        c.shadbala = shadbala_of(planets, time.stage, c.stars, c.houses, c.saptavarga);
    }
    return c;
}

}  // namespace horo
