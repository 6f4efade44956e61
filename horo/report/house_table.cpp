// Placeholder until this block of the sheet is written: prints nothing.
#include "horo/report/report.h"

namespace horo {
void house_table(const Names&, const Table<float, 14>&, float&, ChartSigns&, Table<float, 12>&,
                 std::int32_t, std::int32_t) {}
}  // namespace horo
