// midheaven_of: sidereal longitude of the tenth-house cusp (the culminating point of the
// ecliptic).
//
//   sidereal_time  local, hours
//   obliquity      degrees
//   ayanamsa       degrees
//   returns        M = atan2d(tan R, cos(obliquity)), R = 15 t; plus 180 when M lies more
//                  than 90 degrees from R (tan R does not tell the quadrant); minus the
//                  ayanamsa, reduced to 0..360
//
// Notes
//   1. R = 90 exactly: tan R is very large (the degree factor is not exactly pi/180) and
//      the result is 90 or 270 before the correction, 90 after it.
#include <cmath>

#include "horo/core/angles.h"
#include "horo/core/core.h"

namespace horo {

float midheaven_of(float sidereal_time, float obliquity, float ayanamsa) {
    const float R = 15.0 * sidereal_time;
    float M = atan2d(tand(R), cosd(obliquity));
    if (std::fabs(static_cast<double>(R) - M) > 90.0) M = M + 180.0;
    return norm360(static_cast<double>(M) - ayanamsa);
}

}  // namespace horo
