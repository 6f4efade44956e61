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
//
// Notes
//   1. Each part is made in its place in the chart (a member initialized from the value
//      its routine returns is that value, not a copy): the chart is some 7 kB, made for
//      every person. The members of an aggregate are initialized in their order, each
//      completed before the next begins, so a part reads the parts before it (c.stars).
#include "horo/core/derive_chart.h"

namespace horo {

Chart derive_chart(const BirthData& birth, const TimeResults& time, const PlanetResults& planets) {
    const Table<float, 14>& L = planets.sidereal;
    const bool second = birth.report_option > 2;
    Chart c{
        .birth = birth,
        .time = time,
        .planets = planets,
        .header = sheet_header_of(time),
        .stars = star_positions_of(planets, birth.show_outer),
        .houses = house_table_of(L, time.stage.midheaven, c.stars.sign[10]),
        .square_charts = square_charts_of(c.stars, c.houses, birth.show_outer),
        .dasas = dasas_of(L[2], time.birth_date),
        .second_sheet = second,
        .saptavarga = second ? saptavarga_of(L, c.stars) : Saptavarga{},
        .ashtakavarga = second ? ashtakavarga_of(c.stars) : Ashtakavarga{},
        .shadbala =
            second ? shadbala_of(planets, time.stage, c.stars, c.houses, c.saptavarga) : Shadbala{},
    };
    return c;
}

}  // namespace horo
