// The lunar and planetary theories on ephem_block, without files.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "common/angles.h"
#include "ephem/arithmetic_fault.h"
#include "ephem/ephem.h"
#include "ephem/tests/ephem_fixture.h"
#include "ephem/tests/ephem_tolerances.h"

namespace {

using ephem::ephem_block;
using suite::kPi;

TEST(Reduce, IntoTheCircleWithTruncation) {
    struct Case {
        double x, circle, want;
    } cases[] = {{0, 1296000, 0},       {1296000, 1296000, 0},        {-1, 1296000, 1295999},
                 {2592001, 1296000, 1}, {-2592001, 1296000, 1295999}, {725, 360, 5},
                 {-0.5, 360, 359.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x));
        EXPECT_EQ(ephem::reduce(c.x, c.circle), c.want);
    }
    EXPECT_THROW(ephem::reduce(5, 0), ephem::ArithmeticFault);
    EXPECT_THROW(ephem::reduce(INFINITY, 1296000), ephem::ArithmeticFault);
}

TEST(QuadrantAngle, OldRulesWithTheMends) {
    const double deg = 0.01745329252;  // the routine's pi/180
    struct Case {
        double y, x, want_deg;
    } cases[] = {
        {1, 1, 45},   {1, -1, 135}, {-1, -1, 225},
        {-1, 1, 315}, {0, 1, 0},    {0, -1, 180},  // the old rules left 0 here
        {1, 0, 90},   {-1, 0, -90}, {0, 0, 0},     // limiting angles, no division
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.y) + "," + std::to_string(c.x));
        EXPECT_NEAR(ephem::quadrant_angle(c.y, c.x), c.want_deg * deg, ephem_tol::kRoutinePiRad);
    }
}

// At the epoch (T = 0) the mean values are the constant terms of the polynomials.
TEST(Theories, EpochGivesTheConstantTerms) {
    auto rec = mkxyz1::make_xyz1(ephem_test::instant(1900, 1, 1, 0, 0));
    ephem_test::load(rec);
    auto& b = ephem_block;
    b.t_cent() = 0;
    b.sun_mean_lon() = 0;
    b.moon_node() = 0;
    // Choose l so that the additive term delta vanishes: its second sine has the argument
    // l + 151.1 deg + 16 S - 18 V with S = 0 and V = 1231448.85".
    const double v = 1231448.85 * b.sec_to_rad();
    b.moon_anomaly() = (18 * v - 151.1 * b.deg_to_rad()) * b.rad_to_sec();
    ephem_test::compute();
    const double d2r = b.deg_to_rad();
    const double d_node = 15.58 * std::sin(276.2 * d2r) + 1.86 * std::sin(290.1 * d2r);
    EXPECT_NEAR(b.moon_mean_lon, 973562.99, ephem_tol::kRoundingArcsec);
    EXPECT_NEAR(b.moon_arg_lat, 40503.2 - d_node, ephem_tol::kRoundingArcsec);
    EXPECT_EQ(b.mean_lon[1], 1057491.46);  // Mars
    EXPECT_EQ(b.mean_lon[2], 641444.68);   // Mercury
    EXPECT_EQ(b.mean_lon[4], 1233961.39);  // Venus
    EXPECT_EQ(b.mean_lon[6], 876104.6875);
    EXPECT_EQ(b.mean_lon[7], 306091);
}

struct Results {
    double values[58];
    float flags[7];
    static Results of(const ephem::EphemBlock& b) {
        Results r{};
        int k = 0;
        r.values[k++] = b.moon_s_corr;
        r.values[k++] = b.moon_lat;
        for (int i = 1; i <= 14; ++i) r.values[k++] = b.lon_list[i];
        for (const auto* t :
             {&b.geo_lat, &b.mean_lon, &b.helio_lat, &b.radius, &b.helio_lon, &b.geo_dist})
            for (int i = 1; i <= 7; ++i) r.values[k++] = (*t)[i];
        for (int i = 1; i <= 7; ++i) r.flags[i - 1] = b.retro_flags[i];
        return r;
    }
};

// Lines that ephem reads but does not use change nothing, whatever numbers they hold.
TEST(Theories, UnusedLinesChangeNothing) {
    const auto rec = mkxyz1::make_xyz1(ephem_test::instant(1987, 3, 4, 12, 0));
    ephem_test::load(rec);
    ephem_test::compute();
    const Results want = Results::of(ephem_block);

    ephem_test::load(rec);
    auto& b = ephem_block;
    for (int i = 1; i <= 6; ++i) b.in_ints[i] = -7 * i;
    for (int i = 1; i <= 7; ++i) b.in_reals[i] = -1.5e7f * i;
    b.in_real10 = 9.75e30f;
    for (int line : {17, 18, 19, 20, 22, 23, 25, 31, 32, 34, 35, 36, 45, 46, 47, 48, 49})
        b.in_doubles[line - 16] = -3.25e200 + line;
    ephem_test::compute();
    const Results got = Results::of(ephem_block);
    for (int k = 0; k < 58; ++k) EXPECT_EQ(got.values[k], want.values[k]) << "value " << k + 1;
    for (int k = 0; k < 7; ++k) EXPECT_EQ(got.flags[k], want.flags[k]) << "flag " << k + 1;
}

