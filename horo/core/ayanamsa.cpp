// The ayanamsa (the longitude of the vernal equinox measured back from the sidereal
// zodiac's origin) for a birth date, in degrees, by the two formulas the operator chooses
// between with the third option digit: 0 the precessional formula, 1..9 the linear one.
//
//   decimal_year(day, month, year)  Y = year + (month - 1) / 12 + day / 365 (real division)
//   ayanamsa_precession            22.461967 + 0.013963302 (Y - 1900) - 17" sin(node),
//                                  node = 259.1833 - 19.34142 (Y - 1900); 5" less after 1960.0
//   ayanamsa_linear                0.013981911 Y - 5.551659
//
// Notes
//   1. The decimal year of 31 December 1959 is already 1960.0016 (day / 365 is added to
//      the month fraction), so the 5-arcsecond step falls between 30 and 31 December.
//   2. The linear formula is another ayanamsa, about 1.45 degrees below the precessional
//      one (close to B. V. Raman's).
//   3. Y is a 32-bit real, rounded on assignment.
// Source: as the program has always computed it; the precessional formula follows the
// Indian Ephemeris (Lahiri) with the nutation in longitude of the mean node.
#include "horo/core/angles.h"
#include "horo/core/core.h"

namespace horo {

float decimal_year(std::int32_t day, std::int32_t month, std::int32_t year) {
    return static_cast<float>(year + (month - 1) / 12.0 + day / 365.0);
}

float ayanamsa_precession(std::int32_t day, std::int32_t month, std::int32_t year) {
    const float Y = decimal_year(day, month, year);
    const double years = static_cast<double>(Y) - 1900.0;
    const float node = norm360(259.1833 - 19.34142 * years);
    float A = 22.461967 + 0.013963302 * years - 17.0 * sind(node) / 3600.0;
    if (Y > 1960.0f) A = A - 5.0 / 3600.0;
    return A;
}

float ayanamsa_linear(std::int32_t day, std::int32_t month, std::int32_t year) {
    const float Y = decimal_year(day, month, year);
    return static_cast<float>(0.013981911 * Y - 5.551659);
}

}  // namespace horo
