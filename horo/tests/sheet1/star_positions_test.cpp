// The star positions of the chart: star, quarter, lord, sign and navamsa of chosen
// longitudes, the tithi and yoga, the degrees within the sign and the retrograde bodies
// the sheet names.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "horo/tests/support/sheet_support.h"

namespace {

using horo::StarPlace;

TEST(StarOf, BodyTable) {
    struct Case {
        float lon;
        int deg, min, star, pada, lord, sign, navamsa;
    };
    const Case cases[] = {
        {0.0f, 0, 0, 1, 1, 9, 1, 1},           // ASWINI 1, KETU, MESHA
        {359.99f, 359, 59, 27, 4, 4, 12, 12},  // REVATHI 4, BUDH, MEENA
        {30.5f, 30, 29, 3, 2, 1, 2, 10},       // 0.5 x 59.99999 = 29.9999
        {12.0f, 12, 0, 1, 4, 9, 1, 4},
        {13.333333f, 13, 19, 1, 4, 9, 1, 4},  // just below the second star
        {13.5f, 13, 29, 2, 1, 6, 1, 5},
        {100.25f, 100, 14, 8, 3, 7, 4, 7},  // 0.25 x 59.99999 = 14.99999
        {200.0f, 200, 0, 16, 1, 5, 7, 1},   // exactly on a star boundary
        {250.0f, 250, 0, 19, 4, 9, 9, 4},
        {70.0f, 70, 0, 6, 2, 8, 3, 10},
        {45.0f, 45, 0, 4, 2, 2, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lon);
        const StarPlace p = horo::star_of(c.lon);
        EXPECT_EQ(p.deg, c.deg);
        EXPECT_EQ(p.min, c.min);
        EXPECT_EQ(p.star, c.star);
        EXPECT_EQ(p.pada, c.pada);
        EXPECT_EQ(p.lord, c.lord);
        EXPECT_EQ(p.sign, c.sign);
        EXPECT_EQ(p.navamsa, c.navamsa);
    }
}

// Longitudes the planetary stage never delivers are brought into the circle first, so
// that no name table is indexed outside its range.
TEST(StarOf, LongitudeOutsideTheCircle) {
    struct Case {
        float lon;
        int star, sign;
    };
    const Case cases[] = {{360.0f, 1, 1}, {-30.0f, 25, 12}, {720.5f, 1, 1}, {std::nanf(""), 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lon);
        EXPECT_EQ(horo::star_of(c.lon).star, c.star);
        EXPECT_EQ(horo::star_of(c.lon).sign, c.sign);
        const int yoga = horo::yoga_of(c.lon, c.lon);
        EXPECT_GE(yoga, 1);
        EXPECT_LE(yoga, 27);
        const horo::Tithi t = horo::tithi_of(c.lon, c.lon);
        EXPECT_EQ(t.tithi, 1);
        EXPECT_EQ(t.paksha, 1);
    }
}

// Around every quarter boundary the star and quarter agree with an exact evaluation of
// the stored float (extended precision is exact enough here), the quarter is 1..4 and
// the navamsa follows it.
TEST(StarOf, QuarterBoundariesStayConsistent) {
    for (int k = 0; k < 108; ++k) {
        const float b = static_cast<float>(k * 10.0 / 3.0);
        for (const float l : {std::nextafter(b, -1.0f), b, std::nextafter(b, 400.0f)}) {
            if (l < 0.0f || l >= 360.0f) continue;
            SCOPED_TRACE(l);
            const StarPlace p = horo::star_of(l);
            const long double ll = l;
            const int quarter = static_cast<int>(std::floor(ll * 3.0L / 10.0L)) + 1;
            const int star = static_cast<int>(std::floor(ll * 3.0L / 40.0L)) + 1;
            EXPECT_EQ(p.star, star);
            EXPECT_EQ(p.pada, quarter - 4 * (star - 1));
            EXPECT_GE(p.pada, 1);
            EXPECT_LE(p.pada, 4);
            EXPECT_EQ(p.navamsa, (quarter - 1) % 12 + 1);
        }
    }
}

TEST(TithiAndYoga, Cases) {
    struct Case {
        float sun, moon;
        int tithi, paksha, yoga;
    };
    const Case cases[] = {
        {0.0f, 12.0f, 2, 1, 1},           // 12 degrees ahead: DWITIYA of SUKLA
        {10.0f, 200.0f, 1, 2, 16},        // 190 ahead: PADYAMI of KRISHNA
        {20.0f, 9.0f, 16, 2, 3},          // 349 ahead: AMAVASYA
        {100.0f, 279.0f, 15, 1, 2},       // 179 ahead: PURNIMA of SUKLA; sum past 360
        {50.0f, 50.0f, 1, 1, 8},          // conjunction: PADYAMI of SUKLA
        {0.0f, 359.99994f, 16, 2, 27},    // sum just below 360: yoga 28 becomes 27
        {180.0f, 179.99997f, 16, 2, 27},  // Moon a hair behind the Sun
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sun << " " << c.moon);
        const horo::Tithi t = horo::tithi_of(c.sun, c.moon);
        EXPECT_EQ(t.tithi, c.tithi);
        EXPECT_EQ(t.paksha, c.paksha);
        EXPECT_EQ(horo::yoga_of(c.sun, c.moon), c.yoga);
        // The chart holds the same.
        const horo::Chart chart = sheet_test::Person({c.sun, c.moon}).chart();
        EXPECT_EQ(chart.stars.tithi, c.tithi);
        EXPECT_EQ(chart.stars.paksha, c.paksha);
        EXPECT_EQ(chart.stars.yoga, c.yoga);
    }
}

