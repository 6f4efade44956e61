// Placeholder until this block of the sheet is written: prints nothing.
#include "horo/report/report.h"

namespace horo {
void print_shadbala(const Names&, const Table<float, 14>&, const ChartSigns&,
                    const Table<float, 12>&, const Table<float, 7>&, float, float, std::int32_t,
                    std::int32_t, std::int32_t, const Table<float, 7>&, const Table<float, 7>&) {}
}  // namespace horo
