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

// ---- ephem ----------------------------------------------------------------------------

namespace ephem {

// Rounding of a few terms of a few hundred thousand arcseconds in 64-bit reals.
inline constexpr double kRoundingArcsec = 1e-6;
// Angles in radians compared after a handful of operations.
inline constexpr double kRoundingRad = 1e-12;
// Distances in AU after a handful of operations.
inline constexpr double kRoundingAu = 1e-12;
// planet_position holds pi/180 as 0.01745329252, off by 1.4e-13 rad per degree, so its right
// angles and the angles of atan disagree by up to 5e-11 rad.
inline constexpr double kRoutinePiRad = 1e-10;
// ... and radians per arcsecond as 4.8481368e-6 (eight digits, 2.3e-9 relative): an angle of
// a full circle taken through it and back errs by up to 0.003".
inline constexpr double kRoutineFactorArcsec = 0.01;
// ... and moves a distance of 30 AU by up to 5e-7 AU through the angle it turns (1.5e-8 rad).
inline constexpr double kRoutineFactorAu = 1e-6;
// The equation of the centre stops at e^4; the terms of e^5 left out (5/96 sin M - 43/64
// sin 3M + 1097/960 sin 5M) reach 1.87 e^5 rad at M = 90 deg: 2.7" at Mars's e (0.093).
inline constexpr double kCentreSeriesArcsec = 3;
// The radius vector's series stops at e^4 too; what is left out is of order e^5 a (1e-5 AU at
// Mars, far less in fact: the e^5 coefficients are all below 0.1).
inline constexpr double kRadiusSeriesAu = 2e-5;

// Against swetest (apparent, of date, tropical; Moshier ephemeris): about twice the largest
// error of the theories over 1800-2100 with T in universal time (Delta T moves the Moon
// 0.55" a second). Beyond these a fault is ours.
inline constexpr double kMoonLonArcsec = 120;
inline constexpr double kMoonLatArcsec = 80;
inline constexpr double kMarsJupiterArcsec = 200;
inline constexpr double kMercuryVenusArcsec = 300;
inline constexpr double kSaturnArcsec = 400;
inline constexpr double kUranusNeptuneArcsec = 80;
// The geocentric distance of an inner planet from its mean elements (Venus in Meeus's
// example 33.a: 4e-5 AU).
inline constexpr double kInnerPlanetDistanceAu = 1e-3;
// mkxyz1's Sun from VSOP87D with nutation and aberration against swetest's apparent Sun:
// 0.3" until 2020; beyond, Delta T is a prediction (Espenak-Meeus 2006 give 189 s for 2094,
// swetest 2.10 gives 90 s) and the Sun moves 0.041" a second.
inline constexpr double kSunArcsec = 5;
// mkxyz1's Keplerian Pluto.
inline constexpr double kPlutoArcsec = 600;
// mkxyz1's ascendant and midheaven are rounded to 1/32 degree (112.5"), plus a little for
// sidereal time and obliquity.
inline constexpr double kAngleArcsec = 60 + 112.5 / 2;

// XYZ2.DAT holds 16 significant digits (D22.16): a value read back is within half a unit of
// the 16th digit (5e-16 of it), and its JSON twin, divided by 3600 and multiplied back, within
// two roundings more.
inline constexpr double kSixteenDigitsRelative = 1e-15;
// The table rounds seconds of longitude to a tenth, latitudes to 1e-4 degree and distances to
// 1e-6 AU: a printed number is within half of its last unit (and a hair for the rounding of
// the conversion).
inline constexpr double kTableSecondsArcsec = 0.05 + 1e-6;
inline constexpr double kTableLatitudeDeg = 0.5e-4 + 1e-9;
inline constexpr double kTableDistanceAu = 0.5e-6 + 1e-12;
inline constexpr double kTableMeanArgumentDeg = 0.5e-6 + 1e-12;
inline constexpr double kTableArcsec3 = 0.5e-3 + 1e-9;  // nutation, aberration: 3 decimals
// mkxyz1 on another C library may round the last of 16 digits differently.
inline constexpr double kLibraryLastDigitRelative = 1e-13;
// A universal time rounded to the second, and T of 16 digits (1e-11 day).
inline constexpr double kSecondOfTimeDays = 0.5 / 86400 + 1e-9;

}  // namespace ephem

}  // namespace tol
