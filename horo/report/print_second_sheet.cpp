// print_second_sheet: the second sheet, from its alignment prompt and header (in
// print_saptavarga) to the strengths.
#include "horo/report/report.h"

namespace horo {

void print_second_sheet(const Chart& chart) {
    print_saptavarga(chart);
    print_ashtakavarga(chart);
    print_shadbala(chart);
}

}  // namespace horo
