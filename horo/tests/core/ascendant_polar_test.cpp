// The ascendant from 60 degrees to the highest accepted latitude, 66 deg 59 min, north and
// south, against the Swiss Ephemeris (swetest, tropical, Moshier's ephemeris built in).
//
// Within the polar circles (beyond 90 degrees less the obliquity, about 66 deg 34 min) the
// ascendant formula has two solutions, the points where the ecliptic meets the horizon;
// the rising one is on the eastern horizon. Near the circles the ecliptic runs close to the
// horizon for part of the day, and the ascendant then magnifies the small errors of the
// mean sidereal time and obliquity it is given (they leave out the nutation): by about
// 1 / r, r = hypot(cos R, tan(lat) sin(obl) + cos(obl) sin R). The bound is therefore the
// angles' usual 0.04 degrees or kInputDeg / r, whichever is larger. Where the rising point
// is about to change ends (the ecliptic passing through the north and south points of the
// horizon), the input errors can put the jump a moment early or late: there only the axis
// is compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "horo/core/core.h"
#include "horo/tests/core/swetest_reference.h"

namespace horo {
namespace {

constexpr double kAnglesDeg = 0.04;  // as for every ascendant and midheaven
// The combined error of the mean sidereal time (up to 0.0066 degrees of right ascension
// from swetest's apparent one) and the mean obliquity (0.0027 degrees), as it reaches the
// ascendant times r; the largest over 28,000 random births from 60 to 67 degrees was
// 0.0073.
constexpr double kInputDeg = 0.012;
// |cos(obl) + tan(lat) sin(obl) sin R| below this: the input errors can move the point to
// the other end of the axis (they change that sum by at most about 2.5e-4).
constexpr double kNearJump = 1e-3;

constexpr double kRadPerDeg = 3.14159265358979323846 / 180;

struct Birth {
    int day, month, year, hours, minutes;
    int lat_degrees, lat_minutes, long_degrees, long_minutes;
};

struct Outcome {
    double err = 0;    // degrees, against swetest
    double bound = 0;  // degrees
    bool near_jump = false;
};

Outcome check(const Birth& b) {
    SCOPED_TRACE(testing::Message()
                 << b.day << "." << b.month << "." << b.year << " " << b.hours << ":" << b.minutes
                 << " lat " << b.lat_degrees << " " << b.lat_minutes << " long " << b.long_degrees
                 << " " << b.long_minutes);
    const float lat = signed_degrees(b.lat_degrees, b.lat_minutes);
    const float lon = signed_degrees(b.long_degrees, b.long_minutes);
    const SunRiseSet sun = sun_rise_set(b.day, b.month, b.year, lat);
    Table<std::int32_t, 3> date;
    date[1] = b.day, date[2] = b.month, date[3] = b.year;
    const float birth_time = static_cast<float>(b.hours + b.minutes / 60.0);
    const TimeStage ts = time_stage(date, birth_time, lat, lon, 0, sun.sunrise, sun.sunset);

    swetest::Query q;
    q.jd_ut = swetest::julian_day_0h(b.day, b.month, b.year) + (birth_time - 5.5) / 24.0;
    q.longitude_deg = lon;
    q.latitude_deg = lat;
    const swetest::Rows ref = swetest::query(q);
    EXPECT_TRUE(ref.count("Ascendant")) << swetest::command(q);
    if (!ref.count("Ascendant")) return {};

    const double R = 15.0 * ts.sidereal_time * kRadPerDeg, e = ts.obliquity * kRadPerDeg;
    const double t = std::tan(lat * kRadPerDeg);
    const double r = std::hypot(std::cos(R), t * std::sin(e) + std::cos(e) * std::sin(R));
    Outcome o;
    o.near_jump = std::fabs(std::cos(e) + t * std::sin(e) * std::sin(R)) < kNearJump;
    o.bound = std::max(kAnglesDeg, kInputDeg / r);
    double d = swetest::angle_diff_deg(ts.ascendant, ref.at("Ascendant")[0]);
    if (o.near_jump) d = swetest::angle_diff_deg(2 * d, 0) / 2;  // the axis only
    o.err = std::fabs(d);
    EXPECT_LE(o.err, o.bound) << "ascendant ours " << ts.ascendant << " swetest "
                              << ref.at("Ascendant")[0] << " r " << r << "\n"
                              << swetest::command(q);
    return o;
}

class AscendantNearThePolarCircles : public testing::Test {
protected:
    void SetUp() override {
        if (!swetest::available())
            GTEST_SKIP() << "swetest not on PATH (scripts/setup.sh installs it)";
    }
};

// Births whose ascendant came out as the setting point, 180 degrees off: the one of the
// report, and three of 10,000 generated births over every accepted latitude.
TEST_F(AscendantNearThePolarCircles, RisingPointWhereTheFormulaGaveTheSettingOne) {
    const Birth births[] = {
        {15, 12, 1991, 5, 1, -66, 41, 17, 9},
        {19, 5, 1929, 15, 17, -66, 59, 67, 9},
        {13, 12, 1900, 1, 30, 66, 57, -106, 9},
        {2, 3, 1900, 16, 5, 66, 53, -53, 18},
    };
    for (const Birth& b : births) {
        const Outcome o = check(b);
        EXPECT_FALSE(o.near_jump);
    }
}

struct BandFigures {
    int births = 0, over_angles_bound = 0, near_jump = 0;
    double largest = 0;
};

void print_band(const char* what, const BandFigures& f) {
    std::printf("  %-22s births %3d  largest %.4f  over 0.04: %2d  near the jump: %d\n", what,
                f.births, f.largest, f.over_angles_bound, f.near_jump);
}

// Random births in half-degree bands of latitude from 60 to 67 degrees, both hemispheres:
// dates over 1800-2000, all hours and longitudes.
TEST_F(AscendantNearThePolarCircles, RandomBirthsFrom60To67Degrees) {
    unsigned seed = 20261018u;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<unsigned>(n));
    };
    std::printf("reference: swetest %s, -emos, tropical, UT = IST - 5.5 h\n",
                swetest::version().c_str());
    for (int band = 0; band < 14; ++band) {
        BandFigures f;
        for (int i = 0; i < 16; ++i) {
            Birth b;
            b.year = 1800 + next(201), b.month = 1 + next(12), b.day = 1 + next(28);
            b.hours = next(24), b.minutes = next(60);
            b.lat_degrees = (60 + band / 2) * (i % 2 ? -1 : 1);
            b.lat_minutes = (band % 2) * 30 + next(30);
            b.long_degrees = -179 + next(359), b.long_minutes = next(60);
            const Outcome o = check(b);
            ++f.births;
            f.largest = std::max(f.largest, o.err);
            f.over_angles_bound += o.err > kAnglesDeg;
            f.near_jump += o.near_jump;
        }
        char what[40];
        std::snprintf(what, sizeof what, "%d deg %02d-%02d min", 60 + band / 2, (band % 2) * 30,
                      (band % 2) * 30 + 29);
        print_band(what, f);
    }
}

