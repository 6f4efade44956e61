// kala_bala_of: the temporal strength (kala bala) of the seven planets before planetary
// war and declination, in rupas.
//
//   time        local_mean_time (hours, 0 = midnight), day_part (1..3 thirds of the day,
//               4..6 of the night), weekday (1 Sunday, also the body index of the day's
//               lord), hora (planetary hour 1..7), day_count (days from 1900 January 0.5
//               plus 26543)
//   nature      1 malefic, 2 benefic, by planet (the Moon's by its phase, Mercury benefic)
//   elongation  the Moon's phase value e: elongation from the Sun, less 180 when waning
//
// Day or night: t = local mean time folded at 12; noon = t / 12 for the planets strong at
// noon (Sun, Jupiter, Venus), midnight = 1 - noon for those strong at midnight (Moon,
// Mars, Saturn), 1 for Mercury. Phase: e / 180 for a benefic, 1 - e / 180 for a malefic,
// the Moon's counted twice. Then a rupa to the lord of the third of the day or night and
// to Jupiter, and 0.25, 0.5, 0.75 and 1 to the lords of the year, month, day and hour.
//
// Notes
//   1. A day_part outside 1..6 (7 can come from float rounding just before sunrise) is
//      taken as the nearest third, 6, rather than indexing past the table of lords; the
//      weekday and hora are held to 1..7 the same way. Accepted data give them in range.
#include <algorithm>

#include "horo/core/angles.h"
#include "horo/core/derive_chart.h"

namespace horo {

namespace {

// 1: strong at noon (Sun, Jupiter, Venus); 2: strong at midnight (Moon, Mars, Saturn).
constexpr Table<std::int32_t, 7> day_night_class{{1, 2, 2, 2, 1, 1, 2}};

// Lord of each third of the day (1..3) and of the night (4..6).
constexpr Table<std::int32_t, 6> tribhaga_lord{{4, 1, 7, 2, 6, 3}};

// Lord of the planetary hour 1..7.
constexpr Table<std::int32_t, 7> hour_lord{{1, 6, 4, 2, 7, 5, 3}};

}  // namespace

Table<float, 7> kala_bala_of(const TimeStage& time, const Table<std::int32_t, 7>& nature,
                             float elongation) {
    const float e = elongation;
    float t = time.local_mean_time;
    if (t > 12.0f) t = static_cast<float>(24.0 - t);
    const float noon = static_cast<float>(t / 12.0);
    const float midnight = static_cast<float>(1.0 - noon);
    const float benefic_phase = static_cast<float>(e / 180.0);
    const float malefic_phase = static_cast<float>(1.0 - e / 180.0);

    Table<float, 7> kala;
    for (int i = 1; i <= 7; ++i) {
        const float pb = nature[i] == 2 ? benefic_phase : malefic_phase;
        const float day_or_night = i == 4 ? 1.0f : (day_night_class[i] == 1 ? noon : midnight);
        kala[i] = static_cast<float>(static_cast<double>(day_or_night) + pb);
        if (i == 2) kala[i] = static_cast<float>(static_cast<double>(kala[i]) + pb);
    }
    // Held to their ranges (note 1).
    const std::int32_t third = std::clamp(time.day_part, 1, 6);
    const std::int32_t day_lord = std::clamp(time.weekday, 1, 7);
    const std::int32_t hour = std::clamp(time.hora, 1, 7);
    kala[tribhaga_lord[third]] += 1.0;
    kala[5] += 1.0;
    const std::int32_t year_lord =
        mod_one_based(static_cast<float>(3.0 * whole(time.day_count / 360.0) + 4.0), 7);
    const std::int32_t month_lord =
        mod_one_based(static_cast<float>(2.0 * whole(time.day_count / 30.0) + 4.0), 7);
    kala[year_lord] += 0.25;
    kala[month_lord] += 0.5;
    kala[day_lord] += 0.75;
    kala[hour_lord[hour]] += 1.0;
    return kala;
}

}  // namespace horo
