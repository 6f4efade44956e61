// The time stage: day number and weekday, sunrise and sunset (with the polar clamp), the
// two ayanamsas, Universal and local mean time, sidereal time, day part and hora; and the
// dialogue's own arithmetic (month lengths, range checks, signed positions, the nazhi
// conversion with the date moved both ways).
#include <gtest/gtest.h>

#include <cmath>

#include "common/angles.h"
#include "horo/core/angles.h"
#include "horo/core/core.h"
#include "tests/tolerances.h"

namespace horo {
namespace {

Table<std::int32_t, 3> date(std::int32_t d, std::int32_t m, std::int32_t y) {
    Table<std::int32_t, 3> t;
    t[1] = d;
    t[2] = m;
    t[3] = y;
    return t;
}

TEST(DayNumber, EpochAndWeekdays) {
    const DayNumber epoch = day_number(1, 1, 1900, 0.0f);
    EXPECT_NEAR(epoch.centuries, 0.5 / 36525, tol::core::kCenturies);
    EXPECT_EQ(epoch.weekday, 2);  // Monday

    struct Case {
        std::int32_t d, m, y, weekday;
    };
    const Case cases[] = {
        {15, 8, 1947, 6},  // Friday
        {1, 3, 2000, 4},   // Wednesday
        {29, 2, 2000, 3},  // Tuesday
        {1, 1, 1800, 4},   // Wednesday
        {31, 12, 2000, 1}, // Sunday
        {28, 2, 1900, 4},  // Wednesday (1900 is not a leap year)
        {1, 3, 1900, 5},   // Thursday
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.d << "." << c.m << "." << c.y);
        EXPECT_EQ(day_number(c.d, c.m, c.y, 0.0f).weekday, c.weekday);
    }
    // Consecutive days across the end of February in a leap and a common year (a float
    // step of T near 1 is 0.004 days).
    EXPECT_NEAR((day_number(1, 3, 2000, 0).centuries - day_number(28, 2, 2000, 0).centuries) * 36525,
                2.0, tol::core::kCenturyStepDays);
    EXPECT_NEAR((day_number(1, 3, 1900, 0).centuries - day_number(28, 2, 1900, 0).centuries) * 36525,
                1.0, tol::core::kCenturyStepDays);
    // J2000.0 is 2000 January 1.5 TT: 36525 days after 1900 January 0.5.
    EXPECT_NEAR(day_number(1, 1, 2000, 12.0f).centuries, 1.0, tol::core::kCenturiesFloatStep);
}

TEST(SunRiseSet, EquatorHasTwelveHourDays) {
    // At latitude 0 the semi-diurnal arc is 6 h for every declination.
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        const SunRiseSet s = sun_rise_set(15, month, 1950, 0.0f);
        EXPECT_NEAR(s.sunset - s.sunrise, 12.0, tol::core::kHours);
        // Noon differs from 12 h by the equation of time, at most about 17 minutes.
        EXPECT_LT(std::fabs((s.sunrise + s.sunset) / 2 - 12.0), 17.0 / 60);
    }
}

TEST(SunRiseSet, DeclinationAndEquationOfTime) {
    // Solstice and equinox declinations; equation of time of early November (+16 min:
    // the Sun transits early).
    EXPECT_NEAR(sun_rise_set(21, 6, 1950, 0.0f).declination, 23.44, tol::core::kSolsticeDeclinationDeg);
    EXPECT_NEAR(sun_rise_set(22, 12, 1950, 0.0f).declination, -23.44, tol::core::kSolsticeDeclinationDeg);
    EXPECT_NEAR(sun_rise_set(21, 3, 1950, 0.0f).declination, 0.0, tol::core::kEquinoxDeclinationDeg);
    const SunRiseSet nov = sun_rise_set(3, 11, 1950, 0.0f);
    EXPECT_NEAR(12.0 - (nov.sunrise + nov.sunset) / 2, 16.4 / 60, tol::core::kEquationOfTimeNovemberHours);
    // Madras (13 N) in mid August: sunrise about 5:50 LMT.
    const SunRiseSet madras = sun_rise_set(15, 8, 1947, 13.0833f);
    EXPECT_NEAR(madras.sunrise, 5.83, tol::core::kAlmanacSunriseHours);
}

