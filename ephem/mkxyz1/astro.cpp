/*
 * Computes the positions and angles of an instant from published series and formulas: calendar and
 * time scale, nutation and obliquity, sidereal time, the Sun, the ascendant and midheaven, and
 * Pluto. The functions keep no state and can be called in any order, but their units differ: some
 * take a Julian day, others centuries from J2000, and results come in degrees or arcseconds.
 * Polynomials go through poly and angles are brought into one turn by reduce_circle. The Sun and
 * Pluto both rest on the VSOP87D position of the Earth.
 */
#include "ephem/mkxyz1/astro.h"

#include <cmath>
#include <initializer_list>
#include <iterator>
#include <numbers>

#include "common/angles.h"
#include "ephem/vsop87d.h"

namespace mkxyz1 {

namespace {

using suite::kPi;
constexpr double kDegToRad = suite::kRadPerDeg;
constexpr double kSecToRad = suite::kRadPerArcsec;
constexpr double kRadToSec = suite::kArcsecPerRad;
constexpr double kJ2000 = 2451545.0;  // JD of 2000 January 1.5
constexpr double kDaysPerCentury = 36525.0;
constexpr double kTurnArcsec = 1296000.0;  // one revolution

// One row of the series: the multipliers build a single angle, whose sine feeds the longitude and
// whose cosine feeds the obliquity.
struct NutationTerm {
    int l, lp, f, d, om;  // multipliers of the fundamental arguments
    double psi, psi_t;    // sine coefficient of dpsi and its rate, 0.0001" (per century)
    double eps, eps_t;    // cosine coefficient of deps and its rate
};
#include "ephem/mkxyz1/nutation_terms.inc"

double poly(double t, std::initializer_list<double> c) {
    // Horner, lowest coefficient first in the list.
    double x = 0;
    // Works from the last coefficient back: {1, 2, 3} at t = 2 gives 3, then 8, then 17, which is
    // 1 + 2*2 + 3*4.
    for (auto it = std::rbegin(c); it != std::rend(c); ++it) x = x * t + *it;
    return x;
}

}  // namespace

double reduce_circle(double x, double circle) {
    x = std::fmod(x, circle);
    if (x < 0) x += circle;
    // Adding the circle to a tiny negative remainder can round to the circle itself; this keeps
    // the result below it. The circle must be positive.
    if (x >= circle) x -= circle;
    return x;
}

double julian_day(int year, int month, double day) {
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the end of the counted year.
    if (month <= 2) {
        year -= 1;
        month += 12;
    }
    const int a = year / 100;
    // The Gregorian correction is applied to every date, so the date must be given in that
    // calendar. For 2000 January 1.5 the year is 1999 and the month 13, b is -13, and the sum
    // 2452653 + 428 + 1.5 - 13 - 1524.5 is 2451545.0.
    const int b = 2 - a + a / 4;
    return std::floor(365.25 * (year + 4716)) + std::floor(30.6001 * (month + 1)) + day + b -
           1524.5;
}

double delta_t_seconds(double y) {
    double t;
    // Both outer ranges are taken here, and each later test gives just an upper limit, so the
    // tests must stay in rising order.
    if (y < 1600 || y >= 2150) {
        const double u = (y - 1820) / 100;
        return -20 + 32 * u * u;
    }
    if (y < 1700) {
        t = y - 1600;
        return poly(t, {120, -0.9808, -0.01532, 1.0 / 7129});
    }
    if (y < 1800) {
        t = y - 1700;
        return poly(t, {8.83, 0.1603, -0.0059285, 0.00013336, -1.0 / 1174000});
    }
    if (y < 1860) {
        t = y - 1800;
        return poly(t, {13.72, -0.332447, 0.0068612, 0.0041116, -0.00037436, 0.0000121272,
                        -0.0000001699, 0.000000000875});
    }
    if (y < 1900) {
        t = y - 1860;
        return poly(t, {7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624, 1.0 / 233174});
    }
    if (y < 1920) {
        t = y - 1900;
        return poly(t, {-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197});
    }
    if (y < 1941) {
        t = y - 1920;
        return poly(t, {21.20, 0.84493, -0.076100, 0.0020936});
    }
    if (y < 1961) {
        // The origin lies inside the range here, so t runs negative: 1945 gives -5.
        t = y - 1950;
        return poly(t, {29.07, 0.407, -1.0 / 233, 1.0 / 2547});
    }
    if (y < 1986) {
        t = y - 1975;
        return poly(t, {45.45, 1.067, -1.0 / 260, -1.0 / 718});
    }
    if (y < 2005) {
        t = y - 2000;
        return poly(t, {63.86, 0.3345, -0.060374, 0.0017275, 0.000651814, 0.00002373599});
    }
    if (y < 2050) {
        t = y - 2000;
        return poly(t, {62.92, 0.32217, 0.005589});
    }
    const double u = (y - 1820) / 100;
    // The last term vanishes at 2150, where this joins the parabola used beyond; at 2050 it gives
    // 93.0 s, as the range before it does.
    return -20 + 32 * u * u - 0.5628 * (2150 - y);
}

Nutation nutation(double t) {
    // Fundamental arguments of Seidelmann (1982), arcsec.
    const double r = kTurnArcsec;
    // Rates are written as whole turns plus a remainder, per century. The node's rate below is
    // negative because it moves backwards.
    const double l = poly(t, {485866.733, 1325 * r + 715922.633, 31.310, 0.064});
    const double lp = poly(t, {1287099.804, 99 * r + 1292581.224, -0.577, -0.012});
    const double f = poly(t, {335778.877, 1342 * r + 295263.137, -13.257, 0.011});
    const double d = poly(t, {1072261.307, 1236 * r + 1105601.328, -6.891, 0.019});
    const double om = poly(t, {450160.280, -(5 * r + 482890.539), 7.455, 0.008});
    double dpsi = 0, deps = 0;
    // Smallest terms first, for the rounding.
    for (std::size_t k = std::size(nutation_terms); k-- > 0;) {
        const NutationTerm& n = nutation_terms[k];
        // The argument can span thousands of turns, so it is reduced in arcseconds before it
        // becomes radians.
        const double arg =
            reduce_circle(n.l * l + n.lp * lp + n.f * f + n.d * d + n.om * om, r) * kSecToRad;
        dpsi += (n.psi + n.psi_t * t) * std::sin(arg);
        deps += (n.eps + n.eps_t * t) * std::cos(arg);
    }
    return {dpsi * 1e-4, deps * 1e-4};
}

double mean_obliquity_arcsec(double t) {
    // In arcseconds, where ascendant_midheaven wants degrees: 84381.448 at J2000 is about 23.4393
    // deg.
    return poly(t, {84381.448, -46.8150, -0.00059, 0.001813});
}

// Needs the Julian day in universal time, since it follows the Earth's rotation. The result is for
// Greenwich and the mean equinox, without longitude or nutation.
double greenwich_mean_sidereal_deg(double jd_ut) {
    const double t = (jd_ut - kJ2000) / kDaysPerCentury;
    const double theta = 280.46061837 + 360.98564736629 * (jd_ut - kJ2000) + 0.000387933 * t * t -
                         t * t * t / 38710000;
    return reduce_circle(theta, 360);
}

SunPosition sun_position(double jde) {
    // VSOP87 counts time in thousands of years, hence ten centuries in the divisor.
    const double tau = (jde - kJ2000) / (10 * kDaysPerCentury);
    const ephem::HelioPosition earth = ephem::vsop87d_position(ephem::Vsop87Body::Earth, tau);
    // The Sun seen from the Earth is opposite the Earth seen from the Sun.
    const double lon = earth.lon_rad + kPi;
    const double lat = -earth.lat_rad;
    // VSOP87 dynamical frame to FK5.
    const double t = tau * 10;
    // lp serves only the small frame corrections, which are in arcseconds; the returned longitude
    // starts from lon.
    const double lp = lon - (1.397 * t + 0.00031 * t * t) * kDegToRad;
    const double dlon = -0.09033 + 0.03916 * (std::cos(lp) + std::sin(lp)) * std::tan(lat);
    const double dlat = 0.03916 * (std::cos(lp) - std::sin(lp));
    return {reduce_circle(lon * kRadToSec + dlon, kTurnArcsec), lat * kRadToSec + dlat,
            earth.radius_au};
}

Angles ascendant_midheaven(double last_deg, double obliquity_deg, double lat_deg) {
    const double th = last_deg * kDegToRad, e = obliquity_deg * kDegToRad;
    const double phi = lat_deg * kDegToRad;
    // atan2 with both signs kept picks the right quadrant, which a plain arctangent would lose. At
    // sidereal time 0 on the equator the midheaven is 0 and the ascendant 90. The latitude must
    // stay short of the poles, where tan(phi) has no finite value.
    const double mc = std::atan2(std::sin(th), std::cos(th) * std::cos(e));
    const double asc =
        std::atan2(std::cos(th), -(std::sin(th) * std::cos(e) + std::tan(phi) * std::sin(e)));
    return {reduce_circle(asc / kDegToRad, 360), reduce_circle(mc / kDegToRad, 360)};
}

double pluto_longitude_deg(double jde) {
    const double t = (jde - kJ2000) / kDaysPerCentury;
    // Elements referred to the ecliptic and equinox of J2000, degrees and AU.
    const double a = 39.48211675 - 0.00031596 * t;
    const double e = 0.24882730 + 0.00005170 * t;
    const double inc = (17.14001206 + 0.00004818 * t) * kDegToRad;
    const double mean_lon = 238.92903833 + 145.20780515 * t;
    const double peri = 224.06891629 - 0.04062942 * t;
    const double node = (110.30393684 - 0.01183482 * t) * kDegToRad;
    // Kepler's equation by Newton's method.
    const double m = reduce_circle(mean_lon - peri, 360) * kDegToRad;
    double ecc_anom = m + e * std::sin(m);
    for (int k = 0; k < 30; ++k) {
        // The divisor never falls below 1 - e, about 0.75, so the step stays finite; the count of
        // 30 bounds the loop if the steps do not get under the limit.
        const double step = (ecc_anom - e * std::sin(ecc_anom) - m) / (1 - e * std::cos(ecc_anom));
        ecc_anom -= step;
        if (std::fabs(step) < 1e-14) break;
    }
    // Coordinates in the orbit's plane with the Sun at the origin and x towards perihelion: at
    // ecc_anom = 0, xp is a(1 - e), about 29.66 AU.
    const double xp = a * (std::cos(ecc_anom) - e);
    const double yp = a * std::sqrt(1 - e * e) * std::sin(ecc_anom);
    const double w = peri * kDegToRad - node;  // argument of perihelion
    const double cw = std::cos(w), sw = std::sin(w), co = std::cos(node), so = std::sin(node);
    const double ci = std::cos(inc), si = std::sin(inc);
    // Turns the orbit by w in its plane, tilts it by inc and turns it by the node, giving ecliptic
    // axes of J2000.
    const double x = (cw * co - sw * so * ci) * xp + (-sw * co - cw * so * ci) * yp;
    const double y = (cw * so + sw * co * ci) * xp + (-sw * so + cw * co * ci) * yp;
    const double z = (sw * si) * xp + (cw * si) * yp;
    // To the equinox of date: general precession in longitude (IAU 1976, 5029.0966"/cy).
    const double lon = std::atan2(y, x) + (5029.0966 * t + 1.11113 * t * t) * kSecToRad;
    const double rho = std::hypot(x, y);
    const double px = rho * std::cos(lon), py = rho * std::sin(lon);
    (void)z;
    // Minus the Earth, of date.
    const ephem::HelioPosition earth = ephem::vsop87d_position(ephem::Vsop87Body::Earth, t / 10);
    const double ex = earth.radius_au * std::cos(earth.lat_rad) * std::cos(earth.lon_rad);
    const double ey = earth.radius_au * std::cos(earth.lat_rad) * std::sin(earth.lon_rad);
    // The difference of the two vectors in the ecliptic plane points from the Earth to Pluto; its
    // direction is the geocentric longitude.
    return reduce_circle(std::atan2(py - ey, px - ex) / kDegToRad, 360);
}

}  // namespace mkxyz1
