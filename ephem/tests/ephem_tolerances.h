// Tolerances of the ephem tests, each with its reason.
#pragma once

namespace ephem_tol {

// Rounding of a few terms of a few hundred thousand arcseconds in 64-bit reals.
inline constexpr double kRoundingArcsec = 1e-6;
// Angles in radians compared after a handful of operations.
inline constexpr double kRoundingRad = 1e-12;
// planet_position holds pi/180 as 0.01745329252, off by 1.4e-13 rad per degree, so its right
// angles and the angles of atan disagree by up to 5e-11 rad.
inline constexpr double kRoutinePiRad = 1e-10;

// Against swetest (apparent, of date, tropical; Moshier ephemeris): about twice the largest
// error of the theories over 1800-2100 with T in universal time (Delta T moves the Moon
// 0.55" a second). Beyond these a fault is ours.
inline constexpr double kMoonLonArcsec = 120;
inline constexpr double kMoonLatArcsec = 80;
inline constexpr double kMarsJupiterArcsec = 200;
inline constexpr double kMercuryVenusArcsec = 300;
inline constexpr double kSaturnArcsec = 400;
inline constexpr double kUranusNeptuneArcsec = 80;
// mkxyz1's Sun from VSOP87D with nutation and aberration against swetest's apparent Sun:
// 0.3" until 2020; beyond, Delta T is a prediction (Espenak-Meeus 2006 give 189 s for 2094,
// swetest 2.10 gives 90 s) and the Sun moves 0.041" a second.
inline constexpr double kSunArcsec = 5;
// mkxyz1's Keplerian Pluto.
inline constexpr double kPlutoArcsec = 600;
// mkxyz1's ascendant and midheaven are rounded to 1/32 degree (112.5"), plus a little for
// sidereal time and obliquity.
inline constexpr double kAngleArcsec = 60 + 112.5 / 2;

}  // namespace ephem_tol
