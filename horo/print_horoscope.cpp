// print_horoscope: one person's chart derived from the values of the three stages, then
// printed from the chart.
//
// Order: the paper-alignment prompt and the header (print_sheet_header), the solver's
// notes on the screen, the first sheet, and for a first option digit of 3 or more the
// second sheet.
#include "horo/core/derive_chart.h"
#include "horo/run_horoscopes.h"

namespace horo {

Chart print_horoscope(const BirthData& person, const TimeResults& times,
                      const PlanetResults& planets) {
    Chart chart = derive_chart(person, times, planets);
    print_sheet_header(chart);
    print_solver_notes(planets.solver_notes);
    print_first_sheet(chart);
    if (chart.second_sheet) print_second_sheet(chart);
    return chart;
}

}  // namespace horo
