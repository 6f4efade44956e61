// make_xyz1: the fields of XYZ1.DAT for one instant, from standard published formulas.
//
// Time: T counts Julian centuries of universal time from 1900 January 0.5 (JD 2415020.0),
// the time argument ephem expects; the mean arguments of the Moon and the Sun (lines 38-42)
// are the polynomials of Brown and Newcomb in the same T (Explanatory Supplement to the
// Ephemeris, 1961), the epoch of ephem's own mean longitude and argument of latitude. The
// Sun's position, nutation and sidereal time use dynamical time (T + Delta T) and the
// universal time as their formulas require.
#include "ephem/mkxyz1/xyz1_record.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "common/angles.h"
#include "ephem/mkxyz1/astro.h"

namespace mkxyz1 {

namespace {

using suite::kPi;
constexpr double kTurnArcsec = 1296000.0;
constexpr double kJ1900 = 2415020.0;  // JD of 1900 January 0.5
constexpr double kJ2000 = 2451545.0;
constexpr double kDaysPerCentury = 36525.0;

double arcsec(double x) { return reduce_circle(x, kTurnArcsec); }

// A 32-bit real for an angle in degrees, rounded to 1/32 degree so that 3600 times the
// stored value is exact.
float to_32nds(double deg) {
    double r = std::round(deg * 32) / 32;
    if (r >= 360) r -= 360;
    return static_cast<float>(r);
}

// The quantities of the instant the lines are made of.
struct Sky {
    double ut_hours, jd, jde, dt, t, t2000;
    Nutation nut;
    double eps0, eps, gmst, gast, last;
    Angles angles;
    SunPosition sun;
    double aberration;
};

Sky sky_at(const Instant& at) {
    Sky k{};
    k.ut_hours = at.hour + at.minute / 60.0 + at.second / 3600.0;
    k.jd = julian_day(at.year, at.month, at.day + k.ut_hours / 24);
    const double year = at.year + (at.month - 0.5) / 12;
    k.dt = delta_t_seconds(year);
    k.jde = k.jd + k.dt / 86400;
    k.t = (k.jd - kJ1900) / kDaysPerCentury;       // ephem's T, universal time
    k.t2000 = (k.jde - kJ2000) / kDaysPerCentury;  // dynamical time from J2000

    k.nut = nutation(k.t2000);
    k.eps0 = mean_obliquity_arcsec(k.t2000);
    k.eps = k.eps0 + k.nut.deps_arcsec;
    k.gmst = greenwich_mean_sidereal_deg(k.jd);
    k.gast = reduce_circle(k.gmst + k.nut.dpsi_arcsec / 3600 * std::cos(k.eps * kPi / 648000), 360);
    k.last = reduce_circle(k.gast + at.lon_deg, 360);
    k.angles = ascendant_midheaven(k.last, k.eps / 3600, at.lat_deg);
    k.sun = sun_position(k.jde);
    k.aberration = -20.4898 / k.sun.dist_au;
    return k;
}

// Lines 1-16: the date and time, the place, times and angles.
void date_place_and_angles(const Instant& at, const Sky& k, Xyz1Record& rec) {
    // Lines 1-6: weekday (1 Sunday .. 7 Saturday) and the date and time, universal time.
    const long day_number = static_cast<long>(std::floor(k.jd + 1.5));
    rec.ints[0] = static_cast<std::int32_t>(day_number % 7 + 1);
    rec.ints[1] = at.day;
    rec.ints[2] = at.month;
    rec.ints[3] = at.year;
    rec.ints[4] = at.hour;
    rec.ints[5] = at.minute;

    // Lines 7-16.
    rec.reals[0] = static_cast<float>(at.lat_deg);
    rec.reals[1] = static_cast<float>(at.lon_deg);
    rec.reals[2] = static_cast<float>(at.zone_hours);
    rec.reals[3] = static_cast<float>(k.ut_hours);
    rec.reals[4] =
        static_cast<float>(reduce_circle(k.ut_hours + at.lon_deg / 15, 24));  // local mean time
    rec.reals[5] = static_cast<float>(k.gmst / 15);                           // hours
    rec.reals[6] = static_cast<float>(k.last / 15);                           // hours
    rec.reals[7] = to_32nds(k.angles.ascendant_deg);
    rec.reals[8] = to_32nds(k.angles.midheaven_deg);
    rec.reals[9] = static_cast<float>(k.eps / 3600);  // true obliquity, degrees
}

// Lines 17-50: times, constants, nutation, the Sun and the mean arguments.
void time_sun_and_mean_arguments(const Sky& k, Xyz1Record& rec) {
    auto line = [&rec](int n) -> double& { return rec.doubles[n - 17]; };
    const double t = k.t;
    line(17) = k.jd;
    line(18) = k.jde;
    line(19) = k.dt;
    line(20) = k.jd - kJ1900;
    line(21) = t;
    line(22) = k.t2000;
    line(23) = k.t2000 / 10;
    line(24) = kTurnArcsec;
    line(25) = 360;
    line(26) = kPi / 180;
    line(27) = 648000 / kPi;
    line(28) = kPi / 648000;
    line(29) = k.nut.dpsi_arcsec;
    line(30) = k.aberration;
    line(31) = k.eps0;
    line(32) = k.nut.deps_arcsec;
    line(33) = arcsec(pluto_longitude_deg(k.jde) * 3600 + k.nut.dpsi_arcsec);
    line(34) = k.gmst * 3600;
    line(35) = k.gast * 3600;
    line(36) = k.last * 3600;
    line(37) = k.sun.dist_au;
    // Brown's lunar and Newcomb's solar mean arguments, arcsec, T from 1900 January 0.5.
    const double moon_node = 933059.79 + t * (-6962911.23 + t * (7.48 + t * 0.008));
    line(38) = arcsec(1262654.95 + t * (1602961611.18 + t * (-5.17 + t * 0.0068)));  // D
    line(39) = arcsec(1006908.04 + t * (129602768.13 + t * 1.089));  // Sun's mean longitude
    line(40) = arcsec(moon_node);                                    // mean node
    line(41) = arcsec(1290513.00 + t * (129596579.10 + t * (-0.54 - t * 0.012)));    // l'
    line(42) = arcsec(1065976.59 + t * (1717915856.79 + t * (33.09 + t * 0.0518)));  // l
    line(43) = arcsec(k.sun.lon_arcsec + k.nut.dpsi_arcsec + k.aberration);          // apparent
    line(44) = k.sun.lon_arcsec;                                                     // geometric
    line(45) = k.sun.lat_arcsec;
    line(46) = arcsec(973562.99 + t * (1732564379.31 + t * -4.08));  // Moon's mean longitude
    line(47) = line(48) = line(49) = 0;
    line(50) = arcsec(moon_node + kTurnArcsec / 2);  // Ketu
}

}  // namespace

Xyz1Record make_xyz1(const Instant& at) {
    Xyz1Record rec{};
    const Sky k = sky_at(at);
    date_place_and_angles(at, k, rec);
    time_sun_and_mean_arguments(k, rec);
    std::memset(rec.name, ' ', sizeof rec.name);
    std::memcpy(rec.name, at.label.data(), std::min(at.label.size(), sizeof rec.name));
    return rec;
}

}  // namespace mkxyz1
