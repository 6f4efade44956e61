// Named tolerances for comparing computed quantities, each with its reason. One header for
// the whole suite; a test names the tolerance of the kind of quantity it compares.
#pragma once

namespace tol {

// One float step of a longitude near 360 degrees (2^-15 is about 3.05e-5).
inline constexpr double kFloatLongitudeDeg = 3.1e-5;

// ---- The chart (horo's derivation) -----------------------------------------------------

// House middles and starts are sums and halves of a few float longitudes of up to 720
// degrees, each rounded to a float step of up to 6e-5.
inline constexpr double kHouseDeg = 2e-4;

// A ratio of float differences of house middles and starts (a residential strength,
// 0..1): each difference carries up to a float step (6e-5) of some 30 degrees.
inline constexpr double kStrengthRatio = 1e-5;

// A sum of a few multiples of 1/32 rupa in float is exact; one float step of a value
// below 8.
inline constexpr double kDignityRupas = 1e-6;

// A strength of the shadbala table, rupas: a dozen float operations on values below 10,
// each rounding by half a float step (up to 5e-7), against the same sum in double.
inline constexpr double kShadbalaRupas = 1e-5;

// A dasa date from float fractional years: the float storage moves a date by well under a
// day and a truncation at a day boundary can add one more.
inline constexpr long kDasaDays = 2;

}  // namespace tol
