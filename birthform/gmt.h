// Greenwich Mean Time from Indian Standard Time: GMT = IST - 5 hours 30 minutes.
#pragma once

namespace birthform {

struct Moment {
    int day;
    int month;
    int year;
    int hour;
    int minute;
    bool operator==(const Moment&) const = default;
};

// The Gregorian rule: divisible by 4 and not by 100, or divisible by 400.
bool is_leap_year(int year);
// The number of days of a month (1 to 12) of a Gregorian year.
int days_in_month(int month, int year);

// The GMT moment of an IST moment that has passed the checks (a day of its month, month
// 1-12, hour 0-23 or 24:00, minute 0-59).
//  1. The minutes go back 30 and the hours 5, borrowing an hour when the minutes fall
//     below zero.
//  2. Hours below zero go round to the day before: the day before the 1st is the last day
//     of the month before, and the day before 1 January is 31 December of the year before.
//  3. The last day of February follows the Gregorian rule (05:29 IST on 1 March 1900 is
//     23:59 GMT on 28 February 1900).
//  4. 24:00 IST is the end of the day: GMT 18:30 of the same date.
Moment gmt_from_ist(const Moment& ist);

}  // namespace birthform
