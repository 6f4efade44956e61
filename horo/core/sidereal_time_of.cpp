// sidereal_time_of: local sidereal time of the birth moment, hours, 0 <= t < 24.
//
//   date_centuries   Julian centuries from 1900 January 0.5 to 0 h UT of the birth date
//   universal_time   hours after 0 h UT of that date (may be negative)
//   longitude        degrees, east positive
//   returns          x = 0.2769194 + 100.00214 T + 1.075e-06 T^2
//                        + (1.0027379 UT + longitude / 15) / 24 (in days of sidereal
//                        time), t = 24 (x - whole(x)), plus 24 when negative
// Source: Newcomb's sidereal time at 0 h UT (Explanatory Supplement, 1961).
#include "horo/core/angles.h"
#include "horo/core/core.h"

namespace horo {

float sidereal_time_of(float date_centuries, float universal_time, float longitude) {
    const double T = date_centuries;
    const double x = 0.2769194 + 100.00214 * T + 1.075e-06 * T * T +
                     (1.0027379 * universal_time + longitude / 15.0) / 24.0;
    float t = static_cast<float>((x - whole(x)) * 24.0);
    if (t < 0) t = static_cast<float>(t + 24.0);
    if (t >= 24.0f) t = 0.0f;  // a tiny negative fraction rounded up to 24
    return t;
}

}  // namespace horo
