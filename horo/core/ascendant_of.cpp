// ascendant_of: tropical longitude of the rising point of the ecliptic.
//
//   t          local sidereal time, hours (any value: only the angle 15 t is used)
//   obliquity  degrees
//   latitude   geographic, degrees, north positive
//   returns    A = atan2d(cos R, -(tan(latitude) sin(obliquity) + cos(obliquity) sin R)),
//              R = 15 t, reduced to 0 <= A < 360
//
// Notes
//   1. Sidereal time 0 at latitude 0 gives atan2d(1, -0) = 90 degrees.
// Source: spherical astronomy of the horizon and the ecliptic (Meeus, ch. 14).
#include "horo/core/angles.h"
#include "horo/core/core.h"

namespace horo {

float ascendant_of(float t, float obliquity, float latitude) {
    const float R = 15.0 * t;
    const float y = cosd(R);
    const float x = -(static_cast<double>(tand(latitude)) * sind(obliquity) +
                      static_cast<double>(cosd(obliquity)) * sind(R));
    return norm360(atan2d(y, x));
}

}  // namespace horo
