// Placeholder until this block of the sheet is written: prints nothing.
#include "horo/report/report.h"

namespace horo {
void print_saptavarga(const Names&, const Table<float, 14>&, const ChartSigns&,
                      const Table<TextCell, 6>&, Table<float, 7>&) {}
}  // namespace horo
