// House starts and residential strengths kept by house_table until the next horoscope
// (the middles go back to the caller in bhava_middles). Only house_table writes them.
#pragma once

#include <cstdint>

#include "common/table.h"

namespace horo {

using suite::Table;

struct HouseTables {
    Table<float, 13> bhava_starts;          // start of houses 1..12; 13 = start of 1 + 360
    Table<std::int32_t, 14> house_of;       // house 1..12 of each body
    Table<float, 14> residential_strength;  // 0 at a house start, 1 at the middle
};

// The tables of the last call of house_table.
const HouseTables& house_tables();

}  // namespace horo
