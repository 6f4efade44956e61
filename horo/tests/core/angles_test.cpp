// The angle and time helpers: the program's own factor 59.99999 and truncation, the
// reduction to 0..360 with the 360 -> 0 mend, the one-based modulus and the degree
// trigonometry.
#include <gtest/gtest.h>

#include <cmath>

#include "horo/core/angles.h"
#include "tests/tolerances.h"

namespace horo {
namespace {

TEST(ToDegMin, KeepsTheFactorAndTruncates) {
    struct Case {
        float x;
        DegMin want;
    };
    const Case cases[] = {
        {23.5f, {23, 29, 59}},     // 59.99999, not 60: never 23 30 0
        {0.0f, {0, 0, 0}},
        {12.25f, {12, 14, 59}},
        {359.999f, {359, 59, 56}},
        {-12.5f, {-12, -29, -59}},  // all parts negative
        {-0.5f, {0, -29, -59}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        const DegMin got = to_deg_min(c.x);
        EXPECT_EQ(got.whole, c.want.whole);
        EXPECT_EQ(got.minutes, c.want.minutes);
        EXPECT_EQ(got.seconds, c.want.seconds);
    }
}

TEST(Norm360, ReducesIntoZeroTo360) {
    struct Case {
        float x, want;
    };
    const Case cases[] = {
        {-30.0f, 330.0f}, {720.0f, 0.0f},     {360.0f, 0.0f},    {0.0f, 0.0f},
        {-360.0f, 0.0f},  {725.5f, 5.5f},     {-725.5f, 354.5f}, {359.5f, 359.5f},
        {481267.88f, 481267.88f - 1336 * 360.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_NEAR(norm360(c.x), c.want, tol::core::kAngleDeg);
    }
}

TEST(Norm360, TinyNegativeGivesZeroNotThreeSixty) {
    // -1e-6 + 360 rounds to exactly 360.0f; sign 13 and star 28 would follow.
    for (float x : {-1e-6f, -1e-7f, -1e-30f, -360.0f - 1e-5f, 720.0f - 1e-5f}) {
        SCOPED_TRACE(x);
        const float r = norm360(x);
        EXPECT_GE(r, 0.0f);
        EXPECT_LT(r, 360.0f);
    }
    EXPECT_EQ(norm360(-1e-6f), 0.0f);
}

TEST(ModOneBased, CountsFromOne) {
    struct Case {
        float x;
        std::int32_t n, want;
    };
    const Case cases[] = {
        {1.0f, 7, 1}, {7.0f, 7, 7}, {8.0f, 7, 1},  {12.0f, 12, 12}, {13.9f, 12, 1},
        {0.0f, 7, 7}, {0.9f, 7, 7}, {-1.0f, 7, 7}, {146.5f, 7, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(mod_one_based(c.x, c.n), c.want);
    }
}

TEST(DegreeTrig, UsesTheProgramsFactor) {
    // The factor 0.017453292 is 2.98e-8 of itself below pi/180. Near a zero of a sine or
    // cosine that difference is the whole value: 180 x 0.017453292 = 3.14159256 falls
    // 9.3589793e-8 short of pi, so sind(180) is 9.3589793e-8 (exact pi/180: about 1e-16),
    // cosd(90) half of it, sind(360) minus twice it, and tand(90) = 1 / cosd(90) is large
    // but finite.
    struct Near {
        const char* what;
        float got;
        double want;
    };
    const Near near_zero[] = {
        {"sind(180)", sind(180.0f), 9.3589793e-8},
        {"cosd(90)", cosd(90.0f), 4.6794897e-8},
        {"sind(360)", sind(360.0f), -1.8717959e-7},
        {"tand(90)", tand(90.0f), 1.0 / 4.6794897e-8},
    };
    for (const Near& c : near_zero) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(c.got / c.want, 1.0, tol::core::kFactorRelative) << c.got;
    }
    // The inverse functions divide by the factor: 3e-8 of a result is below a float step,
    // so these arguments are ones where the two factors round to neighbouring floats
    // (the values worked in long double with each factor).
    struct Exact {
        const char* what;
        float got;
        float programs;  // with 0.017453292
        float exact;     // with pi/180
    };
    const Exact inverse[] = {
        {"asind(0.05)", asind(0.05f), 2.8659842f, 2.86598396f},
        {"acosd(0.1)", acosd(0.1f), 84.2608337f, 84.2608261f},
        {"atand(0.15)", atand(0.15f), 8.53076649f, 8.53076553f},
        {"atan2d(-0.2, -1)", atan2d(-0.2f, -1.0f), 191.309921f, 191.309937f},
    };
    for (const Exact& c : inverse) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.programs, c.exact);  // the case tells the two factors apart
        EXPECT_EQ(c.got, c.programs);
    }
}

TEST(DegreeTrig, PlainValues) {
    EXPECT_NEAR(sind(30.0f), 0.5, tol::core::kTrigValue);
    EXPECT_NEAR(cosd(60.0f), 0.5, tol::core::kTrigValue);
    EXPECT_NEAR(tand(45.0f), 1.0, tol::core::kTanValue);
    EXPECT_NEAR(asind(0.5f), 30.0, tol::core::kInverseTrigDeg);
    EXPECT_NEAR(acosd(0.5f), 60.0, tol::core::kInverseTrigDeg);
    EXPECT_NEAR(atand(1.0f), 45.0, tol::core::kInverseTrigDeg);
}

TEST(DegreeTrig, Atan2dReturnsZeroTo360) {
    EXPECT_NEAR(atan2d(1.0f, -0.0f), 90.0, tol::core::kInverseTrigDeg);
    EXPECT_NEAR(atan2d(-1.0f, 0.0f), 270.0, tol::core::kInverseTrigDeg);
    EXPECT_NEAR(atan2d(0.0f, -1.0f), 180.0, tol::core::kInverseTrigDeg);
    EXPECT_NEAR(atan2d(-1.0f, 1.0f), 315.0, tol::core::kInverseTrigDeg);
    EXPECT_EQ(atan2d(0.0f, 1.0f), 0.0f);
}

}  // namespace
}  // namespace horo
