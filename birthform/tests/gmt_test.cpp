// GMT from IST, with the roll-back over days, months, years and the Gregorian February.
#include <gtest/gtest.h>

#include "birthform/gmt.h"

namespace birthform {
namespace {

// The moments are filled by position: day, month, year, hour, minute.
struct Case {
    const char* what;
    Moment ist;
    Moment gmt;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case; a
// failing parameter is then shown by its description.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

class GmtTest : public ::testing::TestWithParam<Case> {};

TEST_P(GmtTest, FromIst) {
    EXPECT_EQ(gmt_from_ist(GetParam().ist), GetParam().gmt);
}

// For 05:29 the minutes give 29 - 30 = -1, so 59 with an hour borrowed, and 4 - 5 = -1 becomes 23
// on the day before. For 24:00 the borrow leaves 23, and 23 - 5 = 18 stays on the same date.
INSTANTIATE_TEST_SUITE_P(
    Moments, GmtTest,
    ::testing::Values(
        Case{"05:30 is midnight GMT", {1, 3, 1992, 5, 30}, {1, 3, 1992, 0, 0}},
        Case{"05:29 on 1 March of a leap year", {1, 3, 1992, 5, 29}, {29, 2, 1992, 23, 59}},
        Case{"1900 is no leap year (Gregorian)", {1, 3, 1900, 5, 29}, {28, 2, 1900, 23, 59}},
        Case{"2000 is a leap year", {1, 3, 2000, 5, 29}, {29, 2, 2000, 23, 59}},
        Case{"2100 is no leap year", {1, 3, 2100, 0, 0}, {28, 2, 2100, 18, 30}},
        Case{"1991 is no leap year", {1, 3, 1991, 1, 0}, {28, 2, 1991, 19, 30}},
        Case{"New Year's day", {1, 1, 1990, 2, 0}, {31, 12, 1989, 20, 30}},
        Case{"24:00 is the end of the same day", {15, 8, 1947, 24, 0}, {15, 8, 1947, 18, 30}},
        Case{"minutes borrow an hour", {15, 8, 1947, 10, 15}, {15, 8, 1947, 4, 45}},
        Case{"mid-month day before", {15, 8, 1947, 0, 0}, {14, 8, 1947, 18, 30}},
        Case{"after a 30-day month", {1, 5, 2001, 3, 0}, {30, 4, 2001, 21, 30}},
        Case{"after a 31-day month", {1, 8, 2001, 3, 0}, {31, 7, 2001, 21, 30}},
        Case{"after January", {1, 2, 2001, 3, 0}, {31, 1, 2001, 21, 30}},
        Case{"after November", {1, 12, 2001, 3, 0}, {30, 11, 2001, 21, 30}},
        Case{"first Gregorian year", {1, 1, 1582, 0, 0}, {31, 12, 1581, 18, 30}}));

TEST(LeapYear, GregorianRule) {
    for (int y : {1600, 1992, 2000, 2024, 2400}) EXPECT_TRUE(is_leap_year(y)) << y;
    // 1991 fails on 4; the other four are divisible by 100 but not by 400.
    for (int y : {1700, 1800, 1900, 1991, 2100}) EXPECT_FALSE(is_leap_year(y)) << y;
}

}  // namespace
}  // namespace birthform
