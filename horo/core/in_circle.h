// in_circle: a sidereal longitude as the chart's tables need it, 0 <= L < 360.
//
// The planetary stage delivers 0 <= L < 360; a longitude outside it (not produced by the
// program) is reduced first, and a non-number taken as 0, so that no table is indexed
// outside its range. Used by star_of, tithi_of, yoga_of and dasas_of.
#pragma once

#include "horo/core/angles.h"

namespace horo {

inline float in_circle(float lon) {
    if (!(lon >= 0.0f && lon < 360.0f)) lon = norm360(lon);
    if (!(lon >= 0.0f && lon < 360.0f)) lon = 0.0f;
    return lon;
}

}  // namespace horo
