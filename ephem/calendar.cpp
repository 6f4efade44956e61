// The calendar routines of calendar.h. A Julian day counts days from noon of 4713 BC
// January 1 (Julian calendar); 1970-01-01 00:00 UT is JD 2440587.5.
#include "ephem/calendar.h"

#include <cmath>
#include <cstdio>

namespace ephem {

namespace {
constexpr double kJdOf1970 = 2440587.5;
constexpr long kSecondsPerDay = 86400;
// Days from 1970 of 0000-01-01 and of 10000-01-01: the span an ISO year of four digits holds.
constexpr double kFirstDay = -719528, kEndDay = 2932897;
}  // namespace

long days_from_civil(long y, int m, int d) {
    // The year is counted from March, so January and February belong to the year before and a leap
    // day falls at the year's end.
    y -= m <= 2;
    // Division truncates toward zero; the shift by 399 makes it round down, so year -1 lies in era
    // -1 with yoe 399.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day number of 1970-01-01 counted from 0000-03-01: era 4 gives 584388 and doe
    // is 135080, which together leave 0.
    return era * 146097 + doe - 719468;
}

CivilDate civil_from_days(long z) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    // Takes out the leap days before dividing by 365, which keeps the last day of an era, 146096,
    // in year 399 rather than 400.
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    CivilDate c{};
    c.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts months from March as 0, so 9 is December and 10 is January, which belongs to the
    // next civil year.
    c.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    c.year = static_cast<int>(yoe + era * 400 + (c.month <= 2));
    return c;
}

bool is_leap_year(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int days_in_month(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && is_leap_year(y) ? 29 : days[m - 1];
}

const char* month_name(int m) {
    static constexpr const char* names[] = {"January",   "February", "March",    "April",
                                            "May",       "June",     "July",     "August",
                                            "September", "October",  "November", "December"};
    return names[m - 1];
}

std::optional<std::string> iso_time_of_julian_day(double jd) {
    const double days = jd - kJdOf1970;
    // Written as a negation so that a NaN, which fails both comparisons, also returns nothing.
    if (!(days >= kFirstDay && days < kEndDay)) return std::nullopt;
    // Rounding the whole count before splitting it lets 23:59:59.6 carry into the next day instead
    // of showing 60 seconds.
    const long seconds = std::lround(days * kSecondsPerDay);
    // Rounds down for instants before 1970: -1 second gives day -1 and in_day 86399, that is
    // 23:59:59 on 1969-12-31.
    const long day = (seconds >= 0 ? seconds : seconds - (kSecondsPerDay - 1)) / kSecondsPerDay;
    const int in_day = static_cast<int>(seconds - day * kSecondsPerDay);
    const CivilDate c = civil_from_days(day);
    if (c.year > 9999) return std::nullopt;  // rounded up into 10000
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", c.year, c.month, c.day,
                  in_day / 3600, in_day / 60 % 60, in_day % 60);
    return text;
}

}  // namespace ephem
