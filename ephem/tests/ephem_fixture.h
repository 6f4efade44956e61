// Test helpers: the input record for an instant from mkxyz1's record, without files, and the
// inputs of the theories from it.
#pragma once

#include "ephem/ephem.h"
#include "ephem/ephem_block.h"
#include "ephem/ephemeris.h"
#include "ephem/mkxyz1/xyz1_record.h"

namespace ephem_test {

inline mkxyz1::Instant instant(int y, int mo, int d, int h, int mi) {
    mkxyz1::Instant at{};
    at.year = y, at.month = mo, at.day = d, at.hour = h, at.minute = mi;
    return at;
}

// The input record as read_record would fill it (32-bit reals rounded).
inline ephem::InputRecord input_of(const mkxyz1::Xyz1Record& rec) {
    ephem::InputRecord in;
    for (int i = 1; i <= 6; ++i) in.in_ints[i] = rec.ints[i - 1];
    for (int i = 1; i <= 10; ++i) in.in_reals[i] = rec.reals[i - 1];
    for (int i = 1; i <= 34; ++i) in.in_doubles[i] = rec.doubles[i - 1];
    return in;
}

inline ephem::InputRecord input_at(int y, int mo, int d, int h, int mi) {
    return input_of(mkxyz1::make_xyz1(instant(y, mo, d, h, mi)));
}

// The inputs of the lunar theory, as compute_ephemeris takes them from the record.
inline ephem::LunarInput lunar_input(const ephem::InputRecord& in) {
    return {
        in.t_cent(),
        {in.circle_sec(), in.deg_to_rad(), in.rad_to_sec(), in.sec_to_rad()},
        {in.moon_elong(), in.sun_mean_lon(), in.moon_node(), in.sun_anomaly(), in.moon_anomaly()},
        in.lon_shift()};
}

}  // namespace ephem_test
