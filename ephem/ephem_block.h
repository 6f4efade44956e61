// ephem_block: every value that passes between the routines of ephem, in one static
// structure, in the order the program has always declared them. Angles are arcseconds
// (64-bit) unless stated otherwise.
#pragma once

#include <cstdint>

#include "common/table.h"

namespace ephem {

using suite::Table;

struct EphemBlock {
    // Input lines 1-6 (I1, I2, I2, I4, I2, I2); read, not used.
    Table<std::int32_t, 6> in_ints;
    // Working space not touched by the input: the mean anomaly of each planet in radians
    // (the anom cell of planet_position), kept by planets and never written out.
    Table<double, 7> mean_anomaly;
    // Input lines 7-15 (E16.8): 8 and 9 are angles in degrees, the rest read, not used.
    Table<float, 9> in_reals;
    // 1.0 when the planet (planet index 1..7) is retrograde, else 0.0.
    Table<float, 7> retro_flags;
    // Input line 16 (E16.8); read, not used.
    float in_real10 = 0;
    // Input lines 17-50 (D28.16); see the named accessors below.
    Table<double, 34> in_doubles;

    // Lunar theory.
    double moon_mean_lon = 0;  // mean longitude L, corrected, reduced
    double moon_arg_lat = 0;   // argument of latitude F, corrected, reduced
    double moon_lon = 0;       // true longitude, reduced
    double moon_s_corr = 0;    // correction that turns F into the latitude argument
    double moon_lat = 0;       // latitude

    // Planetary theory, per planet index 1 Mars, 2 Mercury, 3 Jupiter, 4 Venus, 5 Saturn,
    // 6 Uranus, 7 Neptune; lon_list slots: 1 and 13 from the input reals 8 and 9, 2 the Sun
    // and 11 the Moon's node as read, 3 the Moon, 4-10 the planets, 12 and 14 as read.
    Table<double, 14> lon_list;  // geocentric longitudes
    Table<double, 7> geo_lat;    // geocentric latitude
    Table<double, 7> mean_lon;   // mean longitude with its perturbation, not reduced
    Table<double, 7> helio_lat;  // heliocentric latitude
    Table<double, 7> radius;     // heliocentric distance, AU
    Table<double, 7> helio_lon;  // heliocentric longitude, reduced
    Table<double, 7> geo_dist;   // geocentric distance, AU

    // Named input lines.
    double& t_cent() { return in_doubles[5]; }         // line 21: centuries from 1900 Jan 0.5 UT
    double& circle_sec() { return in_doubles[8]; }     // line 24: 1296000
    double& deg_to_rad() { return in_doubles[10]; }    // line 26: pi/180
    double& rad_to_sec() { return in_doubles[11]; }    // line 27: 648000/pi
    double& sec_to_rad() { return in_doubles[12]; }    // line 28: pi/648000
    double& lon_shift() { return in_doubles[13]; }     // line 29: added to the longitudes
    double& sun_lon_corr() { return in_doubles[14]; }  // line 30: part of the Sun's longitude
    double& sun_dist() { return in_doubles[21]; }      // line 37: Earth-Sun distance, AU
    double& moon_elong() { return in_doubles[22]; }    // line 38: Moon's mean elongation D
    double& sun_mean_lon() { return in_doubles[23]; }  // line 39: Sun's mean longitude
    double& moon_node() { return in_doubles[24]; }     // line 40: Moon's mean ascending node
    double& sun_anomaly() { return in_doubles[25]; }   // line 41: Sun's mean anomaly l'
    double& moon_anomaly() { return in_doubles[26]; }  // line 42: Moon's mean anomaly l
    double& sun_true_lon() { return in_doubles[28]; }  // line 44: Sun's geometric longitude
};

extern EphemBlock ephem_block;

}  // namespace ephem
