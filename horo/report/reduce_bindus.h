// reduce_bindus: the two purifications of one planet's ashtakavarga row.
#pragma once

#include <cstdint>

#include "common/table.h"

namespace horo {

using suite::Table;

// Trine reduction, then same-lord reduction, of the bindus of signs 1..12 in place.
// occupied(s) is true when sign s holds one of the seven planets Sun..Saturn.
void reduce_bindus(Table<std::int32_t, 12>& bindus, const Table<bool, 12>& occupied);

}  // namespace horo
