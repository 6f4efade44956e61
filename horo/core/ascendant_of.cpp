// ascendant_of: tropical longitude of the rising point of the ecliptic.
//
//   t          local sidereal time, hours (any value: only the angle 15 t is used)
//   obliquity  degrees
//   latitude   geographic, degrees, north positive
//   returns    A = atan2d(cos R, -(tan(latitude) sin(obliquity) + cos(obliquity) sin R)),
//              R = 15 t, reduced to 0 <= A < 360; the opposite point of the ecliptic
//              instead when that one is the point on the eastern horizon (note 2)
//
// Notes
//   1. Sidereal time 0 at latitude 0 gives atan2d(1, -0) = 90 degrees.
//   2. The ecliptic meets the horizon in two opposite points, and tan A = y / x holds for
//      both; the ascendant is the one on the eastern horizon, the one that is rising. For
//      the point A of the formula the eastern side is where sin(alpha - R) > 0 (alpha its
//      right ascension), which works out to
//          cos(obliquity) + tan(latitude) sin(obliquity) sin R > 0.
//      Outside the polar circles |tan(latitude) tan(obliquity)| < 1 and this always holds,
//      so the formula alone is right there (and its result is kept bit for bit). Within
//      them (latitude beyond 90 - obliquity, about 66 deg 34 min) it fails for sidereal
//      times around 18 h in the north (6 h in the south), and the formula then gives the
//      setting point, 180 degrees off; the other solution, atan2d(-y, -x), is taken.
//   3. Where the ecliptic runs close to the horizon (near the polar circles) the result
//      magnifies the errors of its inputs by about 1 / hypot(y, x) (the mean sidereal time
//      and obliquity, which leave out the nutation): see horo/ACCURACY.md.
// Source: spherical astronomy of the horizon and the ecliptic (Meeus, ch. 14).
#include "horo/core/angles.h"
#include "horo/core/core.h"

namespace horo {

float ascendant_of(float t, float obliquity, float latitude) {
    const float R = 15.0 * t;
    const float sin_R = sind(R);
    const float tan_lat = tand(latitude);
    const float sin_obl = sind(obliquity);
    const float cos_obl = cosd(obliquity);
    const float y = cosd(R);
    const float x =
        -(static_cast<double>(tan_lat) * sin_obl + static_cast<double>(cos_obl) * sin_R);
    const double east = cos_obl + static_cast<double>(tan_lat) * sin_obl * sin_R;
    if (east < 0) return norm360(atan2d(-y, -x));
    return norm360(atan2d(y, x));
}

}  // namespace horo
