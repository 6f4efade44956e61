// Test helpers: an ephem_block filled from mkxyz1's record for an instant, without files.
#pragma once

#include "ephem/ephem.h"
#include "ephem/mkxyz1/xyz1_record.h"

namespace ephem_test {

inline mkxyz1::Instant instant(int y, int mo, int d, int h, int mi) {
    mkxyz1::Instant at{};
    at.year = y, at.month = mo, at.day = d, at.hour = h, at.minute = mi;
    return at;
}

// Loads the record into ephem_block as read_record would (32-bit reals rounded).
inline void load(const mkxyz1::Xyz1Record& rec) {
    ephem::ephem_block = {};
    for (int i = 1; i <= 6; ++i) ephem::ephem_block.in_ints[i] = rec.ints[i - 1];
    for (int i = 1; i <= 9; ++i) ephem::ephem_block.in_reals[i] = rec.reals[i - 1];
    ephem::ephem_block.in_real10 = rec.reals[9];
    for (int i = 1; i <= 34; ++i) ephem::ephem_block.in_doubles[i] = rec.doubles[i - 1];
}

// The two computing steps of run_ephem.
inline void compute() {
    ephem::lunar_theory();
    ephem::ephem_block.lon_list[14] = ephem::ephem_block.in_doubles[17];
    ephem::planets();
}

}  // namespace ephem_test
