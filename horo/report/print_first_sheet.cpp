// print_first_sheet: the blocks of the first sheet under its header, in order.
#include "horo/report/report.h"

namespace horo {

void print_first_sheet(const Chart& chart) {
    star_positions(chart);
    house_table(chart);
    print_charts(chart);
    print_dasas(chart);
}

}  // namespace horo
