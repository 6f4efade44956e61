// star_positions: star, quarter, lord, sign and navamsa of synthetic longitudes, tithi and
// yoga cases, the printed nakshatra line, longitude table and retrograde line in both
// layouts.
#include "horo/report/star_positions.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "horo/report/report.h"
#include "printer_capture.h"

namespace {

using horo::ChartSigns;
using horo::Table;
using sheet1_test::printed;

std::string rtrim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}
std::vector<std::string> rtrimmed(std::vector<std::string> lines) {
    for (std::string& l : lines) l = rtrim(l);
    return lines;
}

struct Bodies {
    Table<float, 14> lon;
    Table<std::int32_t, 8> retro;
    ChartSigns signs;
};

std::vector<std::string> run(Bodies& r, int report_option, int show_outer) {
    const auto names = sheet1_test::planet_names();
    return rtrimmed(printed([&] {
        horo::star_positions(names, r.lon, r.retro, r.signs, report_option, show_outer);
    }));
}

// The longitudes of the printed examples below, chosen to show the edge cases: 0 degrees,
// 30.5 (minutes 29), 359.99, 100.25 (minutes 14: the factor 59.99999), a star boundary
// at 200.
Bodies sample() {
    Bodies r;
    const float lon[14] = {0.0f,  12.0f,  30.5f, 359.99f, 13.5f, 100.25f, 200.0f,
                           250.0f, 70.0f, 45.0f, 300.0f,  1.0f,  2.0f,    3.0f};
    for (int i = 1; i <= 14; ++i) r.lon[i] = lon[i - 1];
    r.retro[1] = 3;
    r.retro[2] = 7;
    r.retro[3] = 11;
    return r;
}

TEST(StarPositions, BodyTable) {
    struct Case {
        float lon;
        int deg, min, star, pada, lord, sign, navamsa;
    };
    const Case cases[] = {
        {0.0f, 0, 0, 1, 1, 9, 1, 1},            // ASWINI 1, KETU, MESHA
        {359.99f, 359, 59, 27, 4, 4, 12, 12},   // REVATHI 4, BUDH, MEENA
        {30.5f, 30, 29, 3, 2, 1, 2, 10},        // 0.5 x 59.99999 = 29.9999
        {12.0f, 12, 0, 1, 4, 9, 1, 4},
        {13.333333f, 13, 19, 1, 4, 9, 1, 4},    // just below the second star
        {13.5f, 13, 29, 2, 1, 6, 1, 5},
        {100.25f, 100, 14, 8, 3, 7, 4, 7},      // 0.25 x 59.99999 = 14.99999
        {200.0f, 200, 0, 16, 1, 5, 7, 1},       // exactly on a star boundary
        {250.0f, 250, 0, 19, 4, 9, 9, 4},
        {70.0f, 70, 0, 6, 2, 8, 3, 10},
        {45.0f, 45, 0, 4, 2, 2, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lon);
        Bodies r;
        for (int i = 1; i <= 14; ++i) r.lon[i] = c.lon;
        run(r, 0, 0);
        const horo::StarTables& t = horo::star_tables();
        for (int i : {1, 10, 14}) {
            EXPECT_EQ(t.deg_of[i], c.deg);
            EXPECT_EQ(t.min_of[i], c.min);
            EXPECT_EQ(t.star_of[i], c.star);
            EXPECT_EQ(t.pada_of[i], c.pada);
            EXPECT_EQ(t.star_lord[i], c.lord);
            EXPECT_EQ(r.signs[1][i], c.sign);
            EXPECT_EQ(r.signs[2][i], c.navamsa);
        }
    }
}

