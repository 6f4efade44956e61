// One birth measured against the Swiss Ephemeris: the program's sidereal longitudes of the
// bodies, ascendant and midheaven (the precessional ayanamsa, a clock time) against
// swetest's with Lahiri's ayanamsa, as the time stage and the planets compute them for the
// sheet. Shared by the accuracy table (horo_accuracy_table) and its test.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace horo::accuracy {

// A compared quantity and the bound the tests hold it to, degrees.
struct Quantity {
    const char* name;      // as in the table
    const char* swe_name;  // swetest's row
    int index;             // the program's body index; 0 for the midheaven
    double bound_deg;
};

// The bounds of the swetest comparison (horo/tests/core/README.md): about twice the
// largest error over 1800-2000.
inline constexpr Quantity kQuantities[] = {
    {"Sun", "Sun", 1, 0.05},         {"Moon", "Moon", 2, 0.12},
    {"Mars", "Mars", 3, 0.08},       {"Mercury", "Mercury", 4, 0.08},
    {"Jupiter", "Jupiter", 5, 0.08}, {"Venus", "Venus", 6, 0.08},
    {"Saturn", "Saturn", 7, 0.08},   {"Rahu", "mean Node", 8, 0.02},
    {"Uranus", "Uranus", 11, 0.25},  {"Neptune", "Neptune", 12, 0.8},
    {"Pluto", "Pluto", 13, 0.8},     {"ascendant", "Ascendant", 10, 0.04},
    {"midheaven", "MC", 0, 0.04},
};
inline constexpr std::size_t kCount = std::size(kQuantities);

// A birth as the dialogue takes it: a clock time of Indian Standard Time, the sign of a
// position on its degrees.
struct Birth {
    int day, month, year, hours, minutes;
    int lat_degrees, lat_minutes, long_degrees, long_minutes;
};

// Whether kQuantities[i] is an angle (ascendant, midheaven): those need the place, and so
// a run of swetest of their own.
inline constexpr bool is_angle(std::size_t i) {
    return kQuantities[i].index == 0 || kQuantities[i].index == 10;
}

struct Sample {
    bool ok = false;                 // swetest answered with every row
    std::array<double, kCount> err;  // |ours - swetest|, degrees, in kQuantities' order;
                                     // -1 where not measured
    std::string command;             // the swetest command run
};

// The bodies of many births from one run of swetest, and the angles of the first
// `with_angles` of them (one run each); empty when swetest did not answer.
std::vector<Sample> measure_many(const std::vector<Birth>& births, std::size_t with_angles);

// count births with years from_year..to_year (days 1..28, every month and hour, longitudes
// anywhere, latitudes within 60 degrees: nearer the polar circles the ascendant magnifies
// the errors of its inputs, see ascendant_polar_test.cpp). The same arguments always give
// the same births.
std::vector<Birth> births_in(int from_year, int to_year, int count, unsigned seed);

}  // namespace horo::accuracy
