// Heliocentric positions from VSOP87D (ecliptic and equinox of date), truncated series.
#pragma once

#include <cstddef>

namespace ephem {

struct Vsop87Term {
    double a;  // amplitude (rad, or AU for R)
    double b;  // phase, rad
    double c;  // frequency, rad per Julian millennium
};
struct Vsop87Series {
    const Vsop87Term* terms;
    std::size_t count;
};

enum class Vsop87Body { Earth, Uranus, Neptune };

struct HelioPosition {
    double lon_rad;    // L, reduced to [0, 2 pi)
    double lat_rad;    // B
    double radius_au;  // R
};

// tau: Julian millennia of dynamical time from J2000 (JD 2451545.0).
HelioPosition vsop87d_position(Vsop87Body body, double tau);

}  // namespace ephem
