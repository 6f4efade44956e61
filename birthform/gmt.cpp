#include "birthform/gmt.h"

namespace birthform {

namespace {
constexpr int kZoneHours = 5;      // IST is 5 hours 30 minutes ahead of GMT
constexpr int kZoneMinutes = 30;
constexpr int kMinutesPerHour = 60;
constexpr int kHoursPerDay = 24;

// The last day of the month before `month` (2 to 12).
int last_day_of_month_before(int month, int year) {
  switch (month) {
    case 3: return is_leap_year(year) ? 29 : 28;
    case 5: case 7: case 10: case 12: return 30;
    default: return 31;  // 2, 4, 6, 8, 9, 11
  }
}
}  // namespace

bool is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

Moment gmt_from_ist(const Moment& ist) {
  Moment gmt = ist;
  gmt.minute = ist.minute - kZoneMinutes;
  gmt.hour = ist.hour - kZoneHours;
  if (gmt.minute < 0) {
    gmt.minute += kMinutesPerHour;
    gmt.hour -= 1;
  }
  if (gmt.hour >= 0) return gmt;

  gmt.hour += kHoursPerDay;
  if (ist.day != 1) {
    gmt.day = ist.day - 1;
  } else if (ist.month == 1) {
    gmt.day = 31;
    gmt.month = 12;
    gmt.year = ist.year - 1;
  } else {
    gmt.day = last_day_of_month_before(ist.month, ist.year);
    gmt.month = ist.month - 1;
  }
  return gmt;
}

}  // namespace birthform