// A whole day in steps of 12 minutes at the highest latitudes, where the rising point
// changes ends twice a day; both hemispheres, at a solstice and an equinox.
TEST_F(AscendantNearThePolarCircles, WholeDaysAtTheHighestLatitudes) {
    struct Place {
        int lat_degrees, lat_minutes, long_degrees, long_minutes, day, month, year;
    };
    const Place places[] = {
        {66, 40, 25, 44, 21, 6, 1950},
        {66, 59, -18, 5, 21, 12, 1999},
        {-66, 50, 110, 32, 21, 3, 1820},
        {-66, 59, 17, 9, 15, 12, 1991},
    };
    for (const Place& p : places) {
        BandFigures f;
        for (int minute = 0; minute < 24 * 60; minute += 12) {
            const Outcome o = check({p.day, p.month, p.year, minute / 60, minute % 60,
                                     p.lat_degrees, p.lat_minutes, p.long_degrees, p.long_minutes});
            ++f.births;
            f.largest = std::max(f.largest, o.err);
            f.over_angles_bound += o.err > kAnglesDeg;
            f.near_jump += o.near_jump;
        }
        char what[40];
        std::snprintf(what, sizeof what, "%d deg %02d min, %d.%d.%d", p.lat_degrees, p.lat_minutes,
                      p.day, p.month, p.year);
        print_band(what, f);
    }
}

}  // namespace
}  // namespace horo
