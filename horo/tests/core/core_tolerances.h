// Tolerances of the core tests, each with its reason.
#pragma once

namespace tol_core {

// A float step of an angle of a few hundred degrees is about 3e-5; results that pass
// through several rounded steps agree to a few steps.
inline constexpr double kAngleDeg = 2e-4;

// Centuries: a float step near 1e-5 centuries is below 1e-12; the day-number formula is
// exact in double before its single rounding.
inline constexpr double kCenturies = 1e-9;

// Centuries near 0.5 .. 1 held in a float: a float step there is 6e-8 .. 1.2e-7.
inline constexpr double kCenturiesFloatStep = 1e-7;

// Days between two day numbers near 1 century, each a float: a float step of T near 1 is
// 0.004 days.
inline constexpr double kCenturyStepDays = 5e-3;

// The day count (some 45 000 days) in a float: a float step is 0.004 days.
inline constexpr double kDayCountDays = 0.01;

// Hours of a time computed from a few rounded terms (a float step of 24 h is 2e-6 h).
inline constexpr double kHours = 1e-4;

// Sidereal time from the Newcomb value at the epoch (6.67892 h, five decimals) and the
// program's rounded rate.
inline constexpr double kSiderealHours = 2e-4;

// The equation of time at a solstice is under 3 minutes: polar-night sunrise lies within
// it of 12 h.
inline constexpr double kEquationOfTimeHours = 0.05;

// The equation of time of early November against the almanac's 16.4 minutes: half a
// minute (the series is truncated).
inline constexpr double kEquationOfTimeNovemberHours = 0.5 / 60;

// Sunrise at Madras against the almanac's 5:50 (a minute is 0.017 h): the program puts
// the Sun's centre on the geometric horizon, without refraction, minutes from the almanac.
inline constexpr double kAlmanacSunriseHours = 0.1;

// The Sun's declination at a solstice against 23.44 (it changes by less than 0.01 a day
// there; the low-precision series errs by some 0.01).
inline constexpr double kSolsticeDeclinationDeg = 0.05;

// At 21 March the Sun's declination is within a day's motion (0.4 degree) of 0.
inline constexpr double kEquinoxDeclinationDeg = 0.3;

// The precessional ayanamsa against its formula evaluated in double (a float step of 22
// degrees is 2e-6; the formula's terms are rounded to floats on the way).
inline constexpr double kAyanamsaDeg = 2e-5;

// The linear ayanamsa minus the precessional one, about 1.45 degrees in the 1940s.
inline constexpr double kAyanamsaDifferenceDeg = 0.05;

// A decimal year near 1960 in a float (a float step there is 1.2e-4 years).
inline constexpr double kDecimalYear = 1e-4;

// Signed degrees from degrees and minutes: a float step of 180 degrees is 1.5e-5.
inline constexpr double kDegreesFromMinutes = 1e-5;

// Meeus's Sun at T = 0, quoted to three decimals.
inline constexpr double kMeeusExampleDeg = 0.001;

// The ascendant at latitude 13 and sidereal time 0, worked by hand to three decimals
// with a rounded obliquity.
inline constexpr double kAscendantWorkedDeg = 0.005;

// Midheavens worked by hand to two decimals.
inline constexpr double kQuotedTwoDecimalsDeg = 0.02;

// The Kepler root of a case worked in double, against the float iteration (two float
// steps of 285 degrees).
inline constexpr double kKeplerRootDeg = 5e-5;

// The Moon's motion fraction at a tabulated new or full moon: about a degree of
// elongation (the low-precision Moon and Sun are within 0.2 of it), 1/180 of the scale.
inline constexpr double kLunarPhaseFraction = 0.006;

// Sines and cosines of 32-bit reals near 0.5 against their exact value: a float step of
// 0.5 is 6e-8.
inline constexpr double kTrigValue = 1e-7;

// A tangent near 1 (two rounded quotients of sines and cosines).
inline constexpr double kTanValue = 1e-6;

// Degrees from an inverse function, 30 .. 315 degrees: the program's factor is 3e-8
// relative below pi/180 (at most 1e-5 degrees here), and a float step of 315 is 3e-5.
inline constexpr double kInverseTrigDeg = 1e-5;

// A relative difference that still tells the program's degree factor (0.017453292) from
// pi/180: they differ by 3e-8 of a degree's worth, which near a zero of a sine or cosine
// is the whole value.
inline constexpr double kFactorRelative = 1e-5;

}  // namespace tol_core
