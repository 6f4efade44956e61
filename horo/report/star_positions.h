// Per-body star positions kept by star_positions until the next horoscope: whole degrees
// and minutes of each longitude, nakshatra, quarter and lord, and the Moon's tithi,
// fortnight and yoga. Only star_positions writes them.
#pragma once

#include <cstdint>

#include "common/table.h"

namespace horo {

using suite::Table;

struct StarTables {
    Table<std::int32_t, 14> deg_of;     // 0..359
    Table<std::int32_t, 14> min_of;     // 0..59
    Table<std::int32_t, 14> star_of;    // nakshatra 1..27
    Table<std::int32_t, 14> pada_of;    // quarter 1..4
    Table<std::int32_t, 14> star_lord;  // body index 1..9
    std::int32_t tithi = 0;             // 1..16 (15 PURNIMA, 16 AMAVASYA)
    std::int32_t paksha = 0;            // 1 SUKLA, 2 KRISHNA
    std::int32_t yoga = 0;              // 1..27
};

// The tables of the last call of star_positions.
const StarTables& star_tables();

}  // namespace horo
