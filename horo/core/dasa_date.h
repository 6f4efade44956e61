// dasa_date: a fractional year (year plus fraction) as a date of the dasa table, with
// every month a twelfth of a year and February always 28 days.
//
//   fractional_year  e, years
//   returns          day, month, year = whole(e), and the year as the sheet's bhukti
//                    columns print it (its last two digits from 100 on: 2003 as 3)
//
// f = (e - year) x 12; month = whole(f + 1); day = whole((f - month + 1) x days of the
// month).
//
// Notes
//   1. A day that works out as 0 (a date on a month's boundary) is day 1 of the month.
//   2. The month is held to 1..12 against a rounding at the year's end.
//   3. Inline: dasas_of converts some seventy dates for every person.
#pragma once

#include "horo/chart/chart.h"
#include "horo/core/angles.h"

namespace horo {

// Days of the months of the dasa table; February always 28.
inline constexpr Table<std::int32_t, 12> dasa_month_days{
    {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}};

inline DasaDate dasa_date(float fractional_year) {
    const float e = fractional_year;
    DasaDate out;
    out.year = whole_i32(e);
    const float f = static_cast<float>((double{e} - out.year) * 12.0);
    out.sheet_year = out.year >= 100 ? out.year % 100 : out.year;
    std::int32_t month = whole_i32(double{f} + 1.0);
    if (month < 1) month = 1;  // note 2
    if (month > 12) month = 12;
    std::int32_t day = whole_i32((double{f} - month + 1.0) * dasa_month_days[month]);
    if (day <= 0) day = 1;  // note 1
    out.day = day;
    out.month = month;
    return out;
}

}  // namespace horo