// Longitudes the planetary stage never delivers are brought into the circle first, so
// that no name table is indexed outside its range.
TEST(StarPositions, LongitudeOutsideTheCircle) {
    struct Case {
        float lon;
        int star, sign;
    };
    const Case cases[] = {{360.0f, 1, 1}, {-30.0f, 25, 12}, {720.5f, 1, 1}, {std::nanf(""), 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lon);
        Bodies r;
        for (int i = 1; i <= 14; ++i) r.lon[i] = c.lon;
        run(r, 1, 1);
        EXPECT_EQ(horo::star_tables().star_of[1], c.star);
        EXPECT_EQ(r.signs[1][1], c.sign);
        EXPECT_GE(horo::star_tables().yoga, 1);
        EXPECT_LE(horo::star_tables().yoga, 27);
    }
}

// Around every quarter boundary the star and quarter agree with an exact evaluation of
// the stored float (extended precision is exact enough here), the quarter is 1..4 and
// the navamsa follows it.
TEST(StarPositions, QuarterBoundariesStayConsistent) {
    for (int k = 0; k < 108; ++k) {
        const float b = static_cast<float>(k * 10.0 / 3.0);
        for (const float l : {std::nextafter(b, -1.0f), b, std::nextafter(b, 400.0f)}) {
            if (l < 0.0f || l >= 360.0f) continue;
            SCOPED_TRACE(l);
            Bodies r;
            for (int i = 1; i <= 14; ++i) r.lon[i] = l;
            run(r, 0, 0);
            const horo::StarTables& t = horo::star_tables();
            const long double ll = l;
            const int quarter = static_cast<int>(std::floor(ll * 3.0L / 10.0L)) + 1;
            const int star = static_cast<int>(std::floor(ll * 3.0L / 40.0L)) + 1;
            EXPECT_EQ(t.star_of[1], star);
            EXPECT_EQ(t.pada_of[1], quarter - 4 * (star - 1));
            EXPECT_GE(t.pada_of[1], 1);
            EXPECT_LE(t.pada_of[1], 4);
            EXPECT_EQ(r.signs[2][1], (quarter - 1) % 12 + 1);
        }
    }
}

TEST(StarPositions, TithiPakshaYoga) {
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
        Bodies r;
        r.lon[1] = c.sun;
        r.lon[2] = c.moon;
        run(r, 0, 0);
        const horo::StarTables& t = horo::star_tables();
        EXPECT_EQ(t.tithi, c.tithi);
        EXPECT_EQ(t.paksha, c.paksha);
        EXPECT_EQ(t.yoga, c.yoga);
    }
}

TEST(StarPositions, PrintedBlock80Columns) {
    Bodies r = sample();
    const std::vector<std::string> expected = {
        "NAKSHATRA     : ASWINI     4 PADA      THITHI   : (SUKLA   ) DWITIYA",
        "NIRAYANA LONGITUDES:",
        "-------------------",
        "PLANET DEG:MIN  STAR   PADA  RULER    PLANET DEG:MIN  STAR   PADA  RULER",
        "",
        "SURY     0: 0  ASWINI    1    KETU    SUKR   100:14  PUSHYAMI  3    SANI",
        "CHAN    12: 0  ASWINI    4    KETU    SANI   200: 0  VISAKHA   1    GURU",
        "KUJA    30:29  KRITHIKA  2    SURY    RAHU   250: 0  MOOLA     4    KETU",
        "BUDH   359:59  REVATHI   4    BUDH    KETU    70: 0  ARUDRA    2    RAHU",
        "GURU    13:29  BHARANI   1    SUKR    LAGN    45: 0  ROHINI    2    CHAN",
        "",
        "PLANETS UNDER RETROGRESSION : KUJA;SANI;",
    };
    const auto lines = run(r, 0, 0);
    EXPECT_EQ(lines, expected) << sheet1_test::joined(lines);
}