// Negative mean arguments are accepted: the corrected values are reduced into range and
// the Moon comes out as with the same angles one turn up.
TEST(Theories, NegativeNodeAndAnomalyAreReduced) {
    const auto rec = mkxyz1::make_xyz1(ephem_test::instant(1803, 11, 2, 6, 0));
    ephem_test::load(rec);
    ephem_test::compute();
    const double lon = ephem_block.moon_lon, lat = ephem_block.moon_lat;
    ephem_test::load(rec);
    ephem_block.moon_node() -= 1296000;
    ephem_block.moon_anomaly() -= 2 * 1296000;
    ephem_test::compute();
    for (double v : {ephem_block.moon_mean_lon, ephem_block.moon_arg_lat, ephem_block.moon_lon}) {
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 1296000);
    }
    EXPECT_NEAR(ephem_block.moon_lon, lon, ephem_tol::kRoundingArcsec);
    EXPECT_NEAR(ephem_block.moon_lat, lat, ephem_tol::kRoundingArcsec);
}

// The Moon uses the full circle as read; the planets use 1296000 whatever was read.
TEST(Theories, FullCircleReplacedBeforeThePlanets) {
    const auto rec = mkxyz1::make_xyz1(ephem_test::instant(2024, 6, 1, 0, 0));
    ephem_test::load(rec);
    ephem_test::compute();
    const Results want = Results::of(ephem_block);
    const double moon_mean_lon = ephem_block.moon_mean_lon;

    ephem_test::load(rec);
    ephem_block.circle_sec() = 2 * 1296000.0;
    ephem_test::compute();
    EXPECT_EQ(ephem_block.circle_sec(), 1296000);
    EXPECT_NE(ephem_block.moon_mean_lon, moon_mean_lon);  // reduced with the value read
    const Results got = Results::of(ephem_block);
    for (int k = 16; k < 58; ++k) EXPECT_EQ(got.values[k], want.values[k]) << "value " << k + 1;
}

// planet_position for a ready position (index 6) with the Sun's longitude chosen so that the
// elongation H from the opposition point is known exactly.
float retro_flag(const ephem::ElementRow& row, double hlon_in, double sun_true_lon) {
    double lon, glat, mlon, r, gdist, anom, hlat, hlon;
    float flag = -1;
    const double zero = 0, sun_dist = 1, t = 0, r_in = 5;
    ephem::planet_position(6, row, lon, glat, mlon, r, gdist, anom, hlat, hlon, flag, zero, zero,
                           sun_dist, zero, t, sun_true_lon, zero, zero, hlon_in, zero, r_in);
    return flag;
}

TEST(PlanetPosition, RetrogradeTestIsInclusive) {
    // a = 1 makes the stationary angle 0. With the planet at 0 and the Sun's longitude S,
    // H = S + 648000: H = 0 (opposition) is flagged, H of one step more is not.
    ephem::ElementRow earth_like = ephem::element_row(6);
    earth_like.a = 1;
    EXPECT_EQ(retro_flag(earth_like, 0, -648000), 1.0f);
    EXPECT_EQ(retro_flag(earth_like, 0, std::nextafter(-648000.0, 0.0)), 0.0f);
    // H = 1296000 - theta exactly: with the planet at 648000" and the Sun's longitude S in
    // [648000, 1296000), H = S.
    const ephem::ElementRow& uranus = ephem::element_row(6);
    const double a = uranus.a;
    const double theta =
        std::fabs(std::acos((std::sqrt(a) + a) / (std::pow(a, 1.5) + 1))) * 206264.8062471;
    const double edge = 1296000 - theta;
    EXPECT_EQ(retro_flag(uranus, 648000, edge), 1.0f);
    EXPECT_EQ(retro_flag(uranus, 648000, std::nextafter(edge, 0.0)), 0.0f);
    EXPECT_EQ(retro_flag(uranus, 648000, 1296000 - 1), 1.0f);
    EXPECT_EQ(retro_flag(uranus, 648000, 648000), 0.0f);  // conjunction with the Sun
}

// The last addition of the geocentric longitude is not reduced: with the sum just below the
// circle, the longitude exceeds it by sun_lon_corr.
TEST(PlanetPosition, LongitudeMayExceedTheCircleBySunLonCorr) {
    const double corr = 20, shift = 0, sun_dist = 1, t = 0, r_in = 5, zero = 0;
    // Planet in superior conjunction (A = 0, so E = 0): the sum is Ls + shift = S + corr.
    const double sun = 1296000 - 1 - corr;
    double lon, glat, mlon, r, gdist, anom, hlat, hlon;
    float flag;
    ephem::planet_position(6, ephem::element_row(6), lon, glat, mlon, r, gdist, anom, hlat, hlon,
                           flag, shift, corr, sun_dist, zero, t, sun, zero, zero, sun + corr, zero,
                           r_in);
    EXPECT_NEAR(lon, 1296000 - 1 + corr, ephem_tol::kRoundingArcsec);
    EXPECT_NEAR(gdist, 6, 1e-12);
}

TEST(Theories, NonsenseInputIsAnArithmeticFault) {
    const auto rec = mkxyz1::make_xyz1(ephem_test::instant(1950, 1, 1, 0, 0));
    ephem_test::load(rec);
    ephem_block.circle_sec() = 0;
    try {
        ephem_test::compute();
        FAIL() << "no fault";
    } catch (const ephem::ArithmeticFault& f) {
        EXPECT_EQ(f.report(),
                  "? Error: Arithmetic fault: division by zero in reduce (full circle)");
    }
    // An overflowing time argument.
    ephem_test::load(rec);
    ephem_block.t_cent() = 1e300;
    EXPECT_THROW(ephem_test::compute(), ephem::ArithmeticFault);
}

}  // namespace
