// Angle constants shared by horo and ephem, each named with its units. The programs' own
// factors are the rounded values their results have always been computed with; the exact
// ones (from std::numbers::pi) serve mkxyz1 and the tests' references.
#pragma once

#include <numbers>

namespace suite {

inline constexpr double kPi = std::numbers::pi;             // exact, to double precision
inline constexpr double kRadPerDeg = kPi / 180;             // exact
inline constexpr double kRadPerArcsec = kPi / 648000;       // exact
inline constexpr double kArcsecPerRad = 648000 / kPi;       // exact
inline constexpr double kArcsecPerTurn = 1296000;           // 360 degrees

// horo's degree factor, pi/180 to nine places, as its results have always been computed.
inline constexpr double kHoroRadPerDeg = 0.017453292;

// ephem's planetary reduction, as it has always held them (ten and eight significant digits).
inline constexpr double kEphemRadPerDeg = 0.01745329252;
inline constexpr double kEphemRadPerArcsec = 4.8481368e-6;
inline constexpr double kEphemArcsecPerRad = 206264.8062471;

}  // namespace suite
