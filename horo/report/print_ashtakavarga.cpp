// Placeholder until this block of the sheet is written: prints nothing.
#include "horo/report/report.h"

namespace horo {
void print_ashtakavarga(const Names&, const ChartSigns&) {}
}  // namespace horo
