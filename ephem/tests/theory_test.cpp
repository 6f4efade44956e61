// The lunar and planetary theories on their values, without files.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "common/angles.h"
#include "ephem/arithmetic_fault.h"
#include "ephem/ephem.h"
#include "ephem/ephemeris.h"
#include "ephem/tests/ephem_fixture.h"
#include "tests/tolerances.h"

namespace {

using ephem::ResultRecord;
using suite::kArcsecPerRad;
using suite::kRadPerDeg;

constexpr double kCircle = suite::kArcsecPerTurn;
constexpr double kArcsecPerDeg = 3600;

TEST(Reduce, IntoTheCircleWithTruncation) {
    struct Case {
        double x, circle, want;
    } cases[] = {{0, 1296000, 0},       {1296000, 1296000, 0},        {-1, 1296000, 1295999},
                 {2592001, 1296000, 1}, {-2592001, 1296000, 1295999}, {725, 360, 5},
                 {-0.5, 360, 359.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x));
        EXPECT_NEAR(ephem::reduce(c.x, c.circle), c.want, tol::ephem::kRoundingArcsec);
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
        EXPECT_NEAR(ephem::quadrant_angle(c.y, c.x), c.want_deg * deg, tol::ephem::kRoutinePiRad);
    }
}

// Exact identity of two result records, bit for bit (a line that is not used must change
// nothing at all).
void expect_same_bits(const ResultRecord& got, const ResultRecord& want, int first_line = 1) {
    auto bits = [](double x) { return std::bit_cast<std::uint64_t>(x); };
    int line = 0;
    auto same = [&](double g, double w) {
        if (++line >= first_line) {
            EXPECT_EQ(bits(g), bits(w)) << "result line " << line;
        }
    };
    same(got.moon_s_corr, want.moon_s_corr);
    same(got.moon_lat, want.moon_lat);
    for (int i = 1; i <= 14; ++i) same(got.lon_list[i], want.lon_list[i]);
    for (auto t : {&ResultRecord::geo_lat, &ResultRecord::mean_lon, &ResultRecord::helio_lat,
                   &ResultRecord::radius, &ResultRecord::helio_lon, &ResultRecord::geo_dist})
        for (int i = 1; i <= 7; ++i) same((got.*t)[i], (want.*t)[i]);
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(got.retro_flags[i] == 1.0f, want.retro_flags[i] == 1.0f) << "flag " << i;
}

ResultRecord results_of(const ephem::InputRecord& in) {
    return ephem::result_record(ephem::compute_ephemeris(in));
}

// At the epoch (T = 0) the mean values are the constant terms of the polynomials.
TEST(Theories, EpochGivesTheConstantTerms) {
    ephem::InputRecord in = ephem_test::input_at(1900, 1, 1, 0, 0);
    in.in_doubles[5] = 0;   // T
    in.in_doubles[23] = 0;  // the Sun's mean longitude
    in.in_doubles[24] = 0;  // the Moon's node
    // Choose l so that the additive term delta vanishes: its second sine has the argument
    // l + 151.1 deg + 16 S - 18 V with S = 0 and V = 1231448.85".
    const double v = 1231448.85 * in.sec_to_rad();
    in.in_doubles[26] = (18 * v - 151.1 * in.deg_to_rad()) * in.rad_to_sec();
    const ephem::Ephemeris e = ephem::compute_ephemeris(in);
    const double d2r = in.deg_to_rad();
    const double d_node = 15.58 * std::sin(276.2 * d2r) + 1.86 * std::sin(290.1 * d2r);
    EXPECT_NEAR(e.moon.moon_mean_lon, 973562.99, tol::ephem::kRoundingArcsec);
    EXPECT_NEAR(e.moon.moon_arg_lat, 40503.2 - d_node, tol::ephem::kRoundingArcsec);
    struct Want {
        int planet;
        double mean_lon;
    } wants[] = {{1, 1057491.46}, {2, 641444.68}, {4, 1233961.39}, {6, 876104.6875}, {7, 306091}};
    for (const Want& w : wants) {
        SCOPED_TRACE(ephem::planet_name(w.planet));
        EXPECT_NEAR(e.planets[w.planet].mean_lon, w.mean_lon, tol::ephem::kRoundingArcsec);
    }
}

