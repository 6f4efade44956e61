// Angle and time helpers used by every routine of the horoscope: degree-based
// trigonometry, reduction to 0..360, splitting into degrees (or hours), minutes and
// seconds, and the one-based modulus used for sign, star and hour numbers.
//
// Every helper takes and returns 32-bit reals (float) and evaluates in double, so a
// result is rounded once, on return, as the program has always computed it. The degree
// factor is the program's own 0.017453292 (pi/180 to nine places), not the exact value.
// "Whole part" is truncation toward zero throughout.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace horo {

// Radians per degree, as the program has always written it.
inline constexpr double kRadPerDeg = 0.017453292;

// Truncation toward zero of a value evaluated in double.
inline double whole(double x) { return std::trunc(x); }

// Whole part as a 32-bit integer; values beyond the integer range (never reached by
// accepted data) saturate instead of overflowing, and NaN gives 0.
inline std::int32_t whole_i32(double x) {
    if (!(x == x)) return 0;
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    if (x <= lo) return std::numeric_limits<std::int32_t>::min();
    if (x >= hi) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(x);
}

// Whole part, minutes and seconds of a value in degrees or hours.
struct DegMin {
    std::int32_t whole;
    std::int32_t minutes;
    std::int32_t seconds;
};
DegMin to_deg_min(float x);

float norm360(float x);
std::int32_t mod_one_based(float x, std::int32_t n);

float sind(float x_deg);
float cosd(float x_deg);
float tand(float x_deg);
float asind(float x);
float acosd(float x);
float atand(float x);
float atan2d(float y, float x);

}  // namespace horo
