// day_part_and_hora: which third of the day or night the birth falls in, and the
// planetary hour (hora) for the strength tables.
//
//   local_mean_time   hours, 0..24
//   sunrise, sunset   local mean time, hours
//   weekday           1 Sunday .. 7 Saturday
//   returns           t = local_mean_time, plus 24 when before sunrise;
//                     day_part = whole((t - sunrise) / D + 1), D = (sunset - sunrise) / 3,
//                     when t < sunset, otherwise whole((t - sunset) / (8 - D) + 4);
//                     hora = mod_one_based(24 (weekday - 1) + t - sunrise + 1, 7)
//
// Notes
//   1. With the midnight sun (sunrise 0, sunset 24) the night has no length and with the
//      polar night the day has none; a birth then always falls in the other, but float
//      rounding at the ends could still reach the empty part: it is given its last
//      third (3 or 6) instead of dividing by zero.
#include "horo/core/angles.h"
#include "horo/core/core.h"

namespace horo {

DayPartHora day_part_and_hora(float local_mean_time, float sunrise, float sunset,
                              std::int32_t weekday) {
    float t = local_mean_time;
    if (t < sunrise) t = static_cast<float>(t + 24.0);
    const float D = (static_cast<double>(sunset) - sunrise) / 3.0;
    std::int32_t day_part;
    if (t < sunset) {
        day_part = D > 0 ? whole_i32((static_cast<double>(t) - sunrise) / D + 1.0) : 3;
    } else {
        const float N = 8.0 - D;
        day_part = N > 0 ? whole_i32((static_cast<double>(t) - sunset) / N + 4.0) : 6;
    }
    const std::int32_t hora =
        mod_one_based(static_cast<float>(24.0 * (weekday - 1) + t - sunrise + 1.0), 7);
    return {day_part, hora};
}

}  // namespace horo
