// The routines of ephem's theories. Each takes its inputs by value or const& and returns its
// results; angles are arcseconds unless a name says otherwise, T is Julian centuries from
// 1900 January 0.5 (JD 2415020.0) in universal time.
#pragma once

#include "common/table.h"

namespace ephem {

using suite::Table;

// a0 + a1 T + a2 T^2 + a3 T^3.
double cubic(double a0, double a1, double a2, double a3, double t);

// The angle x brought into [0, circle): remainder with the sign of x, plus circle when
// negative. Arcseconds with circle 1296000, degrees with 360.
double reduce(double x, double circle);

// ---- The Moon ----

// The angle units of the input record (lines 24, 26-28), used by the Moon as given.
struct AngleUnits {
    double circle_sec;  // the full circle, arcsec (1296000)
    double deg_to_rad;  // radians per degree (pi/180)
    double rad_to_sec;  // arcseconds per radian (648000/pi)
    double sec_to_rad;  // radians per arcsecond (pi/648000)
};

// Mean arguments of the Moon and the Sun at the instant (input lines 38-42), arcsec.
struct MeanArguments {
    double moon_elong;    // Moon's mean elongation D
    double sun_mean_lon;  // Sun's mean longitude
    double moon_node;     // longitude of the Moon's mean ascending node
    double sun_anomaly;   // Sun's mean anomaly l'
    double moon_anomaly;  // Moon's mean anomaly l
};

struct LunarInput {
    double t_cent;  // T
    AngleUnits units;
    MeanArguments mean;
    double lon_shift;  // added to the true longitude (the nutation in longitude)
};

struct Moon {
    double moon_mean_lon;  // mean longitude L, corrected, reduced
    double moon_arg_lat;   // argument of latitude F, corrected, reduced
    double moon_lon;       // true longitude, reduced
    double moon_s_corr;    // correction that turns F into the latitude argument, not reduced
    double moon_lat;       // latitude
};

// Moon's mean and true longitude, argument of latitude and latitude (Brown's theory as the
// program has always held it).
Moon lunar_theory(const LunarInput& in);

// ---- The planets ----

// The Sun as the planets are referred to it (input lines 44, 30, 29 and 37).
struct SunFrame {
    double sun_true_lon;  // the Sun's geometric longitude
    double sun_lon_corr;  // part of the Sun's longitude (the aberration)
    double lon_shift;     // added to every longitude (the nutation in longitude)
    double sun_dist;      // Earth-Sun distance, AU
};

struct PlanetsInput {
    double t_cent;      // T
    double deg_to_rad;  // as read (line 26): the arguments of Jupiter's and Saturn's series
    double sec_to_rad;  // as read (line 28)
    SunFrame sun;
};

// One row of the table of mean elements, each quantity q0 + q1 T + q2 T^2.
struct ElementRow {
    double l0, l1, l2;  // mean longitude, arcsec, arcsec/century, arcsec/century^2
    double p0, p1, p2;  // longitude of perihelion, same units
    double e0, e1, e2;  // eccentricity, per century, per century^2
    double i0, i1, i2;  // inclination, arcsec
    double a;           // semi-major axis, AU
    double n0, n1, n2;  // longitude of the ascending node, arcsec
};

// The element row of planet index 1..7 (1 Mars, 2 Mercury, 3 Jupiter, 4 Venus, 5 Saturn,
// 6 Uranus, 7 Neptune).
const ElementRow& element_row(int planet);

// A heliocentric position, ecliptic and equinox of date.
struct Heliocentric {
    double lon;        // longitude, arcsec, reduced
    double lat_rad;    // latitude, radians
    double radius_au;  // distance from the Sun
};

// Perturbations added to the mean and to the heliocentric longitude (Jupiter, Saturn).
struct Perturbation {
    double dmean = 0;
    double dhelio = 0;
};

struct ElementPosition {
    double mean_lon;  // mean longitude plus dmean, not reduced
    Heliocentric helio;
};

// The heliocentric position of a planet from its mean elements at T.
ElementPosition heliocentric_of_elements(const ElementRow& row, double t, const Perturbation& p);

// Angle of the point (x, y) in radians, [0, 2 pi), by the quadrant rules of
// planet_position: w = atan(y / x), then 180 deg - |w| when y >= 0 and x < 0, 180 deg + |w|
// when y < 0 and x < 0, 360 deg - |w| when y < 0 and x > 0. x = 0 gives the limiting angle
// +-90 deg (0 when y = 0 too).
double quadrant_angle(double y, double x);

struct PlanetPosition {
    double geo_lon;    // geocentric longitude; may exceed the circle by sun_lon_corr
    double geo_lat;    // geocentric latitude
    double geo_dist;   // geocentric distance, AU
    double helio_lon;  // heliocentric longitude, reduced
    double helio_lat;  // heliocentric latitude
    double radius;     // heliocentric distance, AU
    bool retrograde;
};

// Heliocentric to geocentric for one planet of semi-major axis a, with the retrograde test.
PlanetPosition planet_position(const Heliocentric& helio, double a_au, const SunFrame& sun);

struct Planet {
    double mean_lon;  // with the perturbation of the mean longitude, not reduced
    PlanetPosition position;
};

// The seven planets by planet index.
using Planets = Table<Planet, 7>;

// The planets' geocentric longitudes, latitudes, distances and retrograde flags.
Planets planets(const PlanetsInput& in);

}  // namespace ephem
