/*
 * Tests typed birth data against its ranges and collects a worded issue for each rule broken.
 * check_birth_data runs date, time, latitude and longitude in turn, each appending to the same
 * list, and a failure in one does not stop the others.
 */
#include "horo/input/check_birth_data.h"

#include <cstdlib>
#include <string>

namespace horo::input {

namespace {

constexpr const char* kMonthNames[] = {"January",   "February", "March",    "April",
                                       "May",       "June",     "July",     "August",
                                       "September", "October",  "November", "December"};

using Issues = std::vector<FieldIssue>;

void reject(Issues& out, const char* field, std::int32_t value, std::string reason) {
    out.push_back({field, std::to_string(value), std::to_string(value) + " " + reason});
}

// A count that must lie in 0..most: "is below 0 unit" or "is beyond most unit".
void check_count(Issues& out, const char* field, std::int32_t value, std::int32_t most,
                 const char* unit) {
    if (value < 0) reject(out, field, value, std::string("is below 0 ") + unit);
    if (value > most) reject(out, field, value, "is beyond " + std::to_string(most) + " " + unit);
}

void check_date(Issues& out, const TypedBirthData& t, YearSpan years) {
    // The month is tested first because both tables are indexed by it; with month 13 the day is
    // left alone. The tables differ in base: month_lengths is indexed by the month itself,
    // kMonthNames by month - 1.
    if (t.month < 1 || t.month > 12) {
        reject(out, "date", t.month, "is not a month (1-12)");
    } else if (t.day < 1 || t.day > month_lengths(t.year)[t.month]) {
        reject(out, "date", t.day,
               std::string("is not a day of ") + kMonthNames[t.month - 1] + " " +
                   std::to_string(t.year));
    }
    // Separate from the tests above, so 31 February 2010 under the years 1800-2000 gives two
    // issues.
    if (t.year < years.from || t.year > years.to)
        reject(out, "year", t.year,
               "is outside " + std::to_string(years.from) + "-" + std::to_string(years.to));
}

void check_time(Issues& out, const TypedBirthData& t) {
    const bool clock = t.time_form == 0, nazhi = t.time_form == 99;
    if (!clock && !nazhi) {
        out.push_back({"time", std::to_string(t.time_form),
                       "form " + std::to_string(t.time_form) +
                           " is neither 00 (Indian Standard Time) nor 99 (nazhi)"});
    }
    if (t.time_hours < 0)
        reject(out, "time", t.time_hours, nazhi ? "is below 0 nazhi" : "is below 0 hours");
    // An unknown form such as 55 has neither upper bound, as both flags are false; negative hours
    // and the minutes are still tested.
    if (clock && t.time_hours > 23) reject(out, "time", t.time_hours, "is beyond 23 hours");
    if (nazhi && t.time_hours > 60) reject(out, "time", t.time_hours, "is beyond 60 nazhi");
    check_count(out, "time", t.time_minutes, 59, nazhi ? "vinadi" : "minutes");
}

void check_position(Issues& out, const char* field, std::int32_t degrees, std::int32_t minutes,
                    std::int32_t most_degrees) {
    // Degrees and minutes are tested apart, so 66 degrees 59 minutes is within a limit of 66.
    // Comparing the magnitude gives both hemispheres the same limit.
    if (std::abs(static_cast<long>(degrees)) > most_degrees)
        reject(out, field, degrees, "is beyond " + std::to_string(most_degrees) + " degrees");
    check_count(out, field, minutes, 59, "minutes");
}

}  // namespace

std::vector<FieldIssue> check_birth_data(const TypedBirthData& typed, YearSpan years) {
    Issues out;
    check_date(out, typed, years);
    check_time(out, typed);
    check_position(out, "latitude", typed.lat_degrees, typed.lat_minutes, 66);
    check_position(out, "longitude", typed.long_degrees, typed.long_minutes, 179);
    return out;
}

}  // namespace horo::input
