// yoga_of: the yoga, 13 deg 20 min of the sum of the Sun's and Moon's longitudes.
//
//   sun, moon  sidereal longitudes, degrees, 0 <= L < 360 (see in_circle)
//   returns    1..27
//
// Notes
//   1. The span is the program's 32-bit constant 13.33333. A sum within about 0.0001
//      degree below 360 then gives 28; it is the last yoga, 27.
#include "horo/core/angles.h"
#include "horo/core/derive_chart.h"
#include "horo/core/in_circle.h"

namespace horo {

namespace {

// The yoga's span as the program has always held it, a 32-bit real.
constexpr float kYogaSpanDeg = 13.33333f;

}  // namespace

std::int32_t yoga_of(float sun, float moon) {
    const float sum = norm360(static_cast<float>(double{in_circle(sun)} + in_circle(moon)));
    const std::int32_t yoga = whole_i32(double{sum} / kYogaSpanDeg + 1.0);
    return yoga > 27 ? 27 : yoga;  // note 1
}

}  // namespace horo
