/*
 * Turns an IST moment into GMT by taking off 5 hours 30 minutes and borrowing from the hour, day,
 * month and year as needed, with the calendar rules for month lengths.
 */
#include "birthform/gmt.h"

namespace birthform {

namespace {
constexpr int kZoneHours = 5;  // IST is 5 hours 30 minutes ahead of GMT
constexpr int kZoneMinutes = 30;
constexpr int kMinutesPerHour = 60;
constexpr int kHoursPerDay = 24;
}  // namespace

bool is_leap_year(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int days_in_month(int month, int year) {
    switch (month) {
        case 2:
            return is_leap_year(year) ? 29 : 28;
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        default:
            return 31;  // 1, 3, 5, 7, 8, 10, 12
    }
}

Moment gmt_from_ist(const Moment& ist) {
    Moment gmt = ist;
    gmt.minute = ist.minute - kZoneMinutes;
    gmt.hour = ist.hour - kZoneHours;
    if (gmt.minute < 0) {
        gmt.minute += kMinutesPerHour;
        gmt.hour -= 1;
    }
    // An IST time of 24:00 becomes 18:30 of the same day, so no day is borrowed.
    if (gmt.hour >= 0) return gmt;

    gmt.hour += kHoursPerDay;
    if (ist.day != 1) {
        gmt.day = ist.day - 1;
    } else if (ist.month == 1) {
        gmt.day = 31;
        gmt.month = 12;
        gmt.year = ist.year - 1;
    } else {
        // For example, 00:10 on 1 March 2000 becomes 18:40 on 29 February.
        gmt.day = days_in_month(ist.month - 1, ist.year);
        gmt.month = ist.month - 1;
    }
    return gmt;
}

}  // namespace birthform
