// The houses of the chart: middles by trisection, the midheaven as the house table uses
// it, the house of bodies on middles, starts and S(1), residential strengths, the BHAVA
// chart signs, and the middles and starts as the 132-column table prints them.
#include <gtest/gtest.h>

#include <cmath>

#include "horo/tests/support/sheet_support.h"
#include "tests/tolerances.h"

namespace {

horo::Houses houses_of(const float (&lon)[14], float midheaven) {
    sheet_test::Person p;
    for (int i = 1; i <= 14; ++i) p.planets.sidereal[i] = lon[i - 1];
    p.time.stage.midheaven = midheaven;
    return p.chart().houses;
}

// Ascendant 100, midheaven 10: the midheaven is raised to 370 (the time stage's value is
// left as it was), every house is 30 degrees, the middles stay unreduced and their
// reduced copies are on the circle.
TEST(HouseTable, RaisedMidheaven) {
    const float lon[14] = {100.0f, 115.0f, 85.0f,  137.5f, 10.0f, 359.0f, 0.0f,
                           0.0f,   0.0f,   100.0f, 0.0f,   0.0f,  0.0f,   0.0f};
    sheet_test::Person p;
    for (int i = 1; i <= 14; ++i) p.planets.sidereal[i] = lon[i - 1];
    p.time.stage.midheaven = 10.0f;
    const horo::Chart chart = p.chart();
    const horo::Houses& h = chart.houses;
    EXPECT_FLOAT_EQ(h.midheaven, 370.0f);
    EXPECT_FLOAT_EQ(chart.time.stage.midheaven, 10.0f);
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(h.middles[i], 100.0 + 30.0 * (i - 1), tol::chart::kHouseDeg);
        EXPECT_NEAR(h.middles_circle[i], std::fmod(100.0 + 30.0 * (i - 1), 360.0),
                    tol::chart::kHouseDeg);
    }
    EXPECT_NEAR(h.starts[1], 85.0, tol::chart::kHouseDeg);
    EXPECT_NEAR(h.starts[13], 445.0, tol::chart::kHouseDeg);

    struct Body {
        int index, house, bhava_sign;
        double strength;
    };
    const Body bodies[] = {
        {1, 1, 4, 1.0},          // on the middle of house 1
        {2, 1, 4, 0.0},          // on the start of house 2: belongs to house 1
        {3, 12, 3, 0.0},         // exactly on S(1): the end of house 12
        {4, 2, 5, 0.5},          // halfway from the middle of house 2 to its end
        {5, 10, 1, 1.0},         // 10 degrees = 370, the middle of house 10
        {6, 10, 1, 4.0 / 15.0},  // 359, 4 degrees into house 10
    };
    for (const Body& b : bodies) {
        SCOPED_TRACE(b.index);
        EXPECT_EQ(h.house_of[b.index], b.house);
        EXPECT_EQ(h.bhava_sign[b.index], b.bhava_sign);
        EXPECT_NEAR(h.residential_strength[b.index], b.strength, tol::chart::kStrengthRatio);
    }
}

// Ascendant 10, midheaven 280: no adjustment, the lower meridian is 100; the degrees and
// minutes of the middles and starts (S(1) is 355), the strengths and BHAVA signs.
TEST(HouseTable, NoAdjustment) {
    const float lon[14] = {10.0f,  25.0f, 355.0f, 32.5f, 47.5f, 100.0f, 200.0f,
                           250.0f, 73.0f, 10.0f,  0.0f,  0.0f,  0.0f,   0.0f};
    const horo::Houses h = houses_of(lon, 280.0f);
    EXPECT_FLOAT_EQ(h.midheaven, 280.0f);
    EXPECT_FLOAT_EQ(h.middles[4], 100.0f);
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(h.middles_dm[i].whole, 10 + 30 * (i - 1));
        EXPECT_EQ(h.middles_dm[i].minutes, 0);
        EXPECT_EQ(h.starts_dm[i].whole, (355 + 30 * (i - 1)) % 360);
        EXPECT_EQ(h.starts_dm[i].minutes, 0);
    }
    const double strengths[9] = {1.0, 0.0, 0.0, 0.5, 0.5, 1.0, 1.0 / 3.0, 1.0, 0.8};
    const int bhava_signs[10] = {1, 1, 12, 2, 2, 4, 7, 9, 3, 1};
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        if (i <= 9) {
            EXPECT_NEAR(h.residential_strength[i], strengths[i - 1], tol::chart::kStrengthRatio);
        }
        EXPECT_EQ(h.bhava_sign[i], bhava_signs[i - 1]);
    }
}

// The BHAVA chart's signs count from the ascendant's sign, wrapping past MEENA.
TEST(HouseTable, BhavaSignsWrap) {
    float lon[14] = {};
    lon[9] = 340.0f;  // ascendant in MEENA
    for (int i = 0; i < 9; ++i)
        lon[i] = 340.0f + 30.0f * static_cast<float>(i) - (i > 0 ? 360.0f : 0.0f);
    const horo::Houses h = houses_of(lon, 250.0f);
    for (int i = 1; i <= 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(h.house_of[i], i);
        EXPECT_EQ(h.bhava_sign[i], (12 + i - 2) % 12 + 1);
    }
}

}  // namespace