// Lines that ephem reads but does not use change nothing, whatever numbers they hold.
TEST(Theories, UnusedLinesChangeNothing) {
    ephem::InputRecord in = ephem_test::input_at(1987, 3, 4, 12, 0);
    const ResultRecord want = results_of(in);
    for (int i = 1; i <= 6; ++i) in.in_ints[i] = -7 * i;
    for (int i = 1; i <= 7; ++i) in.in_reals[i] = -1.5e7f * static_cast<float>(i);
    in.in_reals[10] = 9.75e30f;
    for (int line : {17, 18, 19, 20, 22, 23, 25, 31, 32, 34, 35, 36, 45, 46, 47, 48, 49})
        in.in_doubles[line - 16] = -3.25e200 + line;
    expect_same_bits(results_of(in), want);
}

// Negative mean arguments are accepted: the corrected values are reduced into range and
// the Moon comes out as with the same angles one turn up.
TEST(Theories, NegativeNodeAndAnomalyAreReduced) {
    const ephem::LunarInput in = ephem_test::lunar_input(ephem_test::input_at(1803, 11, 2, 6, 0));
    const ephem::Moon want = ephem::lunar_theory(in);
    ephem::LunarInput down = in;
    down.mean.moon_node -= kCircle;
    down.mean.moon_anomaly -= 2 * kCircle;
    const ephem::Moon got = ephem::lunar_theory(down);
    for (double v : {got.moon_mean_lon, got.moon_arg_lat, got.moon_lon}) {
        EXPECT_GE(v, 0);
        EXPECT_LT(v, kCircle);
    }
    EXPECT_NEAR(got.moon_lon, want.moon_lon, tol::ephem::kRoundingArcsec);
    EXPECT_NEAR(got.moon_lat, want.moon_lat, tol::ephem::kRoundingArcsec);
}

// The Moon uses the full circle as read; the planets use 1296000 whatever was read.
TEST(Theories, PlanetsIgnoreTheFullCircleRead) {
    ephem::InputRecord in = ephem_test::input_at(2024, 6, 1, 0, 0);
    const ephem::Ephemeris want = ephem::compute_ephemeris(in);
    in.in_doubles[8] = 2 * kCircle;
    const ephem::Ephemeris got = ephem::compute_ephemeris(in);
    EXPECT_GT(std::fabs(got.moon.moon_mean_lon - want.moon.moon_mean_lon), 1);  // reduced with it
    expect_same_bits(ephem::result_record(got), ephem::result_record(want), 17);
}

// Published positions: Meeus, Astronomical Algorithms (2nd ed., 1998), example 47.a (the
// Moon, 1992 April 12 0h TD: apparent longitude 133.167265 deg, latitude -3.229126 deg) and
// example 33.a (Venus, 1992 December 20 0h TD: 313.08102 deg, -2.08474 deg, 0.910947 AU).
// 0h TD is 23:59 UT the day before (Delta T 59 s).
TEST(Theories, PublishedPositionsOfTheMoonAndVenus) {
    const ephem::Ephemeris moon =
        ephem::compute_ephemeris(ephem_test::input_at(1992, 4, 11, 23, 59));
    EXPECT_NEAR(moon.moon.moon_lon, 133.167265 * kArcsecPerDeg, tol::ephem::kMoonLonArcsec);
    EXPECT_NEAR(moon.moon.moon_lat, -3.229126 * kArcsecPerDeg, tol::ephem::kMoonLatArcsec);
    const ephem::Ephemeris venus =
        ephem::compute_ephemeris(ephem_test::input_at(1992, 12, 19, 23, 59));
    const ephem::PlanetPosition& v = venus.planets[4].position;
    EXPECT_NEAR(v.geo_lon, 313.08102 * kArcsecPerDeg, tol::ephem::kMercuryVenusArcsec);
    EXPECT_NEAR(v.geo_lat, -2.08474 * kArcsecPerDeg, tol::ephem::kMercuryVenusArcsec);
    EXPECT_NEAR(v.geo_dist, 0.910947, tol::ephem::kInnerPlanetDistanceAu);
}

