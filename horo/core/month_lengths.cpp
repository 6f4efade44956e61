// month_lengths: days of each month, January first, with February 29 in a Gregorian leap
// year (divisible by 4 and not by 100, or divisible by 400).
#include "horo/core/core.h"

namespace horo {

Table<std::int32_t, 12> month_lengths(std::int32_t year) {
    Table<std::int32_t, 12> t{{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}};
    if ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0) t[2] = 29;
    return t;
}

}  // namespace horo
