// print_horoscope: one person's sheets, printed from the chart derived from the values of
// the three stages.
//
// Order: the paper-alignment prompt and the header (print_sheet_header), the solver's
// notes on the screen, the first sheet's blocks (print_first_sheet's, with the line of
// the square charts noted for the listener), and for a first option digit of 3 or more
// the second sheet (its own alignment prompt and header first).
#include "horo/core/derive_chart.h"
#include "horo/run_horoscopes.h"

namespace horo {

Chart print_horoscope(const BirthData& person, const TimeResults& times,
                      const PlanetResults& planets, SheetListener* listener) {
    Chart chart = derive_chart(person, times, planets);
    print_chart(chart, listener);
    return chart;
}

void print_chart(const Chart& chart, SheetListener* listener) {
    if (listener) listener->sheet_starts();
    print_sheet_header(chart);
    print_solver_notes(chart.planets.solver_notes);
    star_positions(chart);
    house_table(chart);
    if (listener) listener->charts_start();
    print_charts(chart);
    print_dasas(chart);
    if (chart.second_sheet) {
        if (listener) listener->sheet_starts();
        print_second_sheet(chart);
    }
    if (listener) listener->person_printed(chart);
}

}  // namespace horo