TEST(SunRiseSet, MidnightSunAndPolarNightAreClamped) {
    // 66 59 is the highest latitude the dialogue accepts; beyond 66.56 the Sun neither sets
    // at the summer solstice nor rises at the winter one.
    const float lat = 66.0f + 59.0f / 60;
    struct Case {
        std::int32_t d, m;
        float latitude;
        bool midnight_sun;
    };
    const Case cases[] = {
        {21, 6, lat, true}, {22, 12, lat, false}, {22, 12, -lat, true}, {21, 6, -lat, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.d << "." << c.m << " lat " << c.latitude);
        const SunRiseSet s = sun_rise_set(c.d, c.m, 1950, c.latitude);
        ASSERT_TRUE(std::isfinite(s.sunrise) && std::isfinite(s.sunset));
        if (c.midnight_sun) {
            EXPECT_EQ(s.sunrise, 0.0f);
            EXPECT_EQ(s.sunset, 24.0f);
        } else {
            EXPECT_EQ(s.sunrise, s.sunset);
            EXPECT_NEAR(s.sunrise, 12.0, tol::core::kEquationOfTimeHours);
        }
        // Everything after sunrise stays finite: the time stage for a birth at 10:00 IST.
        const TimeStage ts = time_stage(date(c.d, c.m, 1950), 10.0f, c.latitude, 25.0f, 0,
                                        s.sunrise, s.sunset);
        EXPECT_TRUE(std::isfinite(ts.gulika));
        EXPECT_GE(ts.day_part, 1);
        EXPECT_LE(ts.day_part, 6);
        EXPECT_GE(ts.hora, 1);
        EXPECT_LE(ts.hora, 7);
    }
}

TEST(Ayanamsa, PrecessionalStepOnLastDayOf1959) {
    // 31 December 1959 has the decimal year 1960.0016: the 5" step falls before it.
    const double before = ayanamsa_precession(30, 12, 1959);
    const double after = ayanamsa_precession(31, 12, 1959);
    const double daily = 0.013963302 / 365;
    EXPECT_NEAR(before - after, 5.0 / 3600 - daily, tol::core::kAyanamsaDeg);
    EXPECT_NEAR(decimal_year(31, 12, 1959), 1960.0016, tol::core::kDecimalYear);
}

TEST(Ayanamsa, BothFormulas) {
    // 1 January 1900: 22.461967 + 0.013963302 / 365 - 17" sin(node).
    const double node = std::fmod(259.1833 - 19.34142 / 365 + 360, 360);
    EXPECT_NEAR(ayanamsa_precession(1, 1, 1900),
                22.461967 + 0.013963302 / 365 - 17.0 / 3600 * std::sin(node * suite::kRadPerDeg),
                tol::core::kAyanamsaDeg);
    EXPECT_NEAR(ayanamsa_linear(1, 1, 1900), 0.013981911 * (1900 + 1.0 / 365) - 5.551659,
                tol::core::kAngleDeg);
    // The linear ayanamsa is about 1.45 degrees below the precessional one.
    EXPECT_NEAR(ayanamsa_precession(15, 8, 1947) - ayanamsa_linear(15, 8, 1947), 1.45,
                tol::core::kAyanamsaDifferenceDeg);
}

