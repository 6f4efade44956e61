// Named tolerances for comparing computed quantities, each with its reason. One header for
// the whole suite, a namespace for each part (tol::core, tol::chart, tol::pictures,
// tol::ephem); a test names the tolerance of the kind of quantity it compares.
#pragma once

namespace tol {

// One float step of a longitude near 360 degrees (2^-15 is about 3.05e-5).
inline constexpr double kFloatLongitudeDeg = 3.1e-5;

// ---- horo's core: time, ascendant, planets -------------------------------------------

namespace core {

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

}  // namespace core

// ---- horo's chart (derive_chart) -------------------------------------------------------

namespace chart {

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

}  // namespace chart

// ---- horo's drawn pictures (grey levels 0..255 per pixel, squares of 16 x 16 pixels) ---

namespace pictures {

// rsvg-convert (pango, FreeType hinting) and cairo set the same letters at the same places
// with different hinting and antialiasing: the edges of letters differ by a pixel, and
// rsvg's strokes are a little lighter. On the fixtures: a mean of 0.15 to 0.7, 0.1 to
// 0.4 % of the pixels beyond a quarter of the scale, a worst square of 21 to 37 in mean
// difference and 0.04 to 0.048 in ink. One name left out of a chart takes 0.22 of its
// square's ink away (0.14 on a page at 100 dots an inch), a position 0.28 (0.105).
inline constexpr double kRendererMeanLevel = 2;
inline constexpr double kRendererFarFraction = 0.01;
inline constexpr double kRendererWorstTile = 60;
inline constexpr double kRendererWorstInk = 0.075;

// A picture against its approved file. Made by the same code they are identical where they
// were approved; another version of FreeType, cairo or poppler may hint and antialias the
// edges otherwise, by as much as two renderers do (above) and no more.
inline constexpr double kApprovedMeanLevel = kRendererMeanLevel;
inline constexpr double kApprovedFarFraction = kRendererFarFraction;
inline constexpr double kApprovedWorstTile = kRendererWorstTile;
inline constexpr double kApprovedWorstInk = kRendererWorstInk;

}  // namespace pictures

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
