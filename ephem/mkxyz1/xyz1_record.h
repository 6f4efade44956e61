// The input record of ephem (XYZ1.DAT) for one instant and place.
#pragma once

#include <cstdint>
#include <string>

namespace mkxyz1 {

// An instant of universal time and a place (latitude north, longitude east, degrees).
struct Instant {
    int year, month, day, hour, minute, second;  // universal time
    double lat_deg = 0, lon_deg = 0;
    double zone_hours = 0;  // 5.5 when the time was given in Indian Standard Time
    std::string label;      // the instant as given, for line 51
};

struct Xyz1Record {
    std::int32_t ints[6];  // lines 1-6
    float reals[10];       // lines 7-16
    double doubles[34];    // lines 17-50
    char name[24];         // line 51
};

// Every field given its physical meaning for the instant (see ephem/README.md).
Xyz1Record make_xyz1(const Instant& at);

}  // namespace mkxyz1
