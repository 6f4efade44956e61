// sun_rise_set: sunrise and sunset in local mean time and the Sun's declination.
//
//   day, month, year   civil date; the Sun is taken at 0 h Universal Time of it
//   latitude           degrees, north positive
//   returns            sunrise = 12 - E - H, sunset = 12 - E + H (hours, local mean
//                      time, the Sun's centre on the geometric horizon), E the equation
//                      of time and H the semi-diurnal arc; declination in degrees
//
// Notes
//   1. Low-precision Sun: mean anomaly and longitude, equation of centre to 3M, the
//      obliquity of date; the equation of time from the usual series in y = tan^2(e/2).
//   2. Beyond about 66.6 degrees of latitude near a solstice the Sun does not set or
//      does not rise: the cosine of the semi-diurnal arc leaves -1..1. The day is then
//      taken as the whole 24 hours (sunrise 0 h, sunset 24 h) when the Sun stays up,
//      and as empty (sunrise and sunset both at the Sun's transit, about 12 h) when it
//      stays down, so no NaN reaches the sheet or the tables after it.
// Source: Meeus, Astronomical Formulae for Calculators, ch. 18 and 24.
#include "horo/core/angles.h"
#include "horo/core/core.h"

namespace horo {

SunRiseSet sun_rise_set(std::int32_t day, std::int32_t month, std::int32_t year, float latitude) {
    const float T = day_number(day, month, year, 0.0f).centuries;

    const float M = norm360(358.47583 + 35999.05 * T);  // mean anomaly
    const float L = norm360(279.6967 + 36000.77 * T);   // mean longitude
    const float e = 0.01675104 - 4.18e-05 * T;          // eccentricity of the orbit

    const float C = (1.91946 - 0.004789 * T) * sind(M) + 0.020094 * sind(2 * M) +
                    0.000293 * sind(3 * M);  // equation of centre
    const float lambda = L + C;
    const float eps = 23.452293 - 0.0130125 * T;  // obliquity
    const float declination = asind(static_cast<double>(sind(lambda)) * sind(eps));

    // Equation of time in radians, then hours.
    const float t = tand(eps / 2);
    const float y = static_cast<double>(t) * t;
    const double yd = y, ed = e;
    const float eq_rad = yd * sind(2 * L) - 2 * ed * sind(M) + 4 * ed * yd * sind(M) * cosd(2 * L) -
                         0.5 * yd * yd * sind(4 * L) - 1.25 * ed * ed * sind(2 * M);
    const float eq_hours = eq_rad / kHoroRadPerDeg / 15.0;

    float cos_h = -(static_cast<double>(sind(latitude)) * sind(declination)) /
                  (static_cast<double>(cosd(latitude)) * cosd(declination));
    if (cos_h <= -1.0f) return {0.0f, 24.0f, declination};  // the Sun stays up
    if (cos_h > 1.0f) cos_h = 1.0f;                          // the Sun stays down
    const float H = acosd(cos_h) / 15.0;

    const float sunrise = 12.0 - eq_hours - H;
    const float sunset = 12.0 - eq_hours + H;
    return {sunrise, sunset, declination};
}

}  // namespace horo
