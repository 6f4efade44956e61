// The routines of ephem. They exchange everything through ephem_block.
#pragma once

#include "ephem/ephem_block.h"

namespace ephem {

// Reads XYZ1.DAT, runs the lunar and planetary theories, writes XYZ2.DAT.
void run_ephem();

// The whole program: run_ephem, stopped as the run-time system stops it. Returns the exit
// status: 0; fmtio::kExitIoError after an input/output error, kExitArithmeticFault after an
// arithmetic fault (each with its report on standard error, and no XYZ2.DAT written).
int ephem_main();

// a0 + a1 T + a2 T^2 + a3 T^3.
double cubic(double a0, double a1, double a2, double a3, double t);

// The angle x brought into [0, circle): remainder with the sign of x, plus circle when
// negative. Arcseconds with circle 1296000, degrees with 360.
double reduce(double x, double circle);

// Moon's mean and true longitude, argument of latitude and latitude (Brown's theory as the
// program has always held it).
void lunar_theory();

// The planets' geocentric longitudes, latitudes, distances and retrograde flags.
void planets();

// One row of the table of mean elements, each quantity q0 + q1 T + q2 T^2.
struct ElementRow {
    double l0, l1, l2;  // mean longitude, arcsec, arcsec/century, arcsec/century^2
    double p0, p1, p2;  // longitude of perihelion, same units
    double e0, e1, e2;  // eccentricity, per century, per century^2
    double i0, i1, i2;  // inclination, arcsec
    double a;           // semi-major axis, AU
    double n0, n1, n2;  // longitude of the ascending node, arcsec
};

// Angle of the point (x, y) in radians, [0, 2 pi), by the quadrant rules of
// planet_position: w = atan(y / x), then 180 deg - |w| when y >= 0 and x < 0, 180 deg + |w|
// when y < 0 and x < 0, 360 deg - |w| when y < 0 and x > 0. x = 0 gives the limiting angle
// +-90 deg (0 when y = 0 too).
double quadrant_angle(double y, double x);

// The element row of planet index 1..7.
const ElementRow& element_row(int planet);

void planet_position(const int& planet, const ElementRow& row, double& lon, double& glat,
                     double& mlon, double& r, double& gdist, double& anom, double& hlat,
                     double& hlon, float& flag, const double& lon_shift, const double& sun_lon_corr,
                     const double& sun_dist, const double& spare, const double& t,
                     const double& sun_true_lon, const double& dmean, const double& dhelio,
                     const double& hlon_in, const double& hlat_in, const double& r_in);

}  // namespace ephem