TEST(TimeStage, EarlyMorningBirthGivesNegativeUniversalTime) {
    // 03:00 IST at 80 E: UT -2.5 h on the same date, LMT 2.8333 h.
    const SunRiseSet s = sun_rise_set(15, 8, 1947, 13.0f);
    const TimeStage ts = time_stage(date(15, 8, 1947), 3.0f, 13.0f, 80.0f, 0, s.sunrise, s.sunset);
    EXPECT_NEAR(ts.universal_time, -2.5, tol::core::kHours);
    EXPECT_NEAR(ts.local_mean_time, -2.5 + 80.0 / 15, tol::core::kHours);
    EXPECT_NEAR(ts.birth_centuries, day_number(15, 8, 1947, 0).centuries - 2.5 / 24 / 36525,
                tol::core::kCenturiesFloatStep);
    EXPECT_EQ(ts.weekday, 6);
    // Far west: the local mean time is brought up into 0..24.
    const TimeStage west = time_stage(date(15, 8, 1947), 3.0f, 13.0f, -100.0f, 0, s.sunrise, s.sunset);
    EXPECT_NEAR(west.local_mean_time, -2.5 - 100.0 / 15 + 24, tol::core::kHours);
    // Night birth before sunrise: day part 4..6 and hora counted from the sunrise before.
    EXPECT_GE(ts.day_part, 4);
    EXPECT_LE(ts.day_part, 6);
    EXPECT_NEAR(ts.day_count, ts.birth_centuries * 36525 + 26543, tol::core::kDayCountDays);
}

TEST(TimeStage, OfTypedDataConvertsThePositionAndTheNazhiTime) {
    // 50 nazhi after sunrise at 72 30 E on 31 December 1950 passes midnight: the date, the
    // header's hours and minutes and every value after them are those of 1 January 1951.
    BirthData p;
    p.typed = {31, 12, 1950, 50, 0, 99, -12, 30, 72, 30};
    p.trace_switch = 1;
    p.ayanamsa_choice = 3;
    const TimeResults r = time_stage(p);
    EXPECT_EQ(r.latitude, -12.5f);
    EXPECT_EQ(r.longitude, 72.5f);
    const SunRiseSet sun = sun_rise_set(31, 12, 1950, -12.5f);
    EXPECT_EQ(r.sunrise, sun.sunrise);
    EXPECT_EQ(r.sunset, sun.sunset);
    EXPECT_EQ(r.sun_declination, sun.declination);
    Table<std::int32_t, 3> d = date(31, 12, 1950);
    const float ist = nazhi_to_ist(50, 0, 72.5f, sun.sunrise, d);
    EXPECT_EQ(r.birth_time, ist);
    EXPECT_EQ(r.birth_date[1], 1);
    EXPECT_EQ(r.birth_date[2], 1);
    EXPECT_EQ(r.birth_date[3], 1951);
    EXPECT_EQ(r.time_hours, to_deg_min(ist).whole);
    EXPECT_EQ(r.time_minutes, to_deg_min(ist).minutes);
    EXPECT_EQ(r.trace_switch, 1);
    const TimeStage ts = time_stage(d, ist, -12.5f, 72.5f, 3, sun.sunrise, sun.sunset);
    EXPECT_EQ(r.stage.ayanamsa, ts.ayanamsa);
    EXPECT_EQ(r.stage.ayanamsa, ayanamsa_linear(1, 1, 1951));
    EXPECT_EQ(r.stage.birth_centuries, ts.birth_centuries);
    EXPECT_EQ(r.stage.ascendant, ts.ascendant);
    EXPECT_EQ(r.stage.weekday, 2);  // 1 January 1951 was a Monday

    // A clock time keeps the typed date, hours and minutes.
    p.typed = {15, 8, 1947, 10, 30, 0, 13, 5, 80, 17};
    const TimeResults clock = time_stage(p);
    EXPECT_EQ(clock.birth_date[1], 15);
    EXPECT_EQ(clock.time_hours, 10);
    EXPECT_EQ(clock.time_minutes, 30);
    EXPECT_EQ(clock.birth_time, 10.5f);
}

