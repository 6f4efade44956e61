// Trigonometry in degrees: sind, cosd, tand take degrees; asind, acosd, atand, atan2d
// return degrees. The conversion factor is the program's 0.017453292.
//
// Notes
//   1. tand is sind / cosd, each rounded to a 32-bit real first, as the program did; at
//      exactly 90 degrees cosd is tiny (the factor is not exactly pi/180), never zero.
//   2. atan2d returns 0 <= result <= 360: 360 is added to a negative angle, and a tiny
//      negative angle can round to 360 (every caller reduces with norm360 afterwards).
//   3. asind and acosd of an argument outside -1..1 are NaN; callers keep their
//      arguments in range (sun_rise_set clamps its own).
#include "horo/core/angles.h"

namespace horo {

float sind(float x_deg) { return static_cast<float>(std::sin(x_deg * kRadPerDeg)); }

float cosd(float x_deg) { return static_cast<float>(std::cos(x_deg * kRadPerDeg)); }

float tand(float x_deg) {
    const float s = sind(x_deg);
    const float c = cosd(x_deg);
    return static_cast<float>(static_cast<double>(s) / c);
}

float asind(float x) { return static_cast<float>(std::asin(static_cast<double>(x)) / kRadPerDeg); }

float acosd(float x) { return static_cast<float>(std::acos(static_cast<double>(x)) / kRadPerDeg); }

float atand(float x) { return static_cast<float>(std::atan(static_cast<double>(x)) / kRadPerDeg); }

float atan2d(float y, float x) {
    double a = std::atan2(static_cast<double>(y), static_cast<double>(x)) / kRadPerDeg;
    if (a < 0) a += 360.0;
    return static_cast<float>(a);
}

}  // namespace horo
