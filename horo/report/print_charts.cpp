// Placeholder until this block of the sheet is written: prints nothing.
#include "horo/report/report.h"

namespace horo {
void print_charts(const Names&, const ChartSigns&, std::int32_t, std::int32_t) {}
}  // namespace horo
