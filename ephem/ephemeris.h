// The values of one run of ephem: what the theories computed and what the input record
// gives that the results pass on. The result record of XYZ2.DAT, the JSON and the table are
// each printed from this one value.
#pragma once

#include "ephem/ephem.h"
#include "ephem/ephem_block.h"

namespace ephem {

// Angles in arcseconds unless a name says otherwise.
struct Ephemeris {
    double t_cent;        // T, centuries from 1900 January 0.5 UT (input line 21)
    double lon_shift;     // nutation in longitude (line 29)
    double sun_lon_corr;  // aberration (line 30)
    MeanArguments mean;   // lines 38-42; mean.moon_node is also lon_list 11
    double sun_lon;       // the Sun's apparent longitude (line 43, lon_list 2)
    double sun_true_lon;  // the Sun's geometric longitude (line 44)
    double sun_dist;      // Earth-Sun distance, AU (line 37)
    double ascendant;     // 3600 times line 14 (lon_list 1)
    double midheaven;     // 3600 times line 15 (lon_list 13)
    double ketu_lon;      // line 50, the node + 180 deg (lon_list 12)
    double pluto_lon;     // line 33 (lon_list 14)
    Moon moon;
    Planets planets;  // by planet index 1 Mars .. 7 Neptune
};

// The lunar and planetary theories for the instant of the input record.
Ephemeris compute_ephemeris(const InputRecord& in);

// The result record of XYZ2.DAT.
ResultRecord result_record(const Ephemeris& e);

// Names of the planet indexes 1..7 ("Mars", "Mercury", ...).
const char* planet_name(int planet);

}  // namespace ephem
