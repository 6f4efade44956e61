// Values that pass from stage to stage of one horoscope. The driver owns one HoroData for
// the whole run; each stage fills or reads its fields in place, and the next person simply
// overwrites them (nothing is cleared between turns, so every stage sets what it owns).
#pragma once

#include <cstdint>

#include "fmtio/fmtio.h"
#include "common/table.h"
#include "horo/chart/stages.h"
#include "horo/chart/units.h"

namespace horo {

using suite::Table;

using fmtio::TextCell;



struct HoroData {
    Table<TextCell, 14> planet_names;   // constant: SURY CHAN ... GULI
    Table<TextCell, 6> native_name;     // 24 characters typed at the first prompt
    Table<TextCell, 4> birth_place;     // 16 characters
    Table<std::int32_t, 3> birth_date;  // day, month, year (IST, after nazhi conversion)
    float ayanamsa = 0;                 // degrees
    Table<float, 14> longitudes;        // sidereal, degrees, 0 <= L < 360
    float birth_centuries = 0;          // Julian centuries from 1900 Jan 0.5 UT
    float midheaven = 0;                // sidereal tenth-house cusp, degrees
    std::int32_t report_option = 0;     // first option digit
    std::int32_t show_outer = 0;        // second option digit
    float day_count = 0;                // days from 1900 Jan 0.5 plus 26543
    float local_mean_time = 0;          // hours, 0..24
    std::int32_t day_part = 0;          // 1..3 thirds of the day, 4..6 of the night
    std::int32_t weekday = 0;           // 1 Sunday .. 7 Saturday
    std::int32_t hora = 0;              // planetary hour, 1..7
    Table<float, 7> declinations;       // 1 Sun (1.3), 2 Moon, 3..7 Mars..Saturn (1.4)
    Table<float, 7> motion_fractions;   // 0..1, bodies 1..7
    Table<std::int32_t, 8> retrograde_list;  // body indices, rest 0
};

}  // namespace horo
