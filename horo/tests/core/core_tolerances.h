// Tolerances of the core tests, each with its reason.
#pragma once

namespace tol_core {

// A float step of an angle of a few hundred degrees is about 3e-5; results that pass
// through several rounded steps agree to a few steps.
inline constexpr double kAngleDeg = 2e-4;

// Centuries: a float step near 1e-5 centuries is below 1e-12; the day-number formula is
// exact in double before its single rounding.
inline constexpr double kCenturies = 1e-9;

// Hours of a time computed from a few rounded terms (a float step of 24 h is 2e-6 h).
inline constexpr double kHours = 1e-4;

// The equation of time at a solstice is under 3 minutes: polar-night sunrise lies within
// it of 12 h.
inline constexpr double kEquationOfTimeHours = 0.05;

}  // namespace tol_core
