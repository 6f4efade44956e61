// The proleptic Gregorian calendar as ephem and mkxyz1 need it: day numbers of dates and
// back, month lengths, and the universal time of a Julian day.
#pragma once

#include <optional>
#include <string>

namespace ephem {

struct CivilDate {
    int year, month, day;
};

// Days from 1970-01-01 of a date, and the date of a day number (H. Hinnant's algorithms,
// "chrono-Compatible Low-Level Date Algorithms"); any year of a 32-bit int.
long days_from_civil(long year, int month, int day);
CivilDate civil_from_days(long days);

bool is_leap_year(int year);
int days_in_month(int year, int month);  // month 1..12

// English month name, 1 "January" .. 12 "December".
const char* month_name(int month);

// "YYYY-MM-DDTHH:MM:SSZ" for a Julian day of universal time, rounded to the second; none
// outside the years 0000-9999.
std::optional<std::string> iso_time_of_julian_day(double jd);

}  // namespace ephem
