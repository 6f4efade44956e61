// ephem_block: the two records of a run of ephem, as run_ephem reads and writes them: the
// input record of XYZ1.DAT and the result record of XYZ2.DAT, field by field in the order of
// the records. Angles are arcseconds (64-bit) unless stated otherwise. The routines of the
// theories never see these records: run_ephem hands them their inputs by name and builds
// the result record from what they return.
#pragma once

#include <cstdint>

#include "common/table.h"

namespace ephem {

using suite::Table;

// XYZ1.DAT: 50 fields on lines 1-50 (line 51 must be there but is never read).
struct InputRecord {
    Table<std::int32_t, 6> in_ints;  // lines 1-6 (I1, I2, I2, I4, I2, I2); read, not used
    Table<float, 10> in_reals;       // lines 7-16 (E16.8): 8 and 9 are angles in degrees
    Table<double, 34> in_doubles;    // lines 17-50 (D28.16)

    // The lines ephem uses, by name.
    double t_cent() const { return in_doubles[5]; }         // 21: centuries from 1900 Jan 0.5 UT
    double circle_sec() const { return in_doubles[8]; }     // 24: the full circle, 1296000
    double deg_to_rad() const { return in_doubles[10]; }    // 26: pi/180
    double rad_to_sec() const { return in_doubles[11]; }    // 27: 648000/pi
    double sec_to_rad() const { return in_doubles[12]; }    // 28: pi/648000
    double lon_shift() const { return in_doubles[13]; }     // 29: added to the longitudes
    double sun_lon_corr() const { return in_doubles[14]; }  // 30: part of the Sun's longitude
    double pluto_lon() const { return in_doubles[17]; }     // 33: passed through, lon_list 14
    double sun_dist() const { return in_doubles[21]; }      // 37: Earth-Sun distance, AU
    double moon_elong() const { return in_doubles[22]; }    // 38: Moon's mean elongation D
    double sun_mean_lon() const { return in_doubles[23]; }  // 39: Sun's mean longitude
    double moon_node() const { return in_doubles[24]; }     // 40: Moon's mean ascending node
    double sun_anomaly() const { return in_doubles[25]; }   // 41: Sun's mean anomaly l'
    double moon_anomaly() const { return in_doubles[26]; }  // 42: Moon's mean anomaly l
    double sun_lon() const { return in_doubles[27]; }       // 43: passed through, lon_list 2
    double sun_true_lon() const { return in_doubles[28]; }  // 44: Sun's geometric longitude
    double ketu_lon() const { return in_doubles[34]; }      // 50: passed through, lon_list 12
    // Lines 14 and 15, degrees; 3600 times each passes through as lon_list 1 and 13.
    float ascendant_deg() const { return in_reals[8]; }
    float midheaven_deg() const { return in_reals[9]; }
};

// XYZ2.DAT: 58 reals and seven flags. Per-planet arrays by planet index 1 Mars, 2 Mercury,
// 3 Jupiter, 4 Venus, 5 Saturn, 6 Uranus, 7 Neptune; lon_list slots: 1 and 13 from input
// lines 14 and 15, 2 the Sun and 11 the Moon's node as read, 3 the Moon, 4-10 the planets,
// 12 and 14 as read (lines 50 and 33).
struct ResultRecord {
    double moon_s_corr = 0;       // correction that turns F into the latitude argument
    double moon_lat = 0;          // the Moon's latitude
    Table<double, 14> lon_list;   // geocentric longitudes
    Table<double, 7> geo_lat;     // geocentric latitude
    Table<double, 7> mean_lon;    // mean longitude with its perturbation, not reduced
    Table<double, 7> helio_lat;   // heliocentric latitude
    Table<double, 7> radius;      // heliocentric distance, AU
    Table<double, 7> helio_lon;   // heliocentric longitude, reduced
    Table<double, 7> geo_dist;    // geocentric distance, AU
    Table<float, 7> retro_flags;  // 1.0 when retrograde, else 0.0
};

struct EphemBlock {
    InputRecord input;
    ResultRecord result;
};

}  // namespace ephem
