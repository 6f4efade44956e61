// planet_position: heliocentric to geocentric for one planet, with the retrograde test.
//
// planet: planet index 1..7; row: its mean elements. Results: lon (geocentric longitude,
// arcsec), glat (geocentric latitude, arcsec), mlon (mean longitude + dmean, not reduced),
// r (heliocentric distance, AU), gdist (geocentric distance, AU), anom (mean anomaly, rad),
// hlat, hlon (heliocentric latitude and longitude, arcsec), flag (1.0 retrograde, else 0.0).
// Inputs: lon_shift, sun_lon_corr (arcsec), sun_dist (AU), spare (unused), t (centuries from
// 1900 January 0.5), sun_true_lon (arcsec), dmean and dhelio (perturbations of the mean and
// the heliocentric longitude, arcsec); for planet >= 6 the ready heliocentric coordinates
// hlon_in (arcsec), hlat_in (rad) and r_in (AU) replace the elements.
//
// Notes:
//  1. Kepler's equation is not solved: the equation of the centre is its series to e^4.
//  2. The quadrant of atan(y/x) follows the old rules, mended where they fail: y = 0 with
//     x < 0 gives 180 deg (the old rules left 0), and x = 0 gives the limiting angle +-90 deg
//     (0 when y is 0 too) instead of a division fault.
//  3. lon_shift and sun_lon_corr enter twice (in the Sun's longitude and again in the
//     result) and the last addition is not reduced, so the longitude may exceed the circle
//     by up to sun_lon_corr; consumers of XYZ2.DAT have always had it so.
//  4. Retrograde when the elongation from the Sun's opposite point is within the stationary
//     angle theta of a circular orbit of radius a, both bounds inclusive.
#include <cmath>

#include "ephem/arithmetic_fault.h"
#include "common/angles.h"
#include "ephem/ephem.h"

namespace ephem {

namespace {

constexpr double kDegToRad = suite::kEphemRadPerDeg;
constexpr double kSecToRad = suite::kEphemRadPerArcsec;
constexpr double kRadToSec = suite::kEphemArcsecPerRad;
constexpr double kCircle = suite::kArcsecPerTurn;

}  // namespace

double quadrant_angle(double y, double x) {
    double w;
    if (x == 0) {
        w = y > 0 ? 90 * kDegToRad : y < 0 ? -90 * kDegToRad : 0;
    } else {
        w = std::atan(y / x);
    }
    if (y >= 0 && x < 0) {
        w = 180 * kDegToRad - std::fabs(w);
    } else if (y < 0 && x < 0) {
        w = 180 * kDegToRad + std::fabs(w);
    } else if (y < 0 && x > 0) {
        w = 360 * kDegToRad - std::fabs(w);
    }
    return w;
}

void planet_position(const int& planet, const ElementRow& row, double& lon, double& glat,
                     double& mlon, double& r, double& gdist, double& anom, double& hlat,
                     double& hlon, float& flag, const double& lon_shift, const double& sun_lon_corr,
                     const double& sun_dist, const double& spare, const double& t,
                     const double& sun_true_lon, const double& dmean, const double& dhelio,
                     const double& hlon_in, const double& hlat_in, const double& r_in) {
    (void)spare;
    double b;  // heliocentric latitude, rad
    if (planet <= 5) {
        // 2. Mean longitude, perihelion, mean anomaly, eccentricity.
        double l = reduce(row.l0 + row.l1 * t + row.l2 * t * t, kCircle);
        mlon = l + dmean;
        l = reduce(l + dmean, kCircle);
        const double p = reduce(row.p0 + row.p1 * t + row.p2 * t * t, kCircle);
        const double m = reduce(l - p, kCircle) * kSecToRad;
        anom = m;
        const double e = row.e0 + row.e1 * t + row.e2 * t * t;
        const double e2 = e * e, e3 = e2 * e, e4 = e3 * e;
        // 3. Equation of the centre, arcsec.
        const double c =
            ((2 * e - e3 / 4) * std::sin(m) + (5 * e2 / 4 - 11 * e4 / 24) * std::sin(2 * m) +
             (13 * e3 / 12) * std::sin(3 * m) + (103 * e4 / 96) * std::sin(4 * m)) *
            kRadToSec;
        // 4. Radius vector.
        r = row.a *
            (1 + e2 / 2 - (e - 3 * e3 / 8) * std::cos(m) - (e2 / 2 - e4 / 3) * std::cos(2 * m) -
             (3 * e3 / 8) * std::cos(3 * m) - (e4 / 3) * std::cos(4 * m));
        // 5. Inclination and node.
        const double i = (row.i0 + row.i1 * t + row.i2 * t * t) * kSecToRad;
        const double n = reduce(row.n0 + row.n1 * t + row.n2 * t * t, kCircle);
        // 6. Argument of latitude.
        const double u = reduce(m * kRadToSec + c + p - n, kCircle) * kSecToRad;
        // 7. Heliocentric latitude.
        b = checked_asin(std::sin(i) * std::sin(u), "planet_position (heliocentric latitude)");
        hlat = b * kRadToSec;
        // 8. Reduction to the ecliptic.
        const double w = quadrant_angle(std::cos(i) * std::sin(u), std::cos(u));
        hlon = reduce(w * kRadToSec + dhelio + n, kCircle);
    } else {
        // 9. Ready coordinates.
        hlon = reduce(hlon_in, kCircle);
        hlat = hlat_in * kRadToSec;
        r = r_in;
        b = hlat_in;
    }
    // 10. The Sun's longitude, and the planet's elongation from it seen from the Sun.
    const double ls = sun_true_lon + sun_lon_corr + lon_shift;
    const double a = reduce(hlon - ls, kCircle) * kSecToRad;
    // 11. Geocentric direction relative to the Sun.
    const double x = r * std::cos(b) * std::sin(a);
    const double yg = r * std::cos(b) * std::cos(a) + sun_dist;
    const double e = reduce(quadrant_angle(x, yg) * kRadToSec, kCircle);
    // 12. Geocentric longitude; the last addition is not reduced.
    lon = reduce(ls + lon_shift + e, kCircle) + sun_lon_corr;
    // 13. Geocentric distance, by either form according to the octant of E.
    const double z = r * std::sin(b);
    double delta;
    if ((162000 < e && e <= 486000) || (810000 < e && e <= 1134000)) {
        delta = checked_sqrt(x * x + yg * yg + z * z, "planet_position (geocentric distance)");
    } else {
        delta =
            checked_sqrt(sun_dist * sun_dist + r * r + 2 * sun_dist * r * std::cos(b) * std::cos(a),
                         "planet_position (geocentric distance)");
    }
    gdist = delta;
    const double sin_beta = checked_div(z, delta, "planet_position (geocentric latitude)");
    // 14. Geocentric latitude.
    glat = checked_asin(sin_beta, "planet_position (geocentric latitude)") * kRadToSec;
    // 15. Retrograde test.
    const double theta =
        std::fabs(checked_acos((std::sqrt(row.a) + row.a) / (std::pow(row.a, 1.5) + 1),
                               "planet_position (stationary angle)")) *
        kRadToSec;
    const double h = std::fabs(reduce(ls - hlon + 648000, kCircle));
    flag = 0.0f;
    if (h >= kCircle - theta || h <= theta) flag = 1.0f;
    checked_finite(lon, "planet_position (geocentric longitude)");
}

}  // namespace ephem
