// Standard published formulas that mkxyz1 uses to give every field of XYZ1.DAT its
// physical meaning for one instant.
#pragma once

namespace mkxyz1 {

// Julian day of a Gregorian calendar date, the day a real (Meeus, Astronomical Algorithms,
// 2nd ed., eq. 7.1).
double julian_day(int year, int month, double day);

// Delta T = TT - UT in seconds for a decimal year (polynomials of Espenak and Meeus, 2006;
// long-term parabola of Morrison and Stephenson outside 1600-2150).
double delta_t_seconds(double year);

// Nutation in longitude and obliquity, arcsec, IAU 1980 theory; t: Julian centuries of TT
// from J2000.
struct Nutation {
    double dpsi_arcsec;
    double deps_arcsec;
};
Nutation nutation(double t);

// Mean obliquity of the ecliptic, arcsec, IAU 1980 (Lieske 1979); t as for nutation.
double mean_obliquity_arcsec(double t);

// Greenwich mean sidereal time in degrees, [0, 360) (IAU 1982; Meeus eq. 12.4).
double greenwich_mean_sidereal_deg(double jd_ut);

// The Sun's geometric longitude (FK5, of date) and latitude in arcsec and the Earth-Sun
// distance in AU, from VSOP87D (Meeus ch. 32 and eq. 32.3 for the FK5 correction).
struct SunPosition {
    double lon_arcsec;
    double lat_arcsec;
    double dist_au;
};
SunPosition sun_position(double jde);

// Tropical ascendant and midheaven in degrees, [0, 360), for the local apparent sidereal
// time, the true obliquity (degrees) and the geographic latitude (degrees, |lat| < 90).
struct Angles {
    double ascendant_deg;
    double midheaven_deg;
};
Angles ascendant_midheaven(double last_deg, double obliquity_deg, double lat_deg);

// Pluto's geometric geocentric longitude of the mean equinox of date in degrees, from
// Keplerian elements (Standish, "Keplerian elements for approximate positions of the major
// planets", JPL, table for 1800-2050), precessed in longitude; good to a few arcminutes.
double pluto_longitude_deg(double jde);

// x reduced into [0, circle).
double reduce_circle(double x, double circle);

}  // namespace mkxyz1
