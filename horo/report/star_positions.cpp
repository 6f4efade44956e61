// Placeholder until this block of the sheet is written: prints nothing.
#include "horo/report/report.h"

namespace horo {
void star_positions(const Names&, const Table<float, 14>&, const Table<std::int32_t, 8>&,
                    ChartSigns&, std::int32_t, std::int32_t) {}
}  // namespace horo