TEST(StarPositions, PrintedBlock132Columns) {
    Bodies r = sample();
    const std::string pad(23, ' ');
    const std::string heading = "PLANET  DEG  MIN   STAR       PADAM    RULER";
    const std::vector<std::string> expected = {
        "NAKSHATRA     : ASWINI     4 PADA             THITHI     : (SUKLA   ) DWITIYA "
        "           YOGA           : VISKAMBA",
        "",
        "NIRAYANA LONGITUDES:   " + heading + std::string(13, ' ') + heading,
        "-------------------",
        pad + "SURY      0    0  ASWINI        1       KETU             RAHU    250    0  "
              "MOOLA         4       KETU",
        pad + "CHAN     12    0  ASWINI        4       KETU             KETU     70    0  "
              "ARUDRA        2       RAHU",
        pad + "KUJA     30   29  KRITHIKA      2       SURY             LAGN     45    0  "
              "ROHINI        2       CHAN",
        pad + "BUDH    359   59  REVATHI       4       BUDH             URAN    300    0  "
              "DHANISTA      3       KUJA",
        pad + "GURU     13   29  BHARANI       1       SUKR             NEPT      1    0  "
              "ASWINI        1       KETU",
        pad + "SUKR    100   14  PUSHYAMI      3       SANI             PLUT      2    0  "
              "ASWINI        1       KETU",
        pad + "SANI    200    0  VISAKHA       1       GURU             GULI      3    0  "
              "ASWINI        1       KETU",
        "",
        "PLANETS UNDER RETROGRESSION : KUJA;SANI;URAN;",
    };
    const auto lines = run(r, 1, 1);
    EXPECT_EQ(lines, expected) << sheet1_test::joined(lines);
}

// The retrograde line: Uranus to Pluto only with the outer bodies; five names a record,
// the rest on a continuation record with every letter printed; nothing for an empty list.
TEST(StarPositions, RetrogradeLine) {
    struct Case {
        std::vector<int> list;
        int show_outer;
        std::vector<std::string> tail;  // the lines after the longitude table
    };
    const std::string head = "PLANETS UNDER RETROGRESSION : ";
    const Case cases[] = {
        {{3, 7, 11}, 0, {"", head + "KUJA;SANI;"}},
        {{3, 7, 11}, 1, {"", head + "KUJA;SANI;URAN;"}},
        {{11, 3}, 0, {}},  // the list is cut at the first outer body
        {{}, 1, {}},
        {{3, 4, 5, 6, 7}, 0, {"", head + "KUJA;BUDH;GURU;SUKR;SANI;", ""}},
        {{3, 4, 5, 6, 7, 11, 12, 13},
         1,
         {"", head + "KUJA;BUDH;GURU;SUKR;SANI;", "", "URAN;NEPT;PLUT;"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.list.size() << " bodies, show_outer "
                                        << c.show_outer);
        Bodies r = sample();
        r.retro.fill(0);
        for (std::size_t j = 0; j < c.list.size(); ++j)
            r.retro[static_cast<int>(j) + 1] = c.list[j];
        const auto lines = run(r, 0, c.show_outer);
        const std::size_t table_end = c.show_outer == 0 ? 10 : 12;
        ASSERT_GE(lines.size(), table_end);
        const std::vector<std::string> tail(lines.begin() + table_end, lines.end());
        EXPECT_EQ(tail, c.tail) << sheet1_test::joined(lines);
    }
}

// A second horoscope in the same run shows nothing of the first.
TEST(StarPositions, SecondPersonStartsAfresh) {
    Bodies first = sample();
    run(first, 0, 1);
    Bodies second;  // all bodies at 0, no retrograde planet
    const auto lines = run(second, 0, 1);
    ASSERT_EQ(lines.size(), 12u) << sheet1_test::joined(lines);
    EXPECT_EQ(lines[5], "SURY     0: 0  ASWINI    1    KETU    RAHU     0: 0  ASWINI    1    KETU");
    for (int i = 1; i <= 14; ++i) {
        EXPECT_EQ(second.signs[1][i], 1);
        EXPECT_EQ(second.signs[2][i], 1);
    }
}

}  // namespace
