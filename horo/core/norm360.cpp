// norm360: reduces an angle in degrees to 0 <= result < 360.
//
//   x         angle, degrees
//   returns   x - 360 * whole(x / 360), plus 360 when negative
//
// Notes
//   1. A tiny negative x (say -1e-6) gives 359.999999 in double, which rounds to exactly
//      360.0 as a 32-bit real; that would make star 28 and sign 13 and index past the
//      name tables. A rounded result of 360 is therefore brought to 0.
//   2. Non-finite input is not reduced (never produced by the routines of the program).
#include "horo/core/angles.h"

namespace horo {

float norm360(float x) {
    const double xd = x;
    double r = xd - 360.0 * whole(xd / 360.0);
    if (r < 0) r += 360.0;
    float out = static_cast<float>(r);
    if (out >= 360.0f) out = 0.0f;
    return out;
}

}  // namespace horo
