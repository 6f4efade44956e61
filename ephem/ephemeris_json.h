// The results of one run as one JSON object (the form is schema/ephem.schema.json).
#pragma once

#include <string>

#include "ephem/ephemeris.h"

namespace ephem {

// The object on one line, without a line end. Angles in degrees (the arcseconds of the
// records divided by 3600, at full precision), distances in AU. A value that is not finite
// is an ArithmeticFault (it cannot occur after the checks of the result record).
std::string ephemeris_json(const Ephemeris& e);

// The Julian day of universal time of T (JD 2415020.0 + 36525 T).
double julian_day_of(double t_cent);

}  // namespace ephem