// What a drawn RASI chart writes beside each body: degrees and minutes within its sign.
TEST(StarPositions, DegreesWithinTheSign) {
    const horo::Chart chart =
        sheet_test::Person({0.0f, 29.99f, 30.0f, 45.5f, 359.99f, 100.25f, 200.0f}).chart();
    const int sign_degrees[7] = {0, 29, 0, 15, 29, 10, 20};
    const int minutes[7] = {0, 59, 0, 29, 59, 14, 0};
    for (int i = 1; i <= 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(chart.stars.sign_degrees[i], sign_degrees[i - 1]);
        EXPECT_EQ(chart.stars.min_of[i], minutes[i - 1]);
        EXPECT_EQ(chart.stars.deg_of[i],
                  chart.stars.sign_degrees[i] + 30 * (chart.stars.sign[i] - 1));
    }
}

// The retrograde line names the leading entries of the list: Uranus to Pluto only with the
// outer bodies, the list cut at the first outer body otherwise; every body of the list is
// marked retrograde whatever is shown.
TEST(StarPositions, RetrogradeBodies) {
    struct Case {
        std::vector<int> list;
        int show_outer;
        int shown;
    };
    const Case cases[] = {
        {{3, 7, 11}, 0, 2},
        {{3, 7, 11}, 1, 3},
        {{11, 3}, 0, 0},  // the list is cut at the first outer body
        {{}, 1, 0},
        {{3, 4, 5, 6, 7}, 0, 5},
        {{3, 4, 5, 6, 7, 11, 12, 13}, 1, 8},
        {{3, 4, 5, 6, 7, 11, 12, 13}, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.list.size() << " bodies, show_outer " << c.show_outer);
        sheet_test::Person p;
        p.birth.show_outer = c.show_outer;
        for (std::size_t j = 0; j < c.list.size(); ++j)
            p.planets.retrograde_list[static_cast<int>(j) + 1] = c.list[j];
        const horo::Chart chart = p.chart();
        EXPECT_EQ(chart.stars.retrograde_shown, c.shown);
        for (int body = 1; body <= horo::kBodies; ++body) {
            bool listed = false;
            for (const int b : c.list) listed = listed || b == body;
            EXPECT_EQ(chart.stars.retrograde[body], listed) << body;
        }
    }
}

}  // namespace
