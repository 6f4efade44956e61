// Placeholder until this block of the sheet is written: prints nothing.
#include "horo/report/report.h"

namespace horo {
void print_dasas(const Names&, const Table<std::int32_t, 3>&, const float&, std::int32_t) {}
}  // namespace horo