// A circular orbit in the ecliptic: the heliocentric position is the mean longitude at the
// mean distance.
TEST(PlanetPosition, CircularOrbitIsTheMeanLongitude) {
    ephem::ElementRow row{};
    row.l0 = 100000, row.l1 = 500000;  // 100000" + 500000" per century
    row.a = 2.5;
    const double t = 0.37;
    const ephem::ElementPosition p = ephem::heliocentric_of_elements(row, t, {12, 34});
    EXPECT_NEAR(p.mean_lon, 100000 + 500000 * t + 12, tol::ephem::kRoundingArcsec);
    EXPECT_NEAR(p.helio.lon, 100000 + 500000 * t + 12 + 34, tol::ephem::kRoutineFactorArcsec);
    EXPECT_NEAR(p.helio.lat_rad, 0, tol::ephem::kRoundingRad);
    EXPECT_NEAR(p.helio.radius_au, 2.5, tol::ephem::kRoundingAu);
}

// The equation of the centre against Kepler's equation solved exactly (e of Mars).
TEST(PlanetPosition, EquationOfTheCentreFollowsKepler) {
    ephem::ElementRow row{};
    row.e0 = 0.0933;
    row.a = 1.5;
    for (double m_deg : {0.0, 30.0, 90.0, 135.0, 200.0, 290.0, 345.0}) {
        SCOPED_TRACE(m_deg);
        row.l0 = m_deg * kArcsecPerDeg;  // perihelion at 0: the mean longitude is the mean anomaly
        const ephem::ElementPosition p = ephem::heliocentric_of_elements(row, 0, {});
        const double m = m_deg * kRadPerDeg, e = row.e0;
        double ecc = m;
        for (int k = 0; k < 50; ++k) ecc -= (ecc - e * std::sin(ecc) - m) / (1 - e * std::cos(ecc));
        const double nu = 2 * std::atan2(std::sqrt(1 + e) * std::sin(ecc / 2),
                                         std::sqrt(1 - e) * std::cos(ecc / 2));
        double want = std::fmod(nu * kArcsecPerRad + kCircle, kCircle);
        double diff = std::remainder(p.helio.lon - want, kCircle);
        EXPECT_NEAR(diff, 0, tol::ephem::kCentreSeriesArcsec);
        EXPECT_NEAR(p.helio.radius_au, row.a * (1 - e * std::cos(ecc)), tol::ephem::kRadiusSeriesAu);
    }
}

// Geocentric from heliocentric, against the vector difference planet - Earth computed here.
TEST(PlanetPosition, GeocentricIsPlanetMinusEarth) {
    struct Case {
        double helio_lon_deg, lat_deg, r, sun_deg;
    } cases[] = {{10, 0, 1.5, 100}, {200, 1.5, 5.2, 30}, {350, -3, 0.72, 340},
                 {90, 2, 9.5, 270}, {45, -1, 0.39, 225}, {300, 0.5, 30, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.helio_lon_deg) + " from the Sun at " +
                     std::to_string(c.sun_deg));
        const double sun_dist = 1.0167;
        const ephem::SunFrame sun{c.sun_deg * kArcsecPerDeg, 0, 0, sun_dist};
        const ephem::Heliocentric h{c.helio_lon_deg * kArcsecPerDeg, c.lat_deg * kRadPerDeg, c.r};
        const ephem::PlanetPosition p = ephem::planet_position(h, c.r, sun);
        // The Earth lies opposite the Sun.
        const double lon = c.helio_lon_deg * kRadPerDeg, lat = c.lat_deg * kRadPerDeg;
        const double sun_lon = c.sun_deg * kRadPerDeg;
        const double x = c.r * std::cos(lat) * std::cos(lon) + sun_dist * std::cos(sun_lon);
        const double y = c.r * std::cos(lat) * std::sin(lon) + sun_dist * std::sin(sun_lon);
        const double z = c.r * std::sin(lat);
        const double dist = std::sqrt(x * x + y * y + z * z);
        const double want_lon = std::fmod(std::atan2(y, x) * kArcsecPerRad + kCircle, kCircle);
        EXPECT_NEAR(std::remainder(p.geo_lon - want_lon, kCircle), 0,
                    tol::ephem::kRoutineFactorArcsec);
        EXPECT_NEAR(p.geo_lat, std::asin(z / dist) * kArcsecPerRad,
                    tol::ephem::kRoutineFactorArcsec);
        EXPECT_NEAR(p.geo_dist, dist, tol::ephem::kRoutineFactorAu);
        EXPECT_NEAR(p.helio_lat, c.lat_deg * kArcsecPerDeg, tol::ephem::kRoutineFactorArcsec);
    }
}

