// Values that pass from stage to stage of one horoscope. The driver owns one HoroData for
// the whole run; each stage fills or reads its fields in place, and the next person simply
// overwrites them (nothing is cleared between turns, so every stage sets what it owns).
#pragma once

#include <cstdint>

#include "fmtio/fmtio.h"
#include "common/table.h"

namespace horo {

using suite::Table;

using fmtio::TextCell;

// Body index: 1 Sun, 2 Moon, 3 Mars, 4 Mercury, 5 Jupiter, 6 Venus, 7 Saturn, 8 Rahu,
// 9 Ketu, 10 ascendant, 11 Uranus, 12 Neptune, 13 Pluto, 14 Gulika.
constexpr int kBodies = 14;

// Units of the formatted record engine.
constexpr int kKeyboardUnit = 1;
constexpr int kPrinterUnit = 2;
constexpr int kScreenUnit = 3;

// The 4-character body names in body order, from the one text the program stores them as.
inline Table<TextCell, 14> stored_planet_names() {
    constexpr auto names =
        fmtio::cells<14>("SURYCHANKUJABUDHGURUSUKRSANIRAHUKETULAGNURANNEPTPLUTGULI");
    Table<TextCell, 14> t;
    for (int i = 1; i <= kBodies; ++i) t[i] = names.c[i - 1];
    return t;
}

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

    // Report tables, held by the driver for the report routines.
    Table<Table<std::int32_t, 14>, 3> chart_signs;  // [1] rasi, [2] navamsa, [3] bhava sign
    Table<float, 12> bhava_middles;
    Table<float, 7> saptavarga_strength;
};

}  // namespace horo
