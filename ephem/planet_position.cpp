// heliocentric_of_elements: a planet's heliocentric position from its mean elements.
// planet_position: heliocentric to geocentric for one planet, with the retrograde test.
//
// heliocentric_of_elements(row, T, perturbation): the mean longitude L (plus dmean) and the
// perihelion give the mean anomaly M; the equation of the centre and the radius vector are
// series in the eccentricity; the argument of latitude with the inclination gives the
// latitude and, reduced to the ecliptic, the longitude (plus dhelio).
// planet_position(helio, a, sun): the Sun's longitude Ls = sun_true_lon + sun_lon_corr +
// lon_shift; the planet seen from the Earth relative to the Sun gives the geocentric
// longitude, distance and latitude; a, the semi-major axis, gives the stationary angle.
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
//  5. The routine's own angle factors (ten and eight significant digits) and the full
//     circle of 1296000", whatever the input record gives.
#include <cmath>

#include "common/angles.h"
#include "ephem/arithmetic_fault.h"
#include "ephem/ephem.h"

namespace ephem {

namespace {

constexpr double kDegToRad = suite::kEphemRadPerDeg;
constexpr double kSecToRad = suite::kEphemRadPerArcsec;
constexpr double kRadToSec = suite::kEphemArcsecPerRad;
constexpr double kCircle = suite::kArcsecPerTurn;

// The geocentric distance and latitude from the planet's place relative to the Earth and
// the Sun (x, yg, z) and the angle E, arcsec; by either form according to the octant of E.
struct Distance {
    double delta;    // AU
    double lat_sec;  // arcsec
};
Distance distance_and_latitude(double x, double yg, double z, double e, double r, double b,
                               double a, double sun_dist) {
    double delta;
    if ((162000 < e && e <= 486000) || (810000 < e && e <= 1134000)) {
        delta = checked_sqrt(x * x + yg * yg + z * z, "planet_position (geocentric distance)");
    } else {
        delta =
            checked_sqrt(sun_dist * sun_dist + r * r + 2 * sun_dist * r * std::cos(b) * std::cos(a),
                         "planet_position (geocentric distance)");
    }
    const double sin_beta = checked_div(z, delta, "planet_position (geocentric latitude)");
    return {delta, checked_asin(sin_beta, "planet_position (geocentric latitude)") * kRadToSec};
}

// Retrograde when the planet is within the stationary angle of the Sun's opposite point.
bool retrograde(double a_au, double ls, double hlon) {
    const double theta =
        std::fabs(checked_acos((std::sqrt(a_au) + a_au) / (std::pow(a_au, 1.5) + 1),
                               "planet_position (stationary angle)")) *
        kRadToSec;
    const double h = std::fabs(reduce(ls - hlon + 648000, kCircle));
    return h >= kCircle - theta || h <= theta;
}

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

ElementPosition heliocentric_of_elements(const ElementRow& row, double t, const Perturbation& p) {
    ElementPosition out{};
    // 2. Mean longitude, perihelion, mean anomaly, eccentricity.
    double l = reduce(row.l0 + row.l1 * t + row.l2 * t * t, kCircle);
    out.mean_lon = l + p.dmean;
    l = reduce(l + p.dmean, kCircle);
    const double per = reduce(row.p0 + row.p1 * t + row.p2 * t * t, kCircle);
    const double m = reduce(l - per, kCircle) * kSecToRad;
    const double e = row.e0 + row.e1 * t + row.e2 * t * t;
    const double e2 = e * e, e3 = e2 * e, e4 = e3 * e;
    // 3. Equation of the centre, arcsec.
    const double c =
        ((2 * e - e3 / 4) * std::sin(m) + (5 * e2 / 4 - 11 * e4 / 24) * std::sin(2 * m) +
         (13 * e3 / 12) * std::sin(3 * m) + (103 * e4 / 96) * std::sin(4 * m)) *
        kRadToSec;
    // 4. Radius vector.
    out.helio.radius_au =
        row.a * (1 + e2 / 2 - (e - 3 * e3 / 8) * std::cos(m) - (e2 / 2 - e4 / 3) * std::cos(2 * m) -
                 (3 * e3 / 8) * std::cos(3 * m) - (e4 / 3) * std::cos(4 * m));
    // 5. Inclination and node.
    const double i = (row.i0 + row.i1 * t + row.i2 * t * t) * kSecToRad;
    const double n = reduce(row.n0 + row.n1 * t + row.n2 * t * t, kCircle);
    // 6. Argument of latitude.
    const double u = reduce(m * kRadToSec + c + per - n, kCircle) * kSecToRad;
    // 7. Heliocentric latitude.
    out.helio.lat_rad =
        checked_asin(std::sin(i) * std::sin(u), "planet_position (heliocentric latitude)");
    // 8. Reduction to the ecliptic.
    const double w = quadrant_angle(std::cos(i) * std::sin(u), std::cos(u));
    out.helio.lon = reduce(w * kRadToSec + p.dhelio + n, kCircle);
    return out;
}

PlanetPosition planet_position(const Heliocentric& helio, double a_au, const SunFrame& sun) {
    PlanetPosition out{};
    const double r = helio.radius_au, b = helio.lat_rad;
    out.helio_lon = helio.lon;
    out.helio_lat = b * kRadToSec;
    out.radius = r;
    // 10. The Sun's longitude, and the planet's elongation from it seen from the Sun.
    const double ls = sun.sun_true_lon + sun.sun_lon_corr + sun.lon_shift;
    const double a = reduce(out.helio_lon - ls, kCircle) * kSecToRad;
    // 11. Geocentric direction relative to the Sun.
    const double x = r * std::cos(b) * std::sin(a);
    const double yg = r * std::cos(b) * std::cos(a) + sun.sun_dist;
    const double e = reduce(quadrant_angle(x, yg) * kRadToSec, kCircle);
    // 12. Geocentric longitude; the last addition is not reduced.
    out.geo_lon = reduce(ls + sun.lon_shift + e, kCircle) + sun.sun_lon_corr;
    // 13-14. Geocentric distance and latitude.
    const Distance d = distance_and_latitude(x, yg, r * std::sin(b), e, r, b, a, sun.sun_dist);
    out.geo_dist = d.delta;
    out.geo_lat = d.lat_sec;
    // 15. Retrograde test.
    out.retrograde = retrograde(a_au, ls, out.helio_lon);
    checked_finite(out.geo_lon, "planet_position (geocentric longitude)");
    return out;
}

}  // namespace ephem
