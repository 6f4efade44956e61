// day_number: Julian centuries from 1900 January 0.5 and the weekday of a Gregorian date.
//
//   day, month, year   civil date (year with four digits)
//   hour               hours after 0 h of the date
//   returns            centuries = (n + hour / 24 - 694025.5) / 36525, n the day number
//                      whole(365.25 y) + whole(30.6 (m + 1)) + day + b, with January and
//                      February counted as months 13 and 14 of the year before;
//                      weekday 1 Sunday .. 7 Saturday by Zeller's congruence
//
// Notes
//   1. b = 2 + a / 4 - a (a the century, integer division) is the Gregorian correction;
//      it is 0 before 15 October 1582, which accepted dates never reach.
//   2. 1 January 1900 at 0 h gives 0.5 / 36525 centuries and a Monday.
//   3. n is kept as an integer and the sum evaluated in double, so the centuries lose
//      nothing before the one rounding to a 32-bit real.
// Source: Meeus, Astronomical Formulae for Calculators, ch. 3 (Julian day); Zeller.
#include "horo/core/angles.h"
#include "horo/core/core.h"

namespace horo {

DayNumber day_number(std::int32_t day, std::int32_t month, std::int32_t year, float hour) {
    std::int32_t y = year;
    std::int32_t m = month;
    if (month <= 2) {
        m = month + 12;
        y = year - 1;
    }
    const std::int32_t a = y / 100;
    std::int32_t b = 2 + a / 4 - a;
    if (year < 1582 || (year == 1582 && (month < 10 || (month == 10 && day < 15)))) b = 0;

    const std::int32_t s = 13 * (m + 1) / 5 + day + y + y / 4 + a / 4 - a - 1;
    const std::int32_t weekday = s % 7 + 1;

    const double n = whole(365.25 * y) + whole(30.6 * (m + 1)) + day + b;
    const float centuries = static_cast<float>((n + hour / 24.0 - 694025.5) / 36525.0);
    return {centuries, weekday};
}

}  // namespace horo