TEST(SiderealTime, GreenwichAtEpochAndDailyGain) {
    // 0 h UT of 1 January 1900 at Greenwich.
    const float T = day_number(1, 1, 1900, 0).centuries;
    // Newcomb: 18h 38m 45.836s at 1900 January 0.5, plus 12 solar hours = 6.67892 h.
    EXPECT_NEAR(sidereal_time_of(T, 0.0f, 0.0f), 6.67892, tol::core::kSiderealHours);
    // One solar hour is 1.0027379 sidereal hours; east longitude adds longitude / 15.
    const double t0 = sidereal_time_of(T, 5.0f, 0.0f);
    EXPECT_NEAR(sidereal_time_of(T, 6.0f, 0.0f) - t0, 1.0027379, tol::core::kHours);
    EXPECT_NEAR(sidereal_time_of(T, 5.0f, 30.0f) - t0, 2.0, tol::core::kHours);
    // A negative Universal Time wraps into 0..24.
    const float neg = sidereal_time_of(T, -7.0f, 0.0f);
    EXPECT_GE(neg, 0.0f);
    EXPECT_LT(neg, 24.0f);
}

TEST(DayPartAndHora, ThirdsOfDayAndNight) {
    struct Case {
        float lmt, rise, set;
        std::int32_t weekday, day_part, hora;
    };
    const Case cases[] = {
        {6.0f, 6.0f, 18.0f, 1, 1, 1},    // at sunrise on a Sunday: first hour, the Sun's
        {10.5f, 6.0f, 18.0f, 1, 2, 5},   // 4.5 h after sunrise
        {17.9f, 6.0f, 18.0f, 2, 3, 1},   // Monday: whole(24 + 11.9 + 1) = 36 -> 1
        {18.0f, 6.0f, 18.0f, 1, 4, 6},   // at sunset the night begins
        {2.0f, 6.0f, 18.0f, 7, 6, 4},    // after midnight: t = 26, last third of the night
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lmt << " weekday " << c.weekday);
        const DayPartHora dh = day_part_and_hora(c.lmt, c.rise, c.set, c.weekday);
        EXPECT_EQ(dh.day_part, c.day_part);
        EXPECT_EQ(dh.hora, c.hora);
    }
}

