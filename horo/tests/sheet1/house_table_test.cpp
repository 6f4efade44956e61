// house_table: middles by trisection, the midheaven adjustment, the house of bodies on
// middles, starts and S(1), residential strengths, and the printed table.
#include "horo/report/house_table.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "horo/report/report.h"
#include "printer_capture.h"

namespace {

using horo::ChartSigns;
using horo::Table;

// Strengths are printed with three decimals; a float division is far closer than that.
constexpr double kStrengthTol = 1e-5;
// Middles are sums of a few float degrees.
constexpr double kMiddleTolDeg = 1e-4;

struct Houses {
    Table<float, 14> lon;
    float midheaven = 0;
    ChartSigns signs;
    Table<float, 12> middles;
    std::vector<std::string> lines;
};

void run(Houses& h, int report_option, int show_outer) {
    const auto names = sheet1_test::planet_names();
    h.signs[1][10] = static_cast<int>(h.lon[10]) / 30 + 1;
    h.lines = sheet1_test::printed([&] {
        horo::house_table(names, h.lon, h.midheaven, h.signs, h.middles, report_option,
                          show_outer);
    });
    for (std::string& l : h.lines)
        while (!l.empty() && l.back() == ' ') l.pop_back();
}

// Ascendant 100, midheaven 10: the midheaven is raised to 370, every house is 30 degrees
// and, in the 80-column layout, the middles stay unreduced and nothing is printed.
TEST(HouseTable, RaisedMidheavenUnreducedIn80Columns) {
    Houses h;
    const float lon[14] = {100.0f, 115.0f, 85.0f, 137.5f, 10.0f, 359.0f, 0.0f,
                           0.0f,   0.0f,   100.0f, 0.0f, 0.0f,   0.0f,   0.0f};
    for (int i = 1; i <= 14; ++i) h.lon[i] = lon[i - 1];
    h.midheaven = 10.0f;
    run(h, 0, 1);
    EXPECT_TRUE(h.lines.empty()) << sheet1_test::joined(h.lines);
    EXPECT_FLOAT_EQ(h.midheaven, 370.0f);
    for (int i = 1; i <= 12; ++i) EXPECT_NEAR(h.middles[i], 100.0 + 30.0 * (i - 1), kMiddleTolDeg);

    const horo::HouseTables& t = horo::house_tables();
    EXPECT_NEAR(t.bhava_starts[1], 85.0, kMiddleTolDeg);
    EXPECT_NEAR(t.bhava_starts[13], 445.0, kMiddleTolDeg);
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
        EXPECT_EQ(t.house_of[b.index], b.house);
        EXPECT_EQ(h.signs[3][b.index], b.bhava_sign);
        EXPECT_NEAR(t.residential_strength[b.index], b.strength, kStrengthTol);
    }
}

// Ascendant 10, midheaven 280: no adjustment, the lower meridian is 100; the table as
// printed in the 132-column layout, with the nine grahas' strengths.
TEST(HouseTable, Printed132Columns) {
    Houses h;
    const float lon[14] = {10.0f,  25.0f, 355.0f, 32.5f, 47.5f, 100.0f, 200.0f,
                           250.0f, 73.0f, 10.0f,  0.0f,  0.0f,  0.0f,   0.0f};
    for (int i = 1; i <= 14; ++i) h.lon[i] = lon[i - 1];
    h.midheaven = 280.0f;
    run(h, 1, 0);
    EXPECT_FLOAT_EQ(h.midheaven, 280.0f);
    EXPECT_FLOAT_EQ(h.middles[4], 100.0f);
    const std::string pad(15, ' ');
    const std::vector<std::string> expected = {
        "",
        "BHAVA(DEG:MIN)             1       2       3       4       5       6       7       8"
        "       9      10      11      12",
        "--------------",
        pad + "MIDDLE    10: 0   40: 0   70: 0  100: 0  130: 0  160: 0  190: 0  220: 0  250: 0"
              "  280: 0  310: 0  340: 0",
        pad + "START    355: 0   25: 0   55: 0   85: 0  115: 0  145: 0  175: 0  205: 0  235: 0"
              "  265: 0  295: 0  325: 0",
        "",
        "",
        "RESIDENTIAL    SURY    CHAN    KUJA    BUDH    GURU    SUKR    SANI    RAHU    KETU",
        "STRENGTH      1.000   0.000   0.000   0.500   0.500   1.000   0.333   1.000   0.800",
        "",
    };
    EXPECT_EQ(h.lines, expected) << sheet1_test::joined(h.lines);
    const int bhava_signs[10] = {1, 1, 12, 2, 2, 4, 7, 9, 3, 1};
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(h.signs[3][i], bhava_signs[i - 1]) << i;
}

// With the outer bodies all fourteen strengths are printed.
TEST(HouseTable, AllFourteenWithOuterBodies) {
    Houses h;
    for (int i = 1; i <= 14; ++i) h.lon[i] = 10.0f;
    h.midheaven = 280.0f;
    run(h, 2, 1);
    ASSERT_EQ(h.lines.size(), 10u);
    EXPECT_EQ(h.lines[7].substr(0, 11), "RESIDENTIAL");
    EXPECT_NE(h.lines[7].find("LAGN    URAN    NEPT    PLUT    GULI"), std::string::npos);
    EXPECT_EQ(h.lines[8], "STRENGTH   " + [] {
        std::string s;
        for (int i = 0; i < 14; ++i) s += "   1.000";
        return s;
    }());
}

}  // namespace