ephem::PlanetPosition at_opposition_test(double a, double hlon, double sun_true_lon) {
    return ephem::planet_position({hlon, 0, 5}, a, {sun_true_lon, 0, 0, 1});
}

TEST(PlanetPosition, RetrogradeTestIsInclusive) {
    // a = 1 makes the stationary angle 0. With the planet at 0 and the Sun's longitude S,
    // H = S + 648000: H = 0 (opposition) is flagged, H of one step more is not.
    EXPECT_TRUE(at_opposition_test(1, 0, -648000).retrograde);
    EXPECT_FALSE(at_opposition_test(1, 0, std::nextafter(-648000.0, 0.0)).retrograde);
    // H = 1296000 - theta exactly: with the planet at 648000" and the Sun's longitude S in
    // [648000, 1296000), H = S.
    const double a = ephem::element_row(6).a;
    const double theta =
        std::fabs(std::acos((std::sqrt(a) + a) / (std::pow(a, 1.5) + 1))) * 206264.8062471;
    const double edge = kCircle - theta;
    EXPECT_TRUE(at_opposition_test(a, 648000, edge).retrograde);
    EXPECT_FALSE(at_opposition_test(a, 648000, std::nextafter(edge, 0.0)).retrograde);
    EXPECT_TRUE(at_opposition_test(a, 648000, kCircle - 1).retrograde);
    EXPECT_FALSE(at_opposition_test(a, 648000, 648000).retrograde);  // conjunction with the Sun
}

// The last addition of the geocentric longitude is not reduced: with the sum just below the
// circle, the longitude exceeds it by sun_lon_corr.
TEST(PlanetPosition, LongitudeMayExceedTheCircleBySunLonCorr) {
    const double corr = 20;
    // Planet in superior conjunction (A = 0, so E = 0): the sum is Ls + shift = S + corr.
    const double sun = kCircle - 1 - corr;
    const ephem::PlanetPosition p =
        ephem::planet_position({sun + corr, 0, 5}, ephem::element_row(6).a, {sun, corr, 0, 1});
    EXPECT_NEAR(p.geo_lon, kCircle - 1 + corr, tol::ephem::kRoundingArcsec);
    EXPECT_NEAR(p.geo_dist, 6, tol::ephem::kRoundingAu);
}

TEST(Theories, NonsenseInputIsAnArithmeticFault) {
    ephem::InputRecord in = ephem_test::input_at(1950, 1, 1, 0, 0);
    in.in_doubles[8] = 0;  // the full circle
    try {
        ephem::compute_ephemeris(in);
        FAIL() << "no fault";
    } catch (const ephem::ArithmeticFault& f) {
        EXPECT_EQ(f.report(),
                  "? Error: Arithmetic fault: division by zero in reduce (full circle)");
    }
    in = ephem_test::input_at(1950, 1, 1, 0, 0);
    in.in_doubles[5] = 1e300;  // an overflowing time argument
    EXPECT_THROW(ephem::compute_ephemeris(in), ephem::ArithmeticFault);
}

}  // namespace
