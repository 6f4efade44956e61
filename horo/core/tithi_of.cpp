// tithi_of: the Moon's lunar day (tithi) and its fortnight (paksha). A tithi is 12 degrees
// of the Moon's elongation from the Sun.
//
//   sun, moon  sidereal longitudes, degrees, 0 <= L < 360 (see in_circle)
//   returns    tithi 1..15 of the fortnight, 16 for the new moon; paksha 1 SUKLA (bright,
//              waxing), 2 KRISHNA (dark, waning)
//
// Notes
//   1. Tithi 15 of the dark fortnight is the new moon, AMAVASYA, kept as tithi 16; tithi
//      15 of the bright fortnight is the full moon, PURNIMA.
#include "horo/core/angles.h"
#include "horo/core/derive_chart.h"
#include "horo/core/in_circle.h"

namespace horo {

Tithi tithi_of(float sun, float moon) {
    const float elongation = norm360(static_cast<float>(double{in_circle(moon)} - in_circle(sun)));
    Tithi t;
    t.tithi = whole_i32(double{elongation} / 12.0 + 1.0);
    t.paksha = 1;
    if (t.tithi > 15) {
        t.paksha = 2;
        t.tithi -= 15;
    }
    if (t.tithi == 15 && t.paksha == 2) t.tithi = 16;  // note 1
    return t;
}

}  // namespace horo