TEST(BirthData, RangeChecksInOrder) {
    auto base = [] {
        TypedBirthData t;
        t.day = 15, t.month = 8, t.year = 1947, t.time_hours = 12, t.time_minutes = 30;
        t.time_form = 0, t.lat_degrees = 13, t.lat_minutes = 5, t.long_degrees = 80,
        t.long_minutes = 17;
        return t;
    };
    struct Case {
        const char* what;
        void (*edit)(TypedBirthData&);
        bool accepted;
    };
    const Case cases[] = {
        {"as typed", [](TypedBirthData&) {}, true},
        {"29.2.1900", [](TypedBirthData& t) { t.day = 29, t.month = 2, t.year = 1900; }, false},
        {"29.2.2000", [](TypedBirthData& t) { t.day = 29, t.month = 2, t.year = 2000; }, true},
        {"month 13", [](TypedBirthData& t) { t.month = 13; }, false},
        {"month 0 (before indexing)", [](TypedBirthData& t) { t.month = 0, t.day = 40; }, false},
        {"31 April", [](TypedBirthData& t) { t.day = 31, t.month = 4; }, false},
        {"day 0", [](TypedBirthData& t) { t.day = 0; }, false},
        {"1799", [](TypedBirthData& t) { t.year = 1799; }, false},
        {"2001", [](TypedBirthData& t) { t.year = 2001; }, false},
        {"1800", [](TypedBirthData& t) { t.year = 1800; }, true},
        {"2400", [](TypedBirthData& t) { t.time_hours = 24, t.time_minutes = 0; }, false},
        {"2359", [](TypedBirthData& t) { t.time_hours = 23, t.time_minutes = 59; }, true},
        {"minutes 60", [](TypedBirthData& t) { t.time_minutes = 60; }, false},
        {"hours -1", [](TypedBirthData& t) { t.time_hours = -1; }, false},
        {"nazhi 60", [](TypedBirthData& t) { t.time_hours = 60, t.time_form = 99; }, true},
        {"nazhi 61 (checked later)", [](TypedBirthData& t) { t.time_hours = 61, t.time_form = 99; }, true},
        {"form 55", [](TypedBirthData& t) { t.time_form = 55; }, false},
        {"latitude 67", [](TypedBirthData& t) { t.lat_degrees = 67, t.lat_minutes = 0; }, false},
        {"latitude 66 59", [](TypedBirthData& t) { t.lat_degrees = 66, t.lat_minutes = 59; }, true},
        {"latitude -66", [](TypedBirthData& t) { t.lat_degrees = -66; }, true},
        {"longitude -180", [](TypedBirthData& t) { t.long_degrees = -180; }, false},
        {"longitude 179 59", [](TypedBirthData& t) { t.long_degrees = 179, t.long_minutes = 59; }, true},
        {"latitude minutes -1", [](TypedBirthData& t) { t.lat_minutes = -1; }, false},
        {"longitude minutes 60", [](TypedBirthData& t) { t.long_minutes = 60; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TypedBirthData t = base();
        c.edit(t);
        EXPECT_EQ(birth_data_in_range(t), c.accepted);
    }
}

TEST(BirthData, SignedDegreesCarryTheSignOnTheDegrees) {
    EXPECT_NEAR(signed_degrees(-12, 30), -12.5, tol::core::kDegreesFromMinutes);
    EXPECT_NEAR(signed_degrees(0, 30), 0.5, tol::core::kDegreesFromMinutes); // "-000" reads as 0: the sign is lost
    EXPECT_NEAR(signed_degrees(12, 30), 12.5, tol::core::kDegreesFromMinutes);
    EXPECT_NEAR(signed_degrees(-179, 59), -(179 + 59.0 / 60), tol::core::kDegreesFromMinutes);
}

TEST(NazhiToIst, MovesTheDateBothWays) {
    struct Case {
        const char* what;
        std::int32_t nazhi, vinadi;
        float longitude, sunrise;
        Table<std::int32_t, 3> date, want_date;
        double want_time;
    };
    const Case cases[] = {
        // Madras, 20 nazhi after a 6:00 sunrise: 8 h later, corrected to the zone meridian.
        {"same day", 20, 0, 80.25f, 6.0f, date(15, 8, 1947), date(15, 8, 1947),
         6.0 + 8.0 + (82.5 - 80.25) / 15},
        {"passes midnight on 31 December", 50, 0, 72.5f, 6.5f, date(31, 12, 1950),
         date(1, 1, 1951), 6.5 + 20 + 10.0 / 15 - 24},
        {"end of a leap February", 55, 30, 77.0f, 6.3f, date(29, 2, 1960), date(1, 3, 1960),
         6.3 + 22.2 + 5.5 / 15 - 24},
        {"end of a common February", 55, 0, 77.0f, 6.3f, date(28, 2, 1961), date(1, 3, 1961),
         6.3 + 22 + 5.5 / 15 - 24},
        {"far west after a polar night's sunrise passes midnight twice", 60, 0, -170.0f, 12.0f,
         date(30, 4, 1970), date(2, 5, 1970), 12.0 + 24 + 252.5 / 15 - 48},
        {"far east before midnight: back to 31 December", 0, 30, 175.0f, 5.5f,
         date(1, 1, 1990), date(31, 12, 1989), 5.5 + 0.2 - 92.5 / 15 + 24},
        {"far east: 1 March back to 29 February", 0, 0, 170.0f, 5.5f, date(1, 3, 1996),
         date(29, 2, 1996), 5.5 - 87.5 / 15 + 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Table<std::int32_t, 3> d = c.date;
        const float t = nazhi_to_ist(c.nazhi, c.vinadi, c.longitude, c.sunrise, d);
        EXPECT_NEAR(t, c.want_time, tol::core::kHours);
        EXPECT_GE(t, 0.0f);
        EXPECT_LT(t, 24.0f);
        EXPECT_EQ(d[1], c.want_date[1]);
        EXPECT_EQ(d[2], c.want_date[2]);
        EXPECT_EQ(d[3], c.want_date[3]);
    }
}

}  // namespace
}  // namespace horo
