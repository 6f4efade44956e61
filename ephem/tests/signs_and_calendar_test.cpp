// The pieces of the printed outputs: a longitude as sign, degrees, minutes and seconds, and
// the universal time of a Julian day.
#include <gtest/gtest.h>

#include <string>

#include "ephem/calendar.h"
#include "ephem/ephemeris_table.h"

namespace {

TEST(SignPosition, RoundedFirstThenSplit) {
    struct Case {
        double arcsec;
        int sign, deg, min, tenths;
    } cases[] = {
        {0, 0, 0, 0, 0},
        {107999.96, 1, 0, 0, 0},  // 29 59 59.96 rounds into the next sign
        {107999.94, 0, 29, 59, 599},
        {-10, 11, 29, 59, 500},           // 10" below 0 (a planet's longitude may be)
        {1296000 + 20.25, 0, 0, 0, 203},  // beyond the circle by the aberration
        {1295999.97, 0, 0, 0, 0},
        {508000.5, 4, 21, 6, 405},  // Leo 21 06 40.5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arcsec);
        const ephem::SignPosition p = ephem::sign_position(c.arcsec);
        EXPECT_EQ(p.sign, c.sign);
        EXPECT_EQ(p.deg, c.deg);
        EXPECT_EQ(p.min, c.min);
        EXPECT_EQ(p.tenths, c.tenths);
    }
}

TEST(Calendar, UniversalTimeOfAJulianDay) {
    struct Case {
        double jd;
        const char* want;  // nullptr: none
    } cases[] = {
        {2440587.5, "1970-01-01T00:00:00Z"},
        {2451545.0, "2000-01-01T12:00:00Z"},
        {2415020.0, "1899-12-31T12:00:00Z"},  // the epoch of T
        {2305447.5, "1600-01-01T00:00:00Z"},
        {2440587.5 - 0.4 / 86400, "1970-01-01T00:00:00Z"},  // rounded to the second
        {2440587.5 - 0.6 / 86400, "1969-12-31T23:59:59Z"},
        {1721059.5, "0000-01-01T00:00:00Z"},
        {1721059.5 - 1, nullptr},  // before the year 0000
        {5373484.5, nullptr},      // 10000-01-01
        {1e300, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jd);
        const auto got = ephem::iso_time_of_julian_day(c.jd);
        EXPECT_EQ(got.has_value(), c.want != nullptr);
        if (got && c.want) {
            EXPECT_EQ(*got, c.want);
        }
    }
}

TEST(Calendar, DayNumbersBothWays) {
    struct Case {
        int y, m, d;
        long days;
    } cases[] = {{1970, 1, 1, 0},    {2000, 2, 29, 11016},   {1600, 1, 1, -135140},
                 {0, 1, 1, -719528}, {10000, 1, 1, 2932897}, {1947, 8, 15, -8175}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d));
        EXPECT_EQ(ephem::days_from_civil(c.y, c.m, c.d), c.days);
        const ephem::CivilDate back = ephem::civil_from_days(c.days);
        EXPECT_EQ(back.year, c.y);
        EXPECT_EQ(back.month, c.m);
        EXPECT_EQ(back.day, c.d);
    }
    EXPECT_EQ(ephem::days_in_month(1900, 2), 28);
    EXPECT_EQ(ephem::days_in_month(2000, 2), 29);
    EXPECT_EQ(ephem::days_in_month(1947, 4), 30);
}

}  // namespace
