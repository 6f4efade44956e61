// The results of one run as a table for people.
#pragma once

#include <string>

#include "ephem/ephemeris.h"

namespace ephem {

// One row a body: its name; the geocentric longitude as sign, degrees, minutes and seconds
// (to a tenth); the latitude in degrees (four decimals); the distance in AU (six decimals);
// R when retrograde. Then the instant, nutation, aberration and the mean arguments. Lines
// end with LF.
std::string ephemeris_table(const Ephemeris& e);

// The zodiacal sign (0 Aries .. 11 Pisces), degrees, minutes and tenths of seconds of a
// longitude in arcsec, rounded to a tenth of a second first, in [0, 360).
struct SignPosition {
    int sign, deg, min, tenths;
};
SignPosition sign_position(double arcsec);

const char* sign_name(int sign);  // "Aries" .. "Pisces"

}  // namespace ephem
